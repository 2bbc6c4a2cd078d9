// The web game's speed in headless Chromium (software GL), for tools/measure-web.sh, which puts the
// figures beside the native game's. Prints one "name value" line per figure.
//   node measure.mjs start URL[,URL...] RUNS [CMD ARGS...]
//                                         navigation to the first drawn menu frame (ms), RUNS times
//                                         (several pages take turns in each run, after CMD),
//                                         each a first visit (a fresh context: no cache, no worker) in
//                                         a browser already running, as a player's is (one visit
//                                         before them is not counted); CMD (runstat and the native
//                                         game; "{i}" in ARGS becomes the run's number) runs before
//                                         each, so that both sides meet the same load
//   node measure.mjs frames URL PLAY FRAMES FIRST
//                                         plays the script PLAY (`--fixed-step --frames FRAMES
//                                         --frame-times FIRST`) and prints the game's frame-work line
//                                         and what the play did (outcome, clones)
//   node measure.mjs profile URL RUNS [TOP]
//                                         a CPU profile (DevTools' sampling profiler, 0.1 ms) of a
//                                         first visit from navigation to the first drawn frame,
//                                         RUNS times: when main starts, the time inside each of the
//                                         start-up's steps (functions named in kSteps, with what
//                                         they call) and the TOP functions by their own time, as
//                                         medians (a build linked with --profiling-funcs names
//                                         the WebAssembly functions)
//   node measure.mjs idle URL WARMUP_S WINDOW_S
//                                         CPU of the still menu against an empty page running a
//                                         requestAnimationFrame loop, each in its own browser, side
//                                         by side over the same window
// Every page is 1280 x 720 at device scale 1, the native game's window; sound waits for a gesture
// (none comes), as the empty page has none.
import { spawnSync } from "node:child_process";
import { readFileSync, writeFileSync } from "node:fs";
import { launchBrowser, kFirstFrame } from "./browser.mjs";

const kView = { width: 1280, height: 720, deviceScaleFactor: 1 };
const kTimeoutMs = 120000;
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

/// Resolves with the first console line of `page` that `test` accepts.
function consoleLine(page, test, what) {
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`no ${what} within ${kTimeoutMs / 1000} s`)), kTimeoutMs);
    page.on("console", (m) => {
      if (!test(m.text())) return;
      clearTimeout(timer);
      resolve(m.text());
    });
  });
}

function failOn(page, errors) {
  page.on("pageerror", (e) => errors.push(String(e)));
}

async function freshPage(browser) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(kView);
  return { context, page };
}

async function start(url, runs, command) {
  const browser = await launchBrowser({ autoplay: false });
  try {
    for (let i = 0; i <= runs; i++) {
      if (i > 0 && command.length) {
        const run = spawnSync(command[0], command.slice(1).map((a) => a.replace("{i}", String(i))), { encoding: "utf8" });
        const ms = /wall_ms=([0-9.]+) .*status=0/.exec(run.stderr || "");
        if (!ms) throw new Error(`${command.join(" ")} failed: ${run.stderr}`);
        console.log(`native_ms ${ms[1]}`);
      }
      // Several pages (URLs joined by ",") take turns within each run, which one goes first
      // turning too, so that none always follows the native game: start_ms_1 is the second's.
      const pages = url.split(",").map((one, k) => [k, one]);
      for (let r = 0; r < i % pages.length; r++) pages.push(pages.shift());
      for (const [k, one] of pages) {
        const { context, page } = await freshPage(browser);
        const errors = [];
        failOn(page, errors);
        const drawn = consoleLine(page, (t) => t === kFirstFrame, "first frame");
        const t0 = performance.now();
        await page.goto(one);
        await drawn;
        if (i > 0) console.log(`start_ms${k ? `_${k}` : ""} ${(performance.now() - t0).toFixed(1)}`);
        if (errors.length) throw new Error(errors.join("\n"));
        await context.close();
      }
    }
  } finally {
    await browser.close();
  }
}

async function frames(url, playFile, frameCount, first) {
  const play = readFileSync(playFile, "utf8");
  const args = ["--fixed-step", "--frames", String(frameCount), "--frame-times", String(first),
    "--script", "/measure/play.txt", "--trace", "/measure/trace.jsonl"];
  const browser = await launchBrowser({ autoplay: false });
  try {
    const { page } = await freshPage(browser);
    const errors = [];
    failOn(page, errors);
    // The page's shell defines Module; its arguments are set, and the script written into the
    // page's file system before main runs, as it is assigned.
    await page.evaluateOnNewDocument((args, play) => {
      let kept;
      Object.defineProperty(window, "Module", {
        configurable: true,
        get: () => kept,
        set: (m) => {
          kept = m;
          m.arguments = args;
          m.preRun = [].concat(m.preRun || [], () => {
            FS.mkdirTree("/measure");
            FS.writeFile("/measure/play.txt", play);
          });
        },
      });
    }, args, play);
    const summary = consoleLine(page, (t) => t.startsWith("topple: frame work"), "frame-work line");
    await page.goto(url);
    console.log(`frame_work ${await summary}`);
    const trace = (await page.evaluate(() => FS.readFile("/measure/trace.jsonl", { encoding: "utf8" })))
      .split("\n").filter(Boolean).map((l) => JSON.parse(l));
    const outcome = trace.filter((l) => l.ev === "outcome").map((l) => `${l.result}@${l.frame}`).join(",") || "none";
    console.log(`play outcome=${outcome} clones=${trace.filter((l) => l.ev === "clone").length}`);
    if (errors.length) throw new Error(errors.join("\n"));
  } finally {
    await browser.close();
  }
}

/// CPU seconds of every process of `browser` (renderer, GPU, browser, utility) and of the page's
/// main thread (Performance.getMetrics' TaskDuration).
async function cpuOf(browser, pageSession) {
  const session = await browser.target().createCDPSession();
  const { processInfo } = await session.send("SystemInfo.getProcessInfo");
  await session.detach();
  const { metrics } = await pageSession.send("Performance.getMetrics");
  const task = metrics.find((m) => m.name === "TaskDuration").value;
  const byType = {};
  for (const p of processInfo) byType[p.type] = (byType[p.type] || 0) + p.cpuTime;
  return { task, byType, all: processInfo.reduce((s, p) => s + p.cpuTime, 0) };
}

async function idle(url, warmupS, windowS) {
  const [game, empty] = await Promise.all([launchBrowser({ autoplay: false }), launchBrowser({ autoplay: false })]);
  try {
    const gamePage = (await freshPage(game)).page;
    const emptyPage = (await freshPage(empty)).page;
    const sessions = [await gamePage.createCDPSession(), await emptyPage.createCDPSession()];
    for (const s of sessions) await s.send("Performance.enable");
    const drawn = consoleLine(gamePage, (t) => t === kFirstFrame, "first frame");
    await Promise.all([
      gamePage.goto(url),
      emptyPage.setContent("<!doctype html><body><script>requestAnimationFrame(function f() { requestAnimationFrame(f); });</script></body>"),
    ]);
    await drawn;
    await sleep(warmupS * 1000);
    const cpu = () => Promise.all([cpuOf(game, sessions[0]), cpuOf(empty, sessions[1])]);
    const before = await cpu();
    await sleep(windowS * 1000);
    const after = await cpu();
    const names = ["game", "empty"];
    for (let i = 0; i < 2; i++) {
      const parts = Object.keys(after[i].byType)
        .map((t) => `${t}=${(after[i].byType[t] - (before[i].byType[t] || 0)).toFixed(2)}`).join(" ");
      console.log(`idle_${names[i]} all=${(after[i].all - before[i].all).toFixed(2)} main_thread=${(after[i].task - before[i].task).toFixed(2)} ${parts}`);
    }
  } finally {
    await Promise.all([game.close(), empty.close()]);
  }
}

// The start-up's steps: a function's name as the profile gives it (mangled C++ names hold these).
const kSteps = [
  // The page's script calls the code's main through this wrapper (the code's own "main" or
  // "__main_argc_argv" is too short a name to look for).
  ["main", "Module._main"],
  ["the store's opening", "engine::SqlitePrefStore::Open("],
  ["  its check against the backup", "engine::SqlitePrefStore::CheckAgainstBackup("],
  ["the preload (scene files read and parsed)", "engine::ContentLibrary::Preload("],
  ["building the scene", "engine::Engine::LoadScene("],
  ["the renderer and the first sprites", "::Prepare(engine::Scene"],
  ["  the renderer", "SDL_CreateRenderer"],
  ["the audio system", "engine::AudioSystem::CreateSdl("],
  ["the window", "engine::SdlWindow::Open("],
  ["the first frame", "app::GameLoop::Step("],
];

function median(values) {
  const v = [...values].sort((a, b) => a - b);
  return v.length ? v[Math.floor((v.length - 1) / 2)] : 0;
}

/// Time per node of a profile (ms): its own samples' and, through its children, everything it ran.
function summarise(profile) {
  const byId = new Map(profile.nodes.map((n) => [n.id, { ...n, self: 0 }]));
  const parent = new Map();
  for (const n of profile.nodes) for (const c of n.children || []) parent.set(c, n.id);
  for (let i = 0; i < profile.samples.length; i++) byId.get(profile.samples[i]).self += (profile.timeDeltas[i + 1] || 0) / 1000;
  const self = new Map();
  const callers = new Map();
  const asked = (process.env.PROFILE_CALLERS || "").split(",").filter(Boolean);
  const within = new Map(kSteps.map(([, f]) => [f, 0]));
  let firstMain = null;
  let t = profile.startTime;
  for (let i = 0; i < profile.samples.length; i++) {
    t += profile.timeDeltas[i];
    const dt = (profile.timeDeltas[i + 1] || 0) / 1000;
    const node = byId.get(profile.samples[i]);
    const name = node.callFrame.functionName || `(${node.callFrame.url.split("/").pop() || "program"})`;
    self.set(name, (self.get(name) || 0) + dt);
    // Who spends the time of an asked-for function: the stack's names up to main, shortened.
    for (let id = node.id; id !== undefined && asked.length; id = parent.get(id)) {
      const fn = byId.get(id).callFrame.functionName;
      if (!asked.some((a) => fn.includes(a))) continue;
      const chain = [];
      for (let up = parent.get(id); up !== undefined && chain.length < 6; up = parent.get(up)) {
        const f = byId.get(up).callFrame.functionName.replace(/\(.*$/, "").replace(/std::__2::/g, "");
        if (f && !f.startsWith("js-to-wasm") && !f.startsWith("wasm-to-js")) chain.push(f);
      }
      const key = `${fn.replace(/\(.*$/, "")} <- ${chain.join(" <- ")}`;
      callers.set(key, (callers.get(key) || 0) + dt);
      break;
    }
    const seen = new Set();
    for (let id = node.id; id !== undefined; id = parent.get(id)) {
      const fn = byId.get(id).callFrame.functionName;
      for (const [, step] of kSteps)
        if (fn.includes(step) && !seen.has(step)) {
          seen.add(step);
          within.set(step, within.get(step) + dt);
          if (step === "Module._main" && firstMain === null) firstMain = (t - profile.startTime) / 1000;
        }
    }
  }
  return { self, within, firstMain, callers, total: (profile.endTime - profile.startTime) / 1000 };
}

async function profileStart(url, runs, top) {
  const browser = await launchBrowser({ autoplay: false });
  const all = [];
  try {
    for (let i = 0; i <= runs; i++) {
      const { context, page } = await freshPage(browser);
      const session = await page.createCDPSession();
      await session.send("Profiler.enable");
      await session.send("Profiler.setSamplingInterval", { interval: 100 });
      const drawn = consoleLine(page, (t) => t === kFirstFrame, "first frame");
      await session.send("Profiler.start");
      const t0 = performance.now();
      await page.goto(url);
      await drawn;
      const ms = performance.now() - t0;
      const { profile } = await session.send("Profiler.stop");
      if (i > 0) all.push({ ms, ...summarise(profile) });
      // PROFILE_OUT=FILE keeps the last run's profile, which DevTools' Performance panel opens.
      if (process.env.PROFILE_OUT) writeFileSync(process.env.PROFILE_OUT, JSON.stringify(profile));
      await context.close();
    }
  } finally {
    await browser.close();
  }
  console.log(`profile_first_frame_ms ${median(all.map((r) => r.ms)).toFixed(1)} (runs ${all.map((r) => r.ms.toFixed(0)).join(" ")})`);
  console.log(`profile_main_starts_ms ${median(all.map((r) => r.firstMain ?? 0)).toFixed(1)} after the profile's start`);
  for (const [label, fn] of kSteps)
    console.log(`profile_step ${median(all.map((r) => r.within.get(fn))).toFixed(1)} ms  ${label}`);
  const names = new Set(all.flatMap((r) => [...r.self.keys()]));
  const selfMedians = [...names].map((n) => [n, median(all.map((r) => r.self.get(n) || 0))]).sort((a, b) => b[1] - a[1]);
  for (const [n, v] of selfMedians.slice(0, top)) console.log(`profile_self ${v.toFixed(1)} ms  ${n}`);
  const chains = new Map();
  for (const r of all) for (const [k, v] of r.callers) chains.set(k, (chains.get(k) || 0) + v / all.length);
  for (const [k, v] of [...chains].sort((a, b) => b[1] - a[1]).slice(0, top))
    console.log(`profile_caller ${v.toFixed(1)} ms (mean)  ${k}`);
}

const [what, url, ...rest] = process.argv.slice(2);
if (what === "start") await start(url, Number(rest[0]), rest.slice(1));
else if (what === "frames") await frames(url, rest[0], Number(rest[1]), Number(rest[2]));
else if (what === "profile") await profileStart(url, Number(rest[0]), Number(rest[1] || 40));
else if (what === "idle") await idle(url, Number(rest[0]), Number(rest[1]));
else {
  console.error("usage: node measure.mjs start URL RUNS [CMD ARGS...] | frames URL PLAY FRAMES FIRST | profile URL RUNS [TOP] | idle URL WARMUP_S WINDOW_S");
  process.exit(2);
}
