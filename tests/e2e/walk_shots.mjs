// Pictures of the walking levels in the browser, as the autoplay bot plays them: a roller level
// about half painted and a leaf level about half cleared. Usage: node tests/e2e/walk_shots.mjs build/web docs
import { createRequire } from 'node:module';
import { spawn, execFileSync } from 'node:child_process';
import path from 'node:path';

const require = createRequire(import.meta.url);
const { chromium } = require('playwright-core');
const dir = process.argv[2] || 'build/web';
const out = process.argv[3] || 'docs';
const shots = [
  ['RollPaintScene1', 'roller_half_web.png', 16],  // game seconds of play before the picture
  ['LeafBlowerScene1', 'leaf_half_web.png', 9],
];

const chromiumPath = process.env.CHROMIUM || execFileSync('which', ['chromium']).toString().trim();

async function serve() {
  const port = 19000 + Math.floor(Math.random() * 1000);
  const server = spawn('python3', ['-m', 'http.server', '--bind', '127.0.0.1', '--directory', dir, String(port)], { stdio: 'ignore' });
  for (let i = 0; i < 50; i++) {
    try { await fetch(`http://127.0.0.1:${port}/index.html`); return { server, port }; } catch { await new Promise(r => setTimeout(r, 100)); }
  }
  server.kill();
  throw new Error('the server did not start');
}

async function run() {
  const { server, port } = await serve();
  const browser = await chromium.launch({
    executablePath: chromiumPath, headless: true,
    args: ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--autoplay-policy=no-user-gesture-required'],
  });
  try {
    for (const [scene, file, seconds] of shots) {
      const context = await browser.newContext({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true });
      const page = await context.newPage();
      await page.goto(`http://127.0.0.1:${port}/index.html?scene=${scene}&autoplay=1`);
      await page.waitForFunction(() => document.getElementById('loader').classList.contains('done'), null, { timeout: 60000 });
      await page.waitForTimeout(seconds * 1000);
      await page.screenshot({ path: path.join(out, file) });
      console.log(`${scene} -> ${path.join(out, file)}`);
      await context.close();
    }
  } finally {
    await browser.close();
    server.kill();
  }
}

run().catch(e => { console.error(e); process.exit(1); });
