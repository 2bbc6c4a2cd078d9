// The browser the web tests drive: Debian's headless Chromium, software GL, no network but localhost.
import puppeteer from "puppeteer-core";

/// A 915 x 412 landscape phone at device scale 2.625, with touch.
export const PHONE = { width: 915, height: 412, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true, isLandscape: true };

/// Options: `userDataDir` keeps the profile (IndexedDB) for another launch; `autoplay: false` keeps
/// the browser's rule that sound waits for a user gesture.
export function launchBrowser({ userDataDir, autoplay = true } = {}) {
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium-headless-shell",
    headless: "shell",
    userDataDir,
    args: [
      "--no-sandbox", // CI runs as root
      "--use-angle=swiftshader", // WebGL on the CPU: no GPU here
      "--enable-unsafe-swiftshader",
      ...(autoplay ? ["--autoplay-policy=no-user-gesture-required"] : []),
      "--no-first-run",
      "--disable-background-networking",
      // For measuring only, e.g. TOPPLE_CHROMIUM_FLAGS="--js-flags=--no-wasm-lazy-compilation".
      ...(process.env.TOPPLE_CHROMIUM_FLAGS ? process.env.TOPPLE_CHROMIUM_FLAGS.split(" ") : []),
    ],
  });
}

/// A 1024 x 768 tablet at device scale 2, with touch.
export const TABLET = { width: 1024, height: 768, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true };

export const kFirstFrame = "topple: first frame drawn";

/// Resolves when the page's console has printed the game's first-frame line `count` times in all
/// (a reload prints it again); fails after `timeoutMs`.
export function firstFrames(page, count = 1, timeoutMs = 60000) {
  let seen = 0;
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`no "${kFirstFrame}" (${count}) within ${timeoutMs / 1000} s`)), timeoutMs);
    page.on("console", (m) => {
      if (m.text() !== kFirstFrame || ++seen !== count) return;
      clearTimeout(timer);
      resolve();
    });
  });
}

/// Ends the browser as a crash or a phone's task killer would: SIGKILL to its main process (Debian's
/// chromium-headless-shell is a script that starts it as a child), nothing run on the way out.
export async function killBrowser(browser) {
  const session = await browser.target().createCDPSession();
  const { processInfo } = await session.send("SystemInfo.getProcessInfo");
  const main = processInfo.find((p) => p.type === "browser");
  if (!main) throw new Error("no browser process in SystemInfo.getProcessInfo");
  process.kill(main.id, "SIGKILL");
  browser.process()?.kill("SIGKILL");
  for (let i = 0; i < 100; i++) {
    try {
      process.kill(main.id, 0);
    } catch {
      return;
    }
    await new Promise((r) => setTimeout(r, 50));
  }
  throw new Error(`the browser (${main.id}) did not end`);
}
