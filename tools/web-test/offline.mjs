// The installable web app in headless Chromium: the page fills a phone's and a tablet's screen,
// its service worker takes control on the first visit, the game starts and draws with the server
// gone and the browser offline, and a new build's worker replaces the old cache.
// Usage: node offline.mjs PAGE_FOLDER SHOTS_DIR
// It serves a copy of PAGE_FOLDER itself, so that it can stop the server and change the copy.
import { spawn } from "node:child_process";
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { firstFrames, launchBrowser, PHONE, TABLET } from "./browser.mjs";

const [folder, shotsDir] = process.argv.slice(2);
const serveScript = fileURLToPath(new URL("../../scripts/web/serve.py", import.meta.url));
const site = mkdtempSync(join(tmpdir(), "topple-web-"));
cpSync(folder, site, { recursive: true, filter: (f) => !f.includes("/cmake") && !f.includes("/shots") });

function fail(message) {
  throw new Error(message);
}

/// Serves the copy on `port` (0: a free one); the server's request log is dropped.
function serve(port = 0) {
  const server = spawn("python3", [serveScript, site, String(port)], { stdio: ["ignore", "pipe", "ignore"] });
  return new Promise((resolve, reject) => {
    server.stdout.on("data", (d) => {
      const m = /localhost:(\d+)\//.exec(String(d));
      if (m) resolve({ port: m[1], url: `http://localhost:${m[1]}/topple.html`, stop: () => server.kill() });
    });
    server.on("exit", () => reject(new Error("the test server ended")));
  });
}

/// Opens the game in a fresh browser profile on `device` and waits for its first frame.
async function open(browser, device, url) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(device);
  const errors = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  const drawn = firstFrames(page);
  await page.goto(url);
  await drawn;
  return { page, errors };
}

/// The canvas covers the whole viewport at the device's pixels, the loading screen is gone and
/// the page cannot scroll.
async function checkFills(page, device, name) {
  const got = await page.evaluate(() => {
    const c = document.getElementById("canvas");
    const r = c.getBoundingClientRect();
    return { x: r.x, y: r.y, w: r.width, h: r.height, pw: c.width, ph: c.height,
             loading: !!document.getElementById("loading"),
             scroll: document.scrollingElement.scrollHeight - innerHeight };
  });
  const want = { x: 0, y: 0, w: device.width, h: device.height };
  for (const k of Object.keys(want)) if (got[k] !== want[k]) fail(`${name}: canvas ${k} ${got[k]}, not ${want[k]}`);
  const px = [Math.round(device.width * device.deviceScaleFactor), Math.round(device.height * device.deviceScaleFactor)];
  if (Math.abs(got.pw - px[0]) > 1 || Math.abs(got.ph - px[1]) > 1) fail(`${name}: drawn at ${got.pw} x ${got.ph}, not ${px.join(" x ")}`);
  if (got.loading) fail(`${name}: the loading screen is still up after the first frame`);
  if (got.scroll > 0) fail(`${name}: the page scrolls by ${got.scroll} px`);
}

const cacheNames = (page) => page.evaluate(() => caches.keys());

const browser = await launchBrowser();
let server = await serve();
try {
  // The tablet: the menu fills it.
  const tablet = await open(browser, TABLET, server.url);
  await new Promise((r) => setTimeout(r, 1000)); // the sprites the first frame asked for
  await checkFills(tablet.page, TABLET, "tablet");
  await tablet.page.screenshot({ path: join(shotsDir, "web-tablet.png") });

  // The phone, online: the worker installs and controls the page that registered it.
  const phone = await open(browser, PHONE, server.url);
  await phone.page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 30000 });
  await new Promise((r) => setTimeout(r, 1000));
  await checkFills(phone.page, PHONE, "phone");
  await phone.page.screenshot({ path: join(shotsDir, "web-phone.png") });
  const [cache] = await cacheNames(phone.page);
  const kept = await phone.page.evaluate((name) => caches.open(name).then((c) => c.keys()).then((k) => k.map((r) => new URL(r.url).pathname)), cache);
  for (const f of ["/topple.html", "/topple.js", "/topple.wasm", "/topple.data", "/manifest.webmanifest", "/icon-192.png"])
    if (!kept.includes(f)) fail(`the cache ${cache} lacks ${f}: ${kept.join(", ")}`);
  console.log(`web offline: ${cache} keeps ${kept.length} files`);

  // Offline: no server and no network; the reload is served by the worker alone.
  server.stop();
  await phone.page.setOfflineMode(true);
  const fromNetwork = [];
  // A data: URL (the first screen's sprites, drawn by the browser) is made by the page, not fetched.
  const fetched = (r) => !r.url().startsWith("data:");
  phone.page.on("response", (r) => { if (fetched(r) && !r.fromServiceWorker()) fromNetwork.push(r.url()); });
  phone.page.on("requestfailed", (r) => { if (fetched(r)) fromNetwork.push(`${r.url()} (failed: ${r.failure()?.errorText}, ${r.resourceType()}, frame ${r.frame()?.url()})`); });
  const again = firstFrames(phone.page);
  await phone.page.reload();
  await again;
  if (fromNetwork.length) fail(`offline, files not from the worker: ${fromNetwork.join(", ")}`);
  if (await phone.page.evaluate(() => navigator.onLine)) fail("the page thinks it is online");
  console.log("web offline: the game starts and draws offline");

  // A new build: its worker (another version) takes over and leaves one cache, its own.
  await phone.page.setOfflineMode(false);
  // The same origin, so the same worker's registration.
  server = await serve(server.port);
  const sw = join(site, "sw.js");
  writeFileSync(sw, readFileSync(sw, "utf8").replace(/topple-[0-9a-f]+/, "topple-0123456789abcdef"));
  const next = await phone.page.evaluate((old) =>
    navigator.serviceWorker.getRegistration().then((reg) => reg.update())
      .then(() => new Promise((resolve) => {
        const poll = () => caches.keys().then((k) => (k.length === 1 && k[0] !== old ? resolve(k) : setTimeout(poll, 100)));
        poll();
      })), cache);
  if (next.join() !== "topple-0123456789abcdef") fail(`after a new build the caches are ${next.join(", ")}, not only the new one`);
  console.log(`web offline: a new build replaced ${cache} with ${next[0]}`);

  const errors = [...tablet.errors, ...phone.errors];
  if (errors.length) fail(`errors on the page:\n${errors.join("\n")}`);
} finally {
  server.stop();
  await browser.close();
  rmSync(site, { recursive: true, force: true });
}
