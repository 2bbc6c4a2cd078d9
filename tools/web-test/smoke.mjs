// Opens the web game in headless Chromium as a landscape phone with touch, waits for the game's
// first drawn frame (its console line) and takes a screenshot.
// Usage: node smoke.mjs URL SCREENSHOT.png
import { launchBrowser, PHONE } from "./browser.mjs";

const [url, shot] = process.argv.slice(2);
const kFirstFrame = "topple: first frame drawn";
const kTimeoutMs = 60000;

const browser = await launchBrowser();
try {
  const page = await browser.newPage();
  await page.setViewport(PHONE);
  const errors = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  const firstFrame = new Promise((resolve) => {
    page.on("console", (m) => {
      console.log(`page: ${m.text()}`);
      if (m.text() === kFirstFrame) resolve();
    });
  });
  const start = Date.now();
  await page.goto(url);
  let timer;
  const timeout = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`no "${kFirstFrame}" within ${kTimeoutMs / 1000} s`)), kTimeoutMs);
  });
  await Promise.race([firstFrame, timeout]).finally(() => clearTimeout(timer));
  console.log(`web smoke: first frame ${Date.now() - start} ms after navigation`);
  // A few frames more, so that the sprites the first frame asked for are on screen.
  await new Promise((r) => setTimeout(r, 1000));
  await page.screenshot({ path: shot });
  if (errors.length) throw new Error(`errors on the page:\n${errors.join("\n")}`);
  console.log(`web smoke: the menu is drawn; screenshot ${shot}`);
} finally {
  await browser.close();
}
