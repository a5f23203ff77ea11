// Browser test: loads the web build in Chromium as a phone (real touch events) and as a desktop
// (mouse), waits for frames, taps, and checks the picture is the showcase scene, not a blank page.
// Then the installable game: how soon the first frame and the office's button come, the service
// worker, a reload with the network cut that still starts to the office with the save kept, and
// the turn-your-phone hint of a phone held sideways. Last, a tester's replay: the debug room's
// Save replay journal of a session with taps replays natively to the same state hash.
// Usage: node tests/e2e/web_test.mjs build/web [NATIVE_FRESHCOAT]
import { createRequire } from 'node:module';
import { spawn, execFileSync } from 'node:child_process';
import { inflateSync } from 'node:zlib';
import fs from 'node:fs';
import path from 'node:path';

const require = createRequire(import.meta.url);
const { chromium } = require('playwright-core');
const dir = process.argv[2] || 'build/web';
const native = process.argv[3] || 'build/debug/freshcoat';
const shots = path.join('build', 'web-test');
fs.mkdirSync(shots, { recursive: true });

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try { return execFileSync('which', [name]).toString().trim(); } catch { /* next */ }
  }
  throw new Error('no chromium on PATH (set CHROMIUM)');
}

// Minimal PNG reader (8-bit RGB/RGBA, as Chromium writes them).
function decodePng(buf) {
  let pos = 8, width = 0, height = 0, channels = 4;
  const idat = [];
  while (pos < buf.length) {
    const len = buf.readUInt32BE(pos), type = buf.toString('ascii', pos + 4, pos + 8);
    const data = buf.subarray(pos + 8, pos + 8 + len);
    if (type === 'IHDR') { width = data.readUInt32BE(0); height = data.readUInt32BE(4); channels = data[9] === 6 ? 4 : 3; }
    if (type === 'IDAT') idat.push(data);
    pos += 12 + len;
  }
  const raw = inflateSync(Buffer.concat(idat)), stride = width * channels;
  const out = Buffer.alloc(height * stride);
  for (let y = 0; y < height; y++) {
    const f = raw[y * (stride + 1)], line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= channels ? out[y * stride + x - channels] : 0, b = y ? out[(y - 1) * stride + x] : 0;
      const c = x >= channels && y ? out[(y - 1) * stride + x - channels] : 0;
      let v = line[x];
      if (f === 1) v += a; else if (f === 2) v += b; else if (f === 3) v += (a + b) >> 1;
      else if (f === 4) { const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c); v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c; }
      out[y * stride + x] = v & 255;
    }
  }
  return { width, height, channels, pixels: out };
}

function pictureFacts(png) {
  const { width, height, channels, pixels } = decodePng(png);
  const buckets = new Set();
  let sky = 0, skyCount = 0;
  for (let y = 0; y < height; y += 4) for (let x = 0; x < width; x += 4) {
    const i = (y * width + x) * channels, r = pixels[i], g = pixels[i + 1], b = pixels[i + 2];
    buckets.add((r >> 5) << 6 | (g >> 5) << 3 | (b >> 5));
    if (y < height * 0.15) { skyCount++; if (b > r && b > 150) sky++; }
  }
  return { colours: buckets.size, skyShare: sky / Math.max(1, skyCount) };
}

async function serve() {
  const port = 18000 + Math.floor(Math.random() * 1000);
  const server = spawn('/usr/bin/python3', [path.join(path.dirname(new URL(import.meta.url).pathname), '../../scripts/web_serve.py'), dir, String(port)], { stdio: 'ignore' });
  for (let i = 0; i < 50; i++) {
    try { await fetch(`http://127.0.0.1:${port}/index.html`); return { server, port }; } catch { await new Promise(r => setTimeout(r, 100)); }
  }
  server.kill();
  throw new Error('the test server did not start');
}

async function status(page) {
  return page.evaluate(() => (window.Module && Module.freshcoatStatus) ? JSON.parse(Module.freshcoatStatus) : null);
}

async function run() {
  const { server, port } = await serve();
  const browser = await chromium.launch({
    executablePath: findChromium(), headless: true,
    args: ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--autoplay-policy=no-user-gesture-required',
           '--disable-background-networking', '--disable-component-update', '--no-first-run'],
  });
  const failures = [];
  try {
    for (const [name, viewport, touch] of [['phone', { width: 390, height: 844 }, true], ['desktop', { width: 1280, height: 720 }, false]]) {
      const context = await browser.newContext({ viewport, hasTouch: touch, isMobile: touch, deviceScaleFactor: touch ? 2 : 1 });
      const page = await context.newPage();
      const errors = [];
      page.on('pageerror', e => errors.push(e.message));
      await page.goto(`http://127.0.0.1:${port}/index.html?scene=Showcase`);
      await page.waitForFunction(() => document.getElementById('loader').classList.contains('done'), null, { timeout: 30000 });
      await page.waitForFunction(() => window.Module && Module.freshcoatStatus && JSON.parse(Module.freshcoatStatus).frame > 30, null, { timeout: 30000 });
      const before = await status(page);
      const box = await page.locator('#canvas').boundingBox();
      if (touch) await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height * 0.6);
      else { await page.mouse.move(box.x + box.width / 2, box.y + box.height * 0.6); await page.mouse.down(); await page.mouse.up(); }
      await page.waitForTimeout(400);
      const after = await status(page);
      const png = await page.screenshot({ path: path.join(shots, `${name}.png`) });
      const facts = pictureFacts(png);
      const check = (ok, what) => { if (!ok) failures.push(`${name}: ${what}`); };
      check(after.frame > before.frame, `frames did not advance (${before.frame} -> ${after.frame})`);
      check(after.presses === before.presses + 1, `the tap was not seen once (presses ${before.presses} -> ${after.presses})`);
      check(after.scenes.includes('Showcase'), `the showcase scene is not loaded (${after.scenes})`);
      check(facts.colours >= 12, `the picture looks blank (${facts.colours} colour groups)`);
      check(facts.skyShare > 0.5, `no sky at the top of the picture (${facts.skyShare.toFixed(2)})`);
      check(errors.length === 0, `page errors: ${errors.join('; ')}`);
      const audio = await page.evaluate(() => Module.freshCoatAudio ? Module.freshCoatAudio.mode : 'none');
      check(audio === 'worklet', `sound plays through ${audio}, not an AudioWorklet`);
      console.log(`${name}: ${after.frame} frames, ${after.presses} tap(s), ${facts.colours} colour groups, sky ${facts.skyShare.toFixed(2)}, audio ${audio} -> ${path.join(shots, name + '.png')}`);
      await context.close();
    }
    await installable(browser, port, failures);
    await turnHint(browser, port, failures);
    await browserReplay(browser, port, failures);
  } finally {
    await browser.close();
    server.kill();
  }
  if (failures.length) { console.error('web test FAILED:\n  ' + failures.join('\n  ')); process.exit(1); }
  console.log('web test passed');
}

// Milliseconds from navigation until the status first passes test, an expression of s (polled
// every frame).
async function timeUntil(page, test) {
  const handle = await page.waitForFunction(test => {
    const s = window.Module && Module.freshcoatStatus ? JSON.parse(Module.freshcoatStatus) : null;
    return s && new Function('s', 'return ' + test)(s) ? performance.now() : 0;
  }, test, { timeout: 60000, polling: 'raf' });
  return Math.round(await handle.jsonValue());
}

async function installable(browser, port, failures) {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true, deviceScaleFactor: 3 });
  const page = await context.newPage();
  const check = (ok, what) => { if (!ok) failures.push(`installable: ${what}`); };
  await page.goto(`http://127.0.0.1:${port}/index.html?probe=1`);
  const firstFrame = await timeUntil(page, 's.frame >= 1');
  const firstButton = await timeUntil(page, "s.scenes.includes('Office') && Object.keys(s.buttons || {}).length > 0");
  console.log(`first visit: first frame ${firstFrame} ms, the office's button ${firstButton} ms from navigation`);
  const manifest = await page.evaluate(async () => (await fetch(document.querySelector('link[rel=manifest]').href)).json());
  check(manifest.orientation === 'portrait' && manifest.icons.length >= 2 && manifest.theme_color, 'the manifest lacks orientation, icons or theme');
  const version = await page.evaluate(async () => {
    const reg = await navigator.serviceWorker.ready;
    return reg.active ? reg.active.scriptURL : '';
  });
  check(version.endsWith('sw.js'), 'no service worker became active');
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 20000 })
    .catch(() => check(false, 'the service worker does not control the page'));
  const cached = await page.evaluate(async () => (await caches.keys()).filter(k => k.startsWith('freshcoat-')).length);
  check(cached === 1, `one cache per build expected, found ${cached}`);
  const save = await page.evaluate(() => JSON.stringify(Object.assign({}, localStorage)));
  check(save.length > 2, 'the game left no save to keep');
  await context.setOffline(true);
  await page.reload();
  const offlineButton = await timeUntil(page, "s.scenes.includes('Office') && Object.keys(s.buttons || {}).length > 0");
  const saveAfter = await page.evaluate(() => JSON.stringify(Object.assign({}, localStorage)));
  check(saveAfter.length >= save.length && Object.keys(JSON.parse(save)).every(k => k in JSON.parse(saveAfter)),
        'the save is not there after the offline reload');
  console.log(`offline reload: the office's button ${offlineButton} ms; service worker ${version.split('/').pop()}, save kept`);
  await context.close();
}

async function turnHint(browser, port, failures) {
  for (const [name, viewport, shown] of [['landscape phone', { width: 844, height: 390 }, true], ['portrait phone', { width: 390, height: 844 }, false]]) {
    const context = await browser.newContext({ viewport, hasTouch: true, isMobile: true });
    const page = await context.newPage();
    await page.goto(`http://127.0.0.1:${port}/index.html?scene=Showcase`);
    const visible = await page.locator('#turn').isVisible();
    if (visible !== shown) failures.push(`${name}: the turn-your-phone hint is ${visible ? 'shown' : 'hidden'}`);
    await context.close();
  }
}

// Taps a button the page's status lists (probe=1) with a finger, down and up a moment apart.
async function tapButton(page, name) {
  const handle = await page.waitForFunction(n => {
    const s = window.Module && Module.freshcoatStatus && JSON.parse(Module.freshcoatStatus);
    return s && s.buttons && s.buttons[n] ? { rect: s.buttons[n], screen: s.screen } : null;
  }, name, { timeout: 30000, polling: 100 });
  const { rect, screen } = await handle.jsonValue();
  const box = await page.locator('#canvas').boundingBox();
  await page.touchscreen.tap(box.x + (rect[0] + rect[2] / 2) * box.width / screen[0],
                             box.y + box.height - (rect[1] + rect[3] / 2) * box.height / screen[1]);
  await page.waitForTimeout(300);
}

async function browserReplay(browser, port, failures) {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true });
  const page = await context.newPage();
  await page.goto(`http://127.0.0.1:${port}/index.html?debug=1&probe=1`);
  for (const name of ['Cash +', 'Cash +', 'Skin progress +', 'Cash -']) await tapButton(page, name);
  await page.evaluate(() => { Module.freshcoatDownload = ''; });
  await tapButton(page, 'SaveReplay');
  const journal = await page.waitForFunction(() => Module.freshcoatDownload || null, null, { timeout: 10000 })
    .then(h => h.jsonValue()).catch(() => '');
  await context.close();
  const file = path.join(shots, 'browser.journal');
  fs.writeFileSync(file, journal);
  const end = /^(\d+) end ([0-9a-f]{16})$/m.exec(journal);
  if (!end || !/^\d+ d /m.test(journal)) return failures.push(`browser replay: the saved journal has no taps or no end (${journal.length} bytes)`);
  let out = '';
  try {
    out = execFileSync(native, ['--headless', '--replay', file, '--data-dir', path.join(shots, 'replay-data')], { encoding: 'utf8' });
  } catch (e) {
    return failures.push(`browser replay: the native replay exited ${e.status}: ${(e.stdout || '') + (e.stderr || '')}`.slice(0, 600));
  }
  if (!out.includes(`replay finished at frame ${end[1]}: state hash ${end[2]}`))
    return failures.push(`browser replay: the native replay ended elsewhere: ${out.slice(-300)}`);
  console.log(`browser replay: ${journal.split('\n').length} journal lines replayed natively to frame ${end[1]}, hash ${end[2]}`);
}

run().catch(e => { console.error(e); process.exit(1); });
