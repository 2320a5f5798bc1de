// Food files for the food screen's tests: replaces the starter catalog of a
// test host's portable folder with a few foods written in the store's
// format, and reads saved files back.

'use strict';

const fs = require('node:fs');
const path = require('node:path');

const SLOTS = ['IT', 'EN', 'FR', 'DE', 'SP', 'ZH', 'JA', 'AR', 'PT', 'HI', 'RU'];
const NUMBERS = [
  ['Kcal', 'kcal'], ['TotalFat', 'fat'], ['SaturatedFat', 'satFat'], ['Proteins', 'proteins'],
  ['TotalCarbs', 'carbs'], ['Sugars', 'sugars'], ['Fibers', 'fibers'], ['Salt', 'salt'],
];
const FLAGS = [['Validated', 'validated'], ['Vegan', 'vegan'], ['Vegetarian', 'vegetarian'], ['VegetarianFish', 'vegetarianFish']];

const xmlText = (v) => String(v).replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');

// food: { id, names: { EN: 'Apple', ... }, brand, kcal, ..., validated, ...,
// quantity, notes, nations: ['380'] }
function foodXml(food) {
  const lines = ['<?xml version="1.0" encoding="utf-8"?>', '<Food>', `  <Id>${xmlText(food.id)}</Id>`];
  for (const slot of SLOTS) lines.push(`  <Name.${slot}>${xmlText(food.names?.[slot] ?? '')}</Name.${slot}>`);
  lines.push(`  <Brand>${xmlText(food.brand ?? '')}</Brand>`);
  for (const [element, key] of NUMBERS) lines.push(`  <${element}>${food[key] ?? 0}</${element}>`);
  for (const [element, key] of FLAGS) lines.push(`  <${element}>${food[key] ? 'True' : 'False'}</${element}>`);
  if (food.quantity !== undefined) lines.push(`  <DefaultQuantity>${food.quantity}</DefaultQuantity>`);
  lines.push(`  <Notes>${xmlText(food.notes ?? '')}</Notes>`);
  if (food.nations && food.nations.length > 0) {
    lines.push('  <Nations>');
    for (const code of food.nations) lines.push(`    <NationCode>${code}</NationCode>`);
    lines.push('  </Nations>');
  }
  lines.push('</Food>', '');
  return lines.join('\n');
}

function foodsDir(host) {
  return path.join(host.dir, 'Foods');
}

// Empties the Foods folder and writes `foods` into it (one file each).
function writeFoods(host, foods) {
  const dir = foodsDir(host);
  for (const name of fs.readdirSync(dir)) fs.rmSync(path.join(dir, name), { force: true });
  for (const food of foods) {
    const stem = String(food.names?.EN || Object.values(food.names || {})[0] || 'food').replace(/[^A-Za-z0-9]+/g, '_');
    fs.writeFileSync(path.join(dir, `${stem}_${food.id}.xml`), foodXml(food));
  }
}

// Every food file as { name, text }, by file name.
function readFoodFiles(host) {
  const dir = foodsDir(host);
  return fs.readdirSync(dir).sort().map((name) => ({ name, text: fs.readFileSync(path.join(dir, name), 'utf8') }));
}

// The text of the first `element` of a food file's text ('' when absent).
function field(text, element) {
  const escaped = element.replace(/\./g, '\\.');
  const match = new RegExp(`<${escaped}>([\\s\\S]*?)</${escaped}>`).exec(text);
  return match ? match[1] : '';
}

function nationCodes(text) {
  return [...text.matchAll(/<NationCode>([^<]*)<\/NationCode>/g)].map((m) => m[1]);
}

// The one file holding food `id` (by its Id element); fails on none or more.
function fileOfFood(host, id) {
  const found = readFoodFiles(host).filter((f) => field(f.text, 'Id') === String(id));
  if (found.length !== 1) throw new Error(`expected one file of food ${id}, found ${found.length}`);
  return found[0];
}

module.exports = { foodXml, writeFoods, readFoodFiles, fileOfFood, field, nationCodes, foodsDir };
