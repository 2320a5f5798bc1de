// The week's chart and averages. Per day, the day's energy (its menus'
// kcal) as one bar, split into protein, carbohydrate and fat by the share
// each contributes at 4, 4 and 9 kcal per gram, with the energy target as a
// line; a day with several menus shows their average (each menu
// is one planned day). Below, the averages of the eight values over the
// menus dated in the week, against the targets.

import { fmtNum } from '../../format.js';
import { NUTRIENTS } from '../../nutrients.js';
import { t } from '../../text.js';
import { setContent } from '../../isolate.js';
import { tCountNode } from '../../plural.js';
import { dailyTargets, progressElement } from '../../targets.js';

// kcal per gram of each energy source.
export const ENERGY_FACTORS = Object.freeze({ proteins: 4, carbs: 4, fats: 9 });

const figure = (menu, key) => Number(menu?.totals?.[key]) || 0;

function average(menus, key) {
  if (menus.length === 0) return 0;
  return menus.reduce((sum, m) => sum + figure(m, key), 0) / menus.length;
}

// The chart's values: for each day, the day's average energy split by the
// share of it each source gives. The three parts add up to the day's kcal;
// a day whose sources give no energy shows none.
export function weekEnergy(days, groups) {
  const series = { proteins: [], carbs: [], fats: [] };
  const keys = Object.keys(series);
  for (const day of days) {
    const menus = groups.get(day) || [];
    const kcal = average(menus, 'kcal');
    const parts = keys.map((key) => average(menus, key) * ENERGY_FACTORS[key]);
    const sum = parts.reduce((a, b) => a + b, 0);
    keys.forEach((key, i) => series[key].push(sum > 0 ? (kcal * parts[i]) / sum : 0));
  }
  return series;
}

// The top of the energy axis: a tenth above the highest bar or the target.
export function axisTop(series, target) {
  const days = series.proteins.length;
  let highest = Number(target) || 0;
  for (let i = 0; i < days; i += 1) highest = Math.max(highest, series.proteins[i] + series.carbs[i] + series.fats[i]);
  return highest > 0 ? Math.ceil((highest * 1.1) / 100) * 100 : undefined;
}

// The averages of the eight values over the week's menus (null when the
// week has none), by totals key.
export function weekAverages(days, groups) {
  const menus = days.flatMap((d) => groups.get(d) || []);
  if (menus.length === 0) return { count: 0, totals: null };
  const totals = {};
  for (const { nativeKey } of NUTRIENTS) totals[nativeKey] = average(menus, nativeKey);
  return { count: menus.length, totals };
}

function cssColour(name, fallback) {
  const value = getComputedStyle(document.body).getPropertyValue(name).trim();
  return value || fallback;
}

let chart = null;

function chartData(labels, series) {
  const target = dailyTargets().kcal || 0;
  const datasets = [
    { key: 'proteins', label: t('week.chart.protein', 'Protein'), colour: cssColour('--app-week-protein', '#3b82f6') },
    { key: 'carbs', label: t('week.chart.carbs', 'Carbohydrate'), colour: cssColour('--app-week-carbs', '#f59e0b') },
    { key: 'fats', label: t('week.chart.fat', 'Fat'), colour: cssColour('--app-week-fat', '#ef4444') },
  ].map(({ key, label, colour }) => ({
    type: 'bar', label, data: series[key], backgroundColor: colour, stack: 'energy', order: 2, nutrient: key,
  }));
  if (target > 0) {
    datasets.push({
      type: 'line', label: t('week.chart.target', 'Energy target'), data: labels.map(() => target),
      borderColor: cssColour('--app-target-success', '#198754'), borderDash: [6, 4], pointRadius: 0, order: 1,
      nutrient: 'target',
    });
  }
  return { labels, datasets };
}

// Draws (or updates) the chart on `canvas`. Without Chart.js the chart is
// left out; the averages still show.
export function renderChart(canvas, labels, series) {
  const Chart = window.Chart;
  if (!canvas || typeof Chart !== 'function') return null;
  const data = chartData(labels, series);
  const top = axisTop(series, dailyTargets().kcal);
  if (chart && chart.canvas === canvas) {
    chart.data = data;
    chart.options.scales.y.max = top;
    chart.update('none');
    return chart;
  }
  if (chart) chart.destroy();
  chart = new Chart(canvas, {
    type: 'bar',
    data,
    options: {
      animation: false,
      responsive: true,
      maintainAspectRatio: false,
      scales: { x: { stacked: true }, y: { stacked: true, beginAtZero: true, max: top, title: { display: true, text: 'kcal' } } },
      plugins: { legend: { position: 'bottom' } },
    },
  });
  return chart;
}

// Writes the averages and their progress against the targets into `box`.
export function renderAverages(title, box, { count, totals }) {
  if (title) {
    setContent(title, count > 0
      ? tCountNode('week.averagesCount', count, {},
        { one: 'Averages of the week ({count} menu)', other: 'Averages of the week ({count} menus)' })
      : t('week.averages.none', 'No menus this week'));
  }
  if (!box) return;
  if (!totals) {
    box.replaceChildren();
    return;
  }
  const list = document.createElement('dl');
  list.className = 'week-averages-list';
  for (const n of NUTRIENTS) {
    const dt = document.createElement('dt');
    dt.textContent = t(n.mealColumn[0], n.mealColumn[1]);
    const dd = document.createElement('dd');
    dd.dataset.key = n.nativeKey;
    dd.textContent = `${fmtNum(totals[n.nativeKey], n.nativeKey === 'kcal' ? 0 : 1)}${n.unit}`;
    list.append(dt, dd);
  }
  const progress = progressElement(totals);
  box.replaceChildren(list, ...(progress ? [progress] : []));
}
