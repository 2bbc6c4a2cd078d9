// The browser the web tests drive: Debian's headless Chromium, software GL, no network but localhost.
import puppeteer from "puppeteer-core";

/// A 915 x 412 landscape phone at device scale 2.625, with touch.
export const PHONE = { width: 915, height: 412, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true, isLandscape: true };

export function launchBrowser() {
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium-headless-shell",
    headless: "shell",
    args: [
      "--no-sandbox", // CI runs as root
      "--use-angle=swiftshader", // WebGL on the CPU: no GPU here
      "--enable-unsafe-swiftshader",
      "--autoplay-policy=no-user-gesture-required",
      "--no-first-run",
      "--disable-background-networking",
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
