import { isErrorResult } from './api.js';

export async function runCall(name, call) {
  const value = await call();
  return { ok: !isErrorResult(value), value };
}
