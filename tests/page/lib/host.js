// Starts the test host (VantrelMealPlannerDevHost) from a temporary portable
// copy: the binary (linked where possible) and the two template archives are
// put into a fresh folder, which then is both the application and the data
// folder. The host prints "DEVHOST <url> <token>" once it serves. Tests start
// hosts through fixture.js, which also stops them.
//
// Environment: VMP_DEVHOST (the host binary), VMP_FOOD_ARCHIVE and
// VMP_MENU_ARCHIVE (the template archives).

'use strict';

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { spawn } = require('node:child_process');

const SETTINGS_FILE = 'VantrelMealPlanner.settings.json';
const READY_TIMEOUT_MS = 20000;

function requiredEnv(name) {
  const value = process.env[name];
  if (!value) throw new Error(`${name} is not set`);
  if (!fs.existsSync(value)) throw new Error(`${name} names a missing file: ${value}`);
  return value;
}

function waitForReadyLine(child) {
  return new Promise((resolve, reject) => {
    let buffered = '';
    let stderr = '';
    const timer = setTimeout(() => reject(new Error(`test host not ready in time; stderr: ${stderr}`)), READY_TIMEOUT_MS);
    child.stderr.on('data', (chunk) => { stderr += chunk; });
    child.stdout.on('data', (chunk) => {
      buffered += chunk;
      const match = /^DEVHOST (\S+) (\S+)\s*$/m.exec(buffered);
      if (match) {
        clearTimeout(timer);
        resolve({ url: match[1], token: match[2] });
      }
    });
    child.once('exit', (code) => {
      clearTimeout(timer);
      reject(new Error(`test host exited with ${code}; stderr: ${stderr}`));
    });
  });
}

// Puts the host binary at `exe`: a hard link where the file system allows
// one (the binary is only read, and linking skips copying megabytes for
// every fresh folder), a copy otherwise.
function placeBinary(binary, exe) {
  try {
    fs.linkSync(binary, exe);
  } catch {
    fs.copyFileSync(binary, exe);
    fs.chmodSync(exe, 0o755);
  }
}

// settings: an object written as the settings file before the host starts
// (the first-run language prompt is marked answered unless it says otherwise).
async function startHost({ settings = {} } = {}) {
  const binary = requiredEnv('VMP_DEVHOST');
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'vmp-page-'));
  const exe = path.join(dir, path.basename(binary));
  placeBinary(binary, exe);
  fs.copyFileSync(requiredEnv('VMP_FOOD_ARCHIVE'), path.join(dir, 'FoodTemplates.7z'));
  fs.copyFileSync(requiredEnv('VMP_MENU_ARCHIVE'), path.join(dir, 'MenuTemplates.7z'));
  const initial = { language_prompt_done: true, ...settings };
  fs.writeFileSync(path.join(dir, SETTINGS_FILE), JSON.stringify(initial, null, 2));

  const child = spawn(exe, [], { cwd: dir, stdio: ['ignore', 'pipe', 'pipe'], env: { ...process.env, HOME: dir, TMPDIR: dir } });
  let ready;
  try {
    ready = await waitForReadyLine(child);
  } catch (err) {
    child.kill('SIGKILL');
    throw err;
  }

  // Calls one native function the way the page's start script does.
  async function call(name, ...args) {
    const response = await fetch(new URL(`__bridge/${name}`, ready.url), {
      method: 'POST',
      headers: { 'Content-Type': 'application/json', 'X-Bridge-Token': ready.token },
      body: JSON.stringify(args),
    });
    if (!response.ok) throw new Error(`bridge ${name}: HTTP ${response.status}`);
    const answer = await response.json();
    if (answer.status !== 0) throw new Error(`bridge ${name} rejected: ${answer.error}`);
    return answer.result;
  }

  async function stop() {
    if (child.exitCode === null) {
      const exited = new Promise((resolve) => child.once('exit', resolve));
      child.kill('SIGTERM');
      const timer = setTimeout(() => child.kill('SIGKILL'), 5000);
      await exited;
      clearTimeout(timer);
    }
    fs.rmSync(dir, { recursive: true, force: true });
  }

  return { url: ready.url, token: ready.token, dir, call, stop };
}

module.exports = { startHost, SETTINGS_FILE };
