// The planner dialog's proposal: one card per day with its meals and items
// (food name, grams, a lock toggle each, a lock toggle for the whole meal),
// the day's totals against the daily targets (energy with its tolerance),
// its cost, and the regenerate buttons; then the targets the plan misses,
// each with the planner's reason in the display language (plan-reasons.js).
//
// renderProposal(box, proposal, request, handlers) draws into `box`.
// handlers: isLocked(date, meal, item), toggleItem(date, meal, item),
// toggleMeal(date, meal), regenerateMeal(date, meal), regenerateDay(date).

import { mealTypes, state } from '../../state.js';
import { fmtNum, longDate } from '../../format.js';
import { mealLabel, nutrientLabel, t, tFormat, tFormatNode } from '../../text.js';
import { foodDisplayName } from '../../foodname.js';
import { dailyTargets } from '../../targets.js';
import { NUTRIENTS } from '../../nutrients.js';
import { toleranceText } from './plan-form.js';
import { node } from './plan-dom.js';
import { reasonText } from './plan-reasons.js';

function foodName(id) {
  const food = state.foods.find((f) => String(f.id) === String(id));
  return food ? foodDisplayName(food) : String(id ?? '');
}

function lockToggle(className, pressed, label, onToggle) {
  const toggle = node('button', `btn btn-sm plan-lock ${className}${pressed ? ' is-locked' : ''}`, pressed ? '🔒' : '🔓');
  toggle.type = 'button';
  toggle.setAttribute('aria-pressed', String(pressed));
  toggle.setAttribute('aria-label', label);
  toggle.title = label;
  toggle.addEventListener('click', onToggle);
  return toggle;
}

function itemRow(date, meal, item, handlers) {
  const row = node('li', 'plan-item');
  const name = foodName(item.food_id);
  row.dataset.foodId = String(item.food_id ?? '');
  row.dataset.grams = String(item.grams ?? '');
  const locked = handlers.isLocked(date, meal, item);
  row.append(
    lockToggle('plan-lock-item', locked, tFormat('plan.lockItem', { food: name }, 'Lock {food}'),
      () => handlers.toggleItem(date, meal, item)),
    node('span', 'plan-item-name', name),
    node('span', 'plan-item-grams', `${fmtNum(Number(item.grams) || 0, 0)} g`),
  );
  return row;
}

function mealBlock(date, meal, items, handlers) {
  const block = node('div', 'plan-meal');
  block.dataset.meal = meal;
  const head = node('div', 'plan-meal-head');
  const label = mealLabel(meal);
  const allLocked = items.length > 0 && items.every((item) => handlers.isLocked(date, meal, item));
  const again = node('button', 'btn btn-sm btn-link plan-regenerate-meal', tFormatNode('plan.regenerateMeal', { meal: label }, 'New {meal}'));
  again.type = 'button';
  again.addEventListener('click', () => handlers.regenerateMeal(date, meal));
  head.append(
    lockToggle('plan-lock-meal', allLocked, tFormat('plan.lockMeal', { meal: label }, 'Lock all of {meal}'),
      () => handlers.toggleMeal(date, meal)),
    node('span', 'plan-meal-name', label),
    again,
  );
  const list = node('ul', 'plan-items');
  for (const item of items) list.appendChild(itemRow(date, meal, item, handlers));
  block.append(head, list);
  return block;
}

// "Kcal 1,980 / 2,000 ± 5 %", "Proteins 72.0 / 50 g": every value that has
// a daily target.
function totalsList(day, request) {
  const list = node('ul', 'plan-day-totals');
  const targets = dailyTargets();
  for (const n of NUTRIENTS) {
    const target = targets[n.nativeKey] || 0;
    if (!(target > 0)) continue;
    const value = Number(day.totals?.[n.field]) || 0;
    const entry = node('li', 'plan-total');
    entry.dataset.key = n.field;
    const figures = n.key === 'kcal'
      ? `${fmtNum(value, 0)} / ${fmtNum(target, 0)} ${toleranceText(request)}`
      : `${fmtNum(value, 1)} / ${fmtNum(target, 0)}${n.unit}`;
    entry.append(node('span', 'plan-total-label', nutrientLabel(n.field)), node('span', 'plan-total-value', figures));
    list.appendChild(entry);
  }
  return list;
}

function dayCard(day, request, handlers) {
  const card = node('section', 'plan-day');
  card.dataset.date = day.date;
  const title = node('h3', 'plan-day-title', longDate(day.date));
  title.id = `planDay-${day.date}`;
  card.setAttribute('aria-labelledby', title.id);
  const again = node('button', 'btn btn-sm btn-outline-secondary plan-regenerate-day', t('plan.regenerateDay', 'New day'));
  again.type = 'button';
  again.addEventListener('click', () => handlers.regenerateDay(day.date));
  const head = node('div', 'plan-day-head');
  head.append(title, again);
  card.appendChild(head);
  const meals = day.meals || {};
  const order = mealTypes().filter((code) => code in meals).concat(Object.keys(meals).filter((c) => !mealTypes().includes(c)));
  for (const meal of order) card.appendChild(mealBlock(day.date, meal, meals[meal] || [], handlers));
  card.appendChild(totalsList(day, request));
  card.appendChild(node('p', 'plan-day-cost', tFormatNode('plan.cost', { cost: fmtNum(Number(day.cost) || 0, 2) }, 'Cost: {cost}')));
  return card;
}

function unmetWhat(entry) {
  if (entry.key === 'items') return mealLabel(entry.meal);
  return nutrientLabel(entry.key);
}

function unmetList(unmet) {
  const box = node('div', 'plan-unmet');
  box.appendChild(node('h3', 'plan-unmet-title', t('plan.unmet', 'Targets the plan misses')));
  const list = node('ul', 'plan-unmet-list');
  for (const entry of unmet) {
    const line = node('li', 'plan-unmet-entry', `${longDate(entry.date)} · ${unmetWhat(entry)}: ${reasonText(entry)}`);
    line.dataset.date = String(entry.date ?? '');
    line.dataset.key = String(entry.key ?? '');
    list.appendChild(line);
  }
  box.appendChild(list);
  return box;
}

export function renderProposal(box, proposal, request, handlers) {
  const days = Array.isArray(proposal?.days) ? proposal.days : [];
  const parts = [node('p', 'plan-total-cost', tFormatNode('plan.totalCost', { cost: fmtNum(Number(proposal?.total_cost) || 0, 2) }, 'Total cost: {cost}'))];
  const week = node('div', 'plan-week');
  for (const day of days) week.appendChild(dayCard(day, request, handlers));
  parts.push(week);
  const unmet = Array.isArray(proposal?.unmet) ? proposal.unmet : [];
  if (unmet.length > 0) parts.push(unmetList(unmet));
  box.replaceChildren(...parts);
}
