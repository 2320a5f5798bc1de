// Quantities typed as grams ("150", "150 g") or as a count of one of the
// food's named portions ("2 slice", "1.5 cup", "½ serving", "1/2 cup").
// Pure: the caller passes the food's portions ({label, grams} records).
// Menus and recipes store grams; a portion only helps typing them.

const FRACTIONS = { '½': 0.5, '⅓': 1 / 3, '⅔': 2 / 3, '¼': 0.25, '¾': 0.75, '⅕': 0.2, '⅛': 0.125 };

// "2", "1.5", "1,5", "½", "1½", "1/2"; NaN for anything else.
function parseCount(text) {
  const s = String(text ?? '').trim().replace(',', '.');
  if (!s) return NaN;
  const last = s.slice(-1);
  if (FRACTIONS[last] !== undefined) {
    const whole = s.slice(0, -1).trim();
    const base = whole === '' ? 0 : Number(whole);
    return whole !== '' && !/^\d+$/.test(whole) ? NaN : base + FRACTIONS[last];
  }
  const slash = s.match(/^(\d+(?:\.\d+)?)\s*\/\s*(\d+(?:\.\d+)?)$/);
  if (slash) return Number(slash[1]) / Number(slash[2]);
  return /^\d*\.?\d+$|^\d+\.$/.test(s) ? Number(s) : NaN;
}

// The portion whose label matches the typed word: exactly, ignoring case,
// or with a plural "s"/"es" dropped ("slices" finds "slice").
function findPortion(word, portions) {
  const w = word.trim().toLocaleLowerCase();
  const list = Array.isArray(portions) ? portions : [];
  const byLabel = (label) => list.find((p) => String(p?.label ?? '').trim().toLocaleLowerCase() === label);
  return byLabel(w) || (w.endsWith('es') && byLabel(w.slice(0, -2))) || (w.endsWith('s') && byLabel(w.slice(0, -1))) || null;
}

// Whether a text names a portion: a count followed by a word other than
// "g" ("2 slice", "½ serving"). Plain grams need no portions.
export function namesPortion(text) {
  const match = String(text ?? '').trim().match(/^[\d.,/½⅓⅔¼¾⅕⅛ ]+?\s*([^\d.,/½⅓⅔¼¾⅕⅛\s].*)$/u);
  return !!match && match[1].trim().toLowerCase() !== 'g';
}

// { grams, count, countText, label } for a usable quantity (grams a whole number
// above 0, rounded from a portion count), or null. A plain number or a
// number with "g" is grams (label '').
export function parseQuantityText(text, portions) {
  const raw = String(text ?? '').trim();
  if (!raw) return null;
  const match = raw.match(/^([\d.,/½⅓⅔¼¾⅕⅛ ]+?)\s*([^\d.,/½⅓⅔¼¾⅕⅛\s].*)?$/u);
  if (!match) return null;
  const countText = match[1].trim();
  const count = parseCount(countText);
  const word = String(match[2] ?? '').trim();
  if (!Number.isFinite(count) || count <= 0) return null;
  if (word === '' || word.toLowerCase() === 'g') {
    const grams = Math.trunc(count);
    return grams > 0 ? { grams, count: grams, countText: String(grams), label: '' } : null;
  }
  const portion = findPortion(word, portions);
  const per = Number(portion?.grams);
  if (!portion || !Number.isFinite(per) || per <= 0) return null;
  const grams = Math.round(count * per);
  return grams > 0 ? { grams, count, countText, label: String(portion.label).trim() } : null;
}

// "2 slice (60 g)" for a portion quantity, "60 g" for plain grams.
export function quantityLabel(parsed) {
  if (!parsed) return '';
  if (!parsed.label) return `${parsed.grams} g`;
  return `${parsed.countText} ${parsed.label} (${parsed.grams} g)`;
}
