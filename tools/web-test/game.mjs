// Drives the web game in a page: its trace (topple.html?trace prints one JSON line per event to the
// console), taps and drags at points of the game's 1280 x 720 design area, and the saved store.

/// Whole-test limit for any one wait, so that a broken game fails instead of hanging.
export const kWaitMs = 60000;

/// Opens the game with its trace on and collects what it prints.
export async function openGame(page, url) {
  const game = { page, trace: [], console: [], errors: [], waiters: [] };
  page.on("pageerror", (e) => game.errors.push(String(e)));
  page.on("console", (m) => {
    const text = m.text();
    game.console.push(text);
    if (process.env.WEB_TEST_VERBOSE) console.log(`page: ${text}`);
    if (text.startsWith("{")) {
      try {
        game.trace.push(JSON.parse(text));
      } catch {
        // not a trace line
      }
    }
    for (const w of [...game.waiters]) w();
  });
  const sep = url.includes("?") ? "&" : "?";
  await page.goto(`${url}${sep}trace`);
  await waitFor(game, "the first drawn frame", () => game.console.includes("topple: first frame drawn"));
  return game;
}

/// Resolves once `test()` holds (checked on each console line and every 100 ms); fails after kWaitMs.
export function waitFor(game, what, test, ms = kWaitMs) {
  return new Promise((resolve, reject) => {
    let done = false;
    const finish = (error) => {
      if (done) return;
      done = true;
      clearInterval(poll);
      clearTimeout(timer);
      game.waiters = game.waiters.filter((w) => w !== check);
      error ? reject(error) : resolve();
    };
    const check = () => {
      if (test()) finish();
    };
    const poll = setInterval(check, 100);
    const timer = setTimeout(() => {
      const last = game.console.slice(-5).join("\n  ");
      finish(new Error(`no ${what} within ${ms / 1000} s; the page's last lines:\n  ${last}`));
    }, ms);
    game.waiters.push(check);
    check();
  });
}

/// Waits for a trace line that has every field of `fields`, after the first `from` lines.
export function waitForEvent(game, what, fields, from = 0, ms = kWaitMs) {
  const matches = (line) => Object.entries(fields).every(([k, v]) => line[k] === v);
  return waitFor(game, what, () => game.trace.slice(from).some(matches), ms);
}

/// The CSS pixel of a point of the 1280 x 720 design area (origin top left): the logical screen is
/// that area widened (or heightened) to the page's shape, up to 2.4:1, at one scale (docs/content.md,
/// "Screen shapes").
export function designToCss(viewport, x, y) {
  const W = viewport.width, H = viewport.height;
  const [lw, lh] = W / H >= 1280 / 720 ? [720 * Math.min(W / H, 2.4), 720] : [1280, (1280 * H) / W];
  const s = Math.min(W / lw, H / lh);
  const left = (W - lw * s) / 2, top = (H - lh * s) / 2; // bars past 2.4:1
  return { x: left + (x + (lw - 1280) / 2) * s, y: top + (y + (lh - 720) / 2) * s };
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

/// A finger down at a design point, held `holdMs`, and lifted there.
export async function touch(game, viewport, x, y, holdMs = 100) {
  const p = designToCss(viewport, x, y);
  await game.page.touchscreen.touchStart(p.x, p.y);
  await sleep(holdMs);
  await game.page.touchscreen.touchEnd();
}

/// Taps a design point until a trace line with `fields` comes (a tap while the menu's strip still
/// glides may miss; the taps used here are harmless twice).
export async function tapUntil(game, viewport, what, x, y, fields) {
  for (let i = 0; i < 10; i++) {
    const from = game.trace.length;
    await touch(game, viewport, x, y);
    try {
      await waitForEvent(game, what, fields, from, 3000);
      return;
    } catch {
      // tap again
    }
  }
  throw new Error(`no ${what} after 10 taps`);
}

/// A stored value (topple_pref: JSON text, null when missing).
export async function pref(game, key) {
  return JSON.parse(await game.page.evaluate((k) => Module.ccall("topple_pref", "string", ["string"], [k]), key));
}

export function failOnErrors(game) {
  if (game.errors.length) throw new Error(`errors on the page:\n${game.errors.join("\n")}`);
}
