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
