// Shape tests for the values native calls answer, with no call behind them:
// views read answers with them, and calls.js uses them as `accepts` rules.

// An answer that carries a value: not null, not undefined, not an empty or
// blank text.
export function hasValue(result) {
  return result != null && String(result).trim() !== '';
}

// A plain record: an object that is neither null nor a list.
export function isRecord(result) {
  return !!result && typeof result === 'object' && !Array.isArray(result);
}
