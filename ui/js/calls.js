// The page's one path from a native call to what the user sees.
//
// A native call can fail in three ways: its promise rejects (the call is
// missing, or the native side refused the call itself), it answers an
// "ERROR:..." text, or it answers nothing usable where the action needs a
// value. `runCall` makes the call and turns each of them into the action's
// error toast, so no failure of an action the user asked for is only
// written to the console:
//   - "ERROR:..." shows its translated message (translateApiError);
//   - a rejection, or an answer that `accepts` refuses, shows the action's
//     own failure text (`failure`); an action without one shows the
//     rejection's message through the `generic` error text.
// Calls whose failure is silent on purpose (boot steps with a fallback, the
// recent lists) pass `quiet: true`: the failure is logged and the caller's
// fallback applies.

import { isErrorResult } from './api.js';
import { tFormat, translateApiError } from './text.js';
import { toastError } from './toast.js';

// The action modules take the shape tests from here with runCall.
export { hasValue, isRecord } from './records.js';

const anyAnswer = () => true;

function rejectionText(err) {
  if (err instanceof Error) return err.message;
  if (typeof err === 'string') return err;
  try {
    return JSON.stringify(err) ?? '';
  } catch (_) {
    return String(err);
  }
}

// Runs `call` (a function answering the promise of one native call) for the
// native function `name`. Options:
//   accepts(result): whether a resolved, non-"ERROR:" answer is usable
//     (default: any answer is);
//   failure: the text shown for a rejection or an unusable answer, as a
//     text or a function answering it (read when the failure happens, so it
//     is in the language of that moment);
//   quiet: failures are only logged.
// Answers { ok: true, value } or { ok: false, value } (value: the answer
// when there was one, else undefined).
export async function runCall(name, call, { accepts = anyAnswer, failure = null, quiet = false } = {}) {
  const failed = (message, value, logged) => {
    if (quiet) console.warn(`${name} failed:`, logged);
    else toastError(message());
    return { ok: false, value };
  };
  const failureText = (detail) => () => {
    const own = typeof failure === 'function' ? failure() : failure;
    if (own != null && own !== '') return String(own);
    return tFormat('error.generic', { detail: detail || name }, '{detail}');
  };
  let result;
  try {
    result = await call();
  } catch (err) {
    return failed(failureText(rejectionText(err)), undefined, err);
  }
  if (isErrorResult(result)) return failed(() => translateApiError(result), result, result);
  if (!accepts(result)) return failed(failureText(''), result, result);
  return { ok: true, value: result };
}
