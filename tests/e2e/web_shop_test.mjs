// Browser test of the shop: a phone (real touch events) opens the game with a save holding cash
// at the first level, taps the shop button, the second machine and the buy button, and checks the
// save in localStorage: the machine is unlocked and chosen, the cash is less its price; then it
// closes the shop and starts the level. Taps go where the page's status (?probe=1) says each
// button is. Usage: node tests/e2e/web_shop_test.mjs build/web
import { createRequire } from 'node:module';
import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

const require = createRequire(import.meta.url);
const { chromium } = require('playwright-core');
const dir = process.argv[2] || 'build/web';
const shots = path.join('build', 'web-test');
fs.mkdirSync(shots, { recursive: true });
const STORE_KEY = 'freshcoat-store';
const CASH = 400, PRO = 150;

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try { return execFileSync('which', [name]).toString().trim(); } catch { /* next */ }
  }
  throw new Error('no chromium on PATH (set CHROMIUM)');
}

// The save's text: a header, one line per value, and an end line with the count and a CRC-32.
function crc32(text) {
  let c, crc = 0xffffffff;
  for (const byte of Buffer.from(text)) {
    c = (crc ^ byte) & 0xff;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    crc = (crc >>> 8) ^ c;
  }
  return ((crc ^ 0xffffffff) >>> 0).toString(16).padStart(8, '0');
}
function saveText(ints) {
  const keys = Object.keys(ints).sort();
  const body = 'freshcoat-store 1\n' + keys.map(k => `i ${k} ${ints[k]}\n`).join('');
  return body + `end ${keys.length} ${crc32(body)}\n`;
}
function readSave(text) {
  const out = {};
  for (const line of (text || '').split('\n')) {
    const [kind, key, value] = line.split(' ');
    if (kind === 'i') out[key] = Number(value);
  }
  return out;
}

async function serve() {
  const port = 19000 + Math.floor(Math.random() * 1000);
  const server = spawn('python3', ['-m', 'http.server', '--bind', '127.0.0.1', '--directory', dir, String(port)], { stdio: 'ignore' });
  for (let i = 0; i < 50; i++) {
    try { await fetch(`http://127.0.0.1:${port}/index.html`); return { server, port }; } catch { await new Promise(r => setTimeout(r, 100)); }
  }
  server.kill();
  throw new Error('the test server did not start');
}

const status = page => page.evaluate(() => (window.Module && Module.freshcoatStatus) ? JSON.parse(Module.freshcoatStatus) : null);

// Waits for a button to be on screen and taps its middle with a finger.
async function tap(page, name, timeout = 30000) {
  const handle = await page.waitForFunction(n => {
    const s = window.Module && Module.freshcoatStatus && JSON.parse(Module.freshcoatStatus);
    return s && s.buttons && s.buttons[n] ? { rect: s.buttons[n], screen: s.screen } : null;
  }, name, { timeout, polling: 100 });
  const { rect, screen } = await handle.jsonValue();
  const box = await page.locator('#canvas').boundingBox();
  const x = box.x + (rect[0] + rect[2] / 2) * box.width / screen[0];
  const y = box.y + box.height - (rect[1] + rect[3] / 2) * box.height / screen[1];
  await page.touchscreen.tap(x, y);
  await page.waitForTimeout(500);
}

async function run() {
  const { server, port } = await serve();
  const browser = await chromium.launch({
    executablePath: chromiumPath(), headless: true,
    args: ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--autoplay-policy=no-user-gesture-required',
           '--disable-background-networking', '--disable-component-update', '--no-first-run'],
  });
  const failures = [];
  const check = (ok, what) => { if (!ok) failures.push(what); };
  try {
    const context = await browser.newContext({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true, deviceScaleFactor: 2 });
    const seed = saveText({ intCash: CASH, intJobAccepted: 1, intVanArrived: 1 });
    await context.addInitScript(([key, text]) => {
      if (!sessionStorage.getItem('seeded')) { localStorage.setItem(key, text); sessionStorage.setItem('seeded', '1'); }
    }, [STORE_KEY, seed]);
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', e => errors.push(e.message));
    await page.goto(`http://127.0.0.1:${port}/index.html?probe=1`);
    await page.waitForFunction(() => document.getElementById('loader').classList.contains('done'), null, { timeout: 30000 });
    await tap(page, 'BtnShop', 60000);
    await tap(page, 'TabMachines');
    await tap(page, 'Item1');
    await tap(page, 'BtnUnlock');
    await page.waitForTimeout(800);  // the save is written at the end of the frame
    await page.screenshot({ path: path.join(shots, 'shop-phone.png') });
    const save = readSave(await page.evaluate(k => localStorage.getItem(k), STORE_KEY));
    check(save.intMachine1Unlocked === 1, `the machine is not unlocked in the save (${save.intMachine1Unlocked})`);
    check(save.intMachine === 1, `the machine is not chosen in the save (${save.intMachine})`);
    check(save.intCash === CASH - PRO, `cash in the save is ${save.intCash}, not ${CASH - PRO}`);
    await tap(page, 'BtnCloseShop');
    await tap(page, 'TapToStartUI');
    const after = await status(page);
    check(!after.buttons.BtnShop, 'the shop button is still there after the level started');
    check(errors.length === 0, `page errors: ${errors.join('; ')}`);
    console.log(`shop: bought the second machine, save cash ${save.intCash}, machine ${save.intMachine} -> ${path.join(shots, 'shop-phone.png')}`);
    await context.close();
  } finally {
    await browser.close();
    server.kill();
  }
  if (failures.length) { console.error('web shop test FAILED:\n  ' + failures.join('\n  ')); process.exit(1); }
  console.log('web shop test passed');
}

run().catch(e => { console.error(e); process.exit(1); });
