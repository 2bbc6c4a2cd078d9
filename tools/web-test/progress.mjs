// Progress survives: on a touch phone (or tablet), menu -> Jungle -> level 1 -> its stored winning play as a
// touch drag -> the win with three stars; then the browser is killed as soon as the page has copied
// the store to IndexedDB (no page-hide, no unload), started again on the same profile, and the
// stars and coins are there; a reload keeps them too, and the menu shows them.
// Usage: node progress.mjs URL SCREENSHOT.png [phone|tablet]
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { killBrowser, launchBrowser, PHONE, TABLET } from "./browser.mjs";
import { failOnErrors, openGame, pref, tapUntil, touch, waitFor, waitForEvent } from "./game.mjs";

const [url, shot, deviceName = "phone"] = process.argv.slice(2);
const DEVICE = { phone: PHONE, tablet: TABLET }[deviceName];
if (!DEVICE) throw new Error(`no device named ${deviceName}: say phone or tablet`);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const kStars = "Stars0"; // level 1 of the Jungle chapter (GameManagerOutcome counts from 0)

function check(what, got, want) {
  if (JSON.stringify(got) !== JSON.stringify(want)) throw new Error(`${what}: ${JSON.stringify(got)}, not ${JSON.stringify(want)}`);
}

async function open(profile) {
  const browser = await launchBrowser({ userDataDir: profile });
  const page = await browser.newPage();
  await page.setViewport(DEVICE);
  return { browser, game: await openGame(page, url) };
}

const profile = mkdtempSync(join(tmpdir(), "topple-web-"));
let browser;
try {
  let game;
  ({ browser, game } = await open(profile));
  check("a new profile's stars", await pref(game, kStars), null);
  await sleep(1000); // the menu's strip settles
  await tapUntil(game, DEVICE, "click on the Jungle card", 240, 376, { ev: "click", path: "Canvas/Strip/Pages/Home/Cards/Jungle/Card" });
  await sleep(2500); // the strip glides to the first level page
  await tapUntil(game, DEVICE, "the level", 360, 230, { ev: "scene", name: "Main" });
  if (!game.trace.some((l) => l.ev === "click" && l.path === "Canvas/Strip/Pages/Jungle1/Levels/Level1"))
    throw new Error("another level than 1 was picked");
  await sleep(1500);
  // tests/levels/jungle/01.txt: press at (6, 549), let go 10 frames later.
  await touch(game, DEVICE, 6, 549, 170);
  await waitForEvent(game, "win", { ev: "outcome", result: "win" }, 0, 120000);
  const win = game.trace.find((l) => l.ev === "outcome");
  check("stars of the win", win.stars, 3);
  await waitFor(game, "the stars in the store", () => game.trace.some((l) => l.ev === "pref" && l.key === kStars));
  // Written with the win; a store that lost it would read null.
  const coins = await pref(game, "Coins");
  if (coins === null) throw new Error("no coins stored with the win");
  // Killed once the page says every committed write is in IndexedDB: nothing runs on the way out.
  await game.page.waitForFunction(() => Module.toppleStore.settled(), { timeout: 30000, polling: 50 });
  await killBrowser(browser);
  console.log(`web progress (${deviceName}): level 1 won with 3 stars, ${coins} coins; the browser killed`);

  ({ browser, game } = await open(profile));
  check("stars after the browser was killed", await pref(game, kStars), 3);
  check("coins after the browser was killed", await pref(game, "Coins"), coins);

  await game.page.reload();
  game.console.length = 0;
  game.trace.length = 0;
  await waitFor(game, "the first frame after the reload", () => game.console.includes("topple: first frame drawn"));
  check("stars after a reload", await pref(game, kStars), 3);
  check("coins after a reload", await pref(game, "Coins"), coins);
  // The menu's Jungle card counts the level done.
  await waitFor(game, "the Jungle card's count", () =>
    game.trace.some((l) => l.ev === "text" && l.path === "Canvas/Strip/Pages/Home/Cards/Jungle/Done"));
  const done = game.trace.find((l) => l.ev === "text" && l.path === "Canvas/Strip/Pages/Home/Cards/Jungle/Done");
  if (!done.text.startsWith("1/")) throw new Error(`the Jungle card shows ${done.text}`);
  // A burst of writes makes one copy in flight and one more after it, not one each.
  const copies = await game.page.evaluate(async () => {
    const store = Module.toppleStore;
    const before = store.flushes();
    for (let i = 0; i < 10; i++) store.flush();
    while (!store.settled()) await new Promise((r) => setTimeout(r, 10));
    return store.flushes() - before;
  });
  check("copies to IndexedDB for a burst of 10 writes", copies, 2);
  await sleep(1000);
  await game.page.screenshot({ path: shot });
  failOnErrors(game);
  console.log(`web progress (${deviceName}): after the kill and a reload the store has 3 stars and ${coins} coins, the card ${done.text}; screenshot ${shot}`);
} finally {
  if (browser) await browser.close().catch(() => {});
  rmSync(profile, { recursive: true, force: true });
}
