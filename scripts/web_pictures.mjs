// Pictures of the web build for docs/: opens a scene as a phone in Chromium with the bot playing
// and saves the page after a number of seconds.
// Usage: node scripts/web_pictures.mjs build/web SCENE SECONDS OUT.png
import { createRequire } from 'node:module';
import { spawn, execFileSync } from 'node:child_process';

const require = createRequire(import.meta.url);
const { chromium } = require('playwright-core');
const [dir, scene, seconds, out] = process.argv.slice(2);

const port = 19000 + Math.floor(Math.random() * 1000);
const server = spawn('python3', ['-m', 'http.server', '--bind', '127.0.0.1', '--directory', dir, String(port)], { stdio: 'ignore' });
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || execFileSync('which', ['chromium']).toString().trim(), headless: true,
  args: ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--autoplay-policy=no-user-gesture-required'],
});
try {
  for (let i = 0; i < 50; i++) {
    try { await fetch(`http://127.0.0.1:${port}/index.html`); break; } catch { await new Promise(r => setTimeout(r, 100)); }
  }
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true, deviceScaleFactor: 2 });
  const page = await context.newPage();
  await page.goto(`http://127.0.0.1:${port}/index.html?scene=${scene}&level=1&autoplay=1`);
  await page.waitForFunction(() => document.getElementById('loader').classList.contains('done'), null, { timeout: 60000 });
  await page.waitForFunction(s => window.Module && Module.freshcoatStatus && JSON.parse(Module.freshcoatStatus).frame > s * 60,
                             Number(seconds), { timeout: 600000, polling: 200 });
  await page.screenshot({ path: out });
  console.log(`${scene} after ${seconds} s -> ${out}`);
} finally {
  await browser.close();
  server.kill();
}
