// The undo history of an open draft (menu editor, food editor).
//
// The history keeps whole states, as the editor's `capture()` gives them
// (plain records, compared as JSON), not commands: an editor only has to
// say when something may have changed, and undo puts a state back through
// `restore(state)`. `base` is the state after the last recorded step.
//
// Typing is grouped: changes noted with the same field key follow each
// other as one step until `endTyping()` (the field lost the focus). Other
// changes are one step each. At most `limit` steps are kept; the oldest go
// first.

export const HISTORY_LIMIT = 100;

export function createHistory({ capture, restore, onChange = () => {}, limit = HISTORY_LIMIT }) {
  let past = [];
  let future = [];
  let base = null;
  let baseText = '';
  let typingKey = null;

  function setBase(value) {
    base = value;
    baseText = JSON.stringify(value);
  }

  const api = {
    // A new draft: no steps, the current state is the base.
    reset() {
      past = [];
      future = [];
      typingKey = null;
      setBase(capture());
      onChange();
    },
    // Something may have changed; `fieldKey` names the field being typed
    // in (grouped), or is empty for a change that is a step of its own.
    note(fieldKey = '') {
      const now = capture();
      const text = JSON.stringify(now);
      if (text === baseText) return false;
      const grouped = !!fieldKey && fieldKey === typingKey;
      if (!grouped) {
        past.push(base);
        if (past.length > limit) past.splice(0, past.length - limit);
      }
      future = [];
      typingKey = fieldKey || null;
      setBase(now);
      onChange();
      return true;
    },
    endTyping() {
      typingKey = null;
    },
    canUndo: () => past.length > 0,
    canRedo: () => future.length > 0,
    steps: () => past.length,
    undo() {
      // A change not noted yet (typing whose event has not arrived) is
      // taken as a step first, so undo never skips it.
      api.note(typingKey || '');
      if (past.length === 0) return false;
      future.push(base);
      setBase(past.pop());
      typingKey = null;
      restore(base);
      onChange();
      return true;
    },
    redo() {
      if (future.length === 0) return false;
      past.push(base);
      setBase(future.pop());
      typingKey = null;
      restore(base);
      onChange();
      return true;
    },
  };
  return api;
}
