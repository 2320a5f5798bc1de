// Toasts: short messages stacked in the bottom-right corner (`toastHost`),
// each removed after its lifetime. The host's position, which keeps toasts
// above the donation banner, lives in the style sheet.

export const TOAST_LIFETIME_MS = 3500;
export const TOAST_LONG_LIFETIME_MS = 5000;

const KIND_CLASSES = { error: 'toast-error', success: 'toast-success' };

// The stack is anchored at the bottom and grows upwards: while it is taller
// than the room the style sheet gives it, the oldest toasts go first, so
// the newest is always shown whole and none spills out of the window.
// Heights are layout heights: the entry animation's shift does not count.
function dropOverflow(host) {
  const style = getComputedStyle(host);
  const room = parseFloat(style.maxHeight);
  const gap = parseFloat(style.rowGap) || 0;
  if (!Number.isFinite(room)) return;
  const height = () => Array.from(host.children).reduce((sum, el) => sum + el.offsetHeight, 0)
    + gap * (host.children.length - 1);
  while (host.children.length > 1 && height() > room) host.firstElementChild.remove();
}

// Shows `message` as plain text (line breaks kept). `kind` is "info",
// "success" or "error".
export function toast(message, kind = 'info', lifetimeMs = TOAST_LIFETIME_MS) {
  const host = document.getElementById('toastHost');
  if (!host) return null;
  const el = document.createElement('div');
  el.className = 'toast-msg';
  if (KIND_CLASSES[kind]) el.classList.add(KIND_CLASSES[kind]);
  el.setAttribute('role', kind === 'error' ? 'alert' : 'status');
  el.textContent = message == null ? '' : String(message);
  host.appendChild(el);
  dropOverflow(host);
  const delay = Number.isFinite(Number(lifetimeMs)) && Number(lifetimeMs) > 0 ? Number(lifetimeMs) : TOAST_LIFETIME_MS;
  setTimeout(() => el.remove(), delay);
  return el;
}

export const toastError = (message, lifetimeMs) => toast(message, 'error', lifetimeMs);
export const toastSuccess = (message, lifetimeMs) => toast(message, 'success', lifetimeMs);
export const toastInfo = (message, lifetimeMs) => toast(message, 'info', lifetimeMs);
