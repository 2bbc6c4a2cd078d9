// The page's life on a touch phone, with the browser's rule that sound waits for a gesture: the
// first tap starts the sound; Back (Escape) on the menu's home page leaves the game running; Escape
// pauses a level; the page hidden silences the game and pauses the level in play, and shown again
// brings the sound back.
// Usage: node life.mjs URL SCREENSHOT.png
import { launchBrowser, PHONE } from "./browser.mjs";
import { failOnErrors, openGame, tapUntil, waitFor, waitForEvent } from "./game.mjs";

const [url, shot] = process.argv.slice(2);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The loudest sample SDL's audio callback wrote over `ms`, and how many callbacks ran.
async function loudness(page, ms) {
  return page.evaluate(async (ms) => {
    const node = Module.SDL2.audio.scriptProcessorNode;
    const played = node.onaudioprocess;
    let peak = 0, calls = 0;
    node.onaudioprocess = (e) => {
      played(e);
      calls++;
      for (const v of e.outputBuffer.getChannelData(0)) peak = Math.max(peak, Math.abs(v));
    };
    await new Promise((r) => setTimeout(r, ms));
    node.onaudioprocess = played;
    return { peak, calls };
  }, ms);
}

async function setHidden(page, hidden) {
  const session = await page.createCDPSession();
  const { windowId } = await session.send("Browser.getWindowForTarget");
  await session.send("Browser.setWindowBounds", { windowId, bounds: { windowState: hidden ? "minimized" : "normal" } });
  await page.waitForFunction((h) => document.hidden === h, { timeout: 10000 }, hidden);
}

const browser = await launchBrowser({ autoplay: false });
try {
  const page = await browser.newPage();
  await page.setViewport(PHONE);
  const game = await openGame(page, url);
  const audioState = () => page.evaluate(() => Module.SDL2.audioContext.state);
  // The audio device opens in a frame after the first one drawn: wait for it.
  await page.waitForFunction(() => Module.SDL2 && Module.SDL2.audioContext, { timeout: 10000 });
  if ((await audioState()) !== "suspended") throw new Error(`sound before any gesture: ${await audioState()}`);
  await sleep(1000);
  await tapUntil(game, PHONE, "click on the Jungle card", 240, 376, { ev: "click", path: "Canvas/Strip/Pages/Home/Cards/Jungle/Card" });
  await page.waitForFunction(() => Module.SDL2.audioContext.state === "running", { timeout: 10000 });
  const heard = await loudness(page, 700);
  if (!(heard.peak > 0.001)) throw new Error(`the menu's music is silent after the first tap: ${JSON.stringify(heard)}`);
  console.log(`web life: the first tap started the sound (peak ${heard.peak.toFixed(3)})`);

  // The page hidden: the app leaves at once and is silent; shown: back, with its sound.
  let from = game.trace.length;
  await setHidden(page, true);
  await waitForEvent(game, "the app in the background", { ev: "app", event: "background" }, from);
  const hidden = await loudness(page, 700);
  if (hidden.peak !== 0) throw new Error(`sound while the page is hidden: ${JSON.stringify(hidden)}`);
  from = game.trace.length;
  await setHidden(page, false);
  await waitForEvent(game, "the app in the foreground", { ev: "app", event: "foreground" }, from);
  const back = await loudness(page, 700);
  if (!(back.peak > 0.001)) throw new Error(`silent after the page came back: ${JSON.stringify(back)}`);
  console.log(`web life: hidden page silent (${hidden.calls} audio callbacks, peak 0), sound back when shown`);

  // Back twice: the Jungle page goes home, then home asks to quit, which the page ignores.
  await sleep(2500);
  await page.keyboard.press("Escape");
  await sleep(1500);
  from = game.console.length;
  await page.keyboard.press("Escape");
  await waitFor(game, "the quit ignored", () => game.console.slice(from).some((l) => l.includes("quit ignored")));
  if (game.trace.some((l) => l.ev === "app" && l.event === "quit")) throw new Error("the page quit");
  // Still playing: into level 1.
  await sleep(1000);
  await tapUntil(game, PHONE, "click on the Jungle card", 240, 376, { ev: "click", path: "Canvas/Strip/Pages/Home/Cards/Jungle/Card" });
  await sleep(2500);
  await tapUntil(game, PHONE, "the level", 360, 230, { ev: "scene", name: "Main" });
  await sleep(1500);
  const pausePanel = { ev: "active", path: "Canvas/PausePanel", on: true };
  from = game.trace.length;
  await page.keyboard.press("Escape");
  await waitForEvent(game, "the pause panel on Escape", pausePanel, from);
  from = game.trace.length;
  await page.keyboard.press("Escape");
  await waitForEvent(game, "the pause panel closed by Escape", { ...pausePanel, on: false }, from);
  console.log("web life: Back on the menu's home page left the game running; Escape paused and resumed level 1");

  // Hidden during play: back on the screen, the level waits on its pause panel.
  from = game.trace.length;
  await setHidden(page, true);
  await waitForEvent(game, "the app in the background", { ev: "app", event: "background" }, from);
  await setHidden(page, false);
  await waitForEvent(game, "the level paused by the hidden page", pausePanel, from);
  await sleep(500);
  await page.screenshot({ path: shot });
  failOnErrors(game);
  console.log(`web life: the hidden page paused level 1; screenshot ${shot}`);
} finally {
  await browser.close();
}
