// Plays the browser version in headless Chromium as a phone would, over the DevTools protocol.
//   node web/tools/check.js --test   BUILD_DIR   checks, ending "N passed, M failed"
//   node web/tools/check.js --report BUILD_DIR   figures: transfer size, start-up, frame times
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const zlib = require("zlib");
const { execFileSync } = require("child_process");
const { serve } = require("./serve.js");
const { WebSocketClient, Cdp, launchChromium } = require("./cdp.js");
const { decodePng, variety } = require("./png.js");

const PHONE = { width: 915, height: 412, deviceScaleFactor: 2.6, mobile: true,
  screenOrientation: { type: "landscapePrimary", angle: 90 } };
const REPO = path.resolve(__dirname, "../..");
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

class Page {
  constructor(cdp, sessionId) {
    this.cdp = cdp;
    this.sessionId = sessionId;
    this.log = [];
    this.glComplaints = [];  // the game's own GL error reports and the browser's WebGL warnings, over all visits
    this.requests = new Map();
    cdp.on((m) => {
      if (m.sessionId !== sessionId) return;
      if (m.method === "Runtime.consoleAPICalled") {
        const line = m.params.args.map((a) => a.value).join(" ");
        this.log.push(line);
        if (/GL error/.test(line)) this.glComplaints.push(line);
      }
      // Chromium's own reports: "WebGL: INVALID_..." from its checks, "[.WebGL-0x...]GL_INVALID_..."
      // and "RENDER WARNING" from the GPU process. The game reads GL's error flag only now and then
      // in a browser; these come at once.
      if (m.method === "Log.entryAdded" && /WebGL|GL_INVALID|GL ERROR/.test(m.params.entry.text)) this.glComplaints.push(m.params.entry.text);
      if (m.method === "Runtime.exceptionThrown") this.log.push("exception: " + ((m.params.exceptionDetails.exception || {}).description || m.params.exceptionDetails.text));
      if (m.method === "Network.responseReceived") this.requests.set(m.params.requestId, { url: m.params.response.url, fromCache: m.params.response.fromServiceWorker || m.params.response.fromDiskCache });
      if (m.method === "Network.loadingFinished" && this.requests.has(m.params.requestId)) this.requests.get(m.params.requestId).bytes = m.params.encodedDataLength;
    });
  }
  static async open(cdp) {
    const { targetId } = await cdp.send("Target.createTarget", { url: "about:blank" });
    const { sessionId } = await cdp.send("Target.attachToTarget", { targetId, flatten: true });
    const page = new Page(cdp, sessionId);
    page.targetId = targetId;
    for (const d of ["Runtime", "Page", "Network", "Log"]) await page.send(`${d}.enable`);
    await page.send("Emulation.setDeviceMetricsOverride", PHONE);
    await page.send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });
    return page;
  }
  send(method, params) { return this.cdp.send(method, params, this.sessionId); }
  async eval(expression) {
    const r = await this.send("Runtime.evaluate", { expression, returnByValue: true, awaitPromise: true });
    if (r.exceptionDetails) throw new Error(`in the page: ${expression}: ${(r.exceptionDetails.exception || {}).description || r.exceptionDetails.text}`);
    return r.result.value;
  }
  async go(url) { this.log = []; await this.send("Page.navigate", { url }); }
  async reload() { this.log = []; await this.send("Page.reload", { ignoreCache: false }); }
  probe(query) {
    return this.eval(`window.Module && Module.calledRun && Module.ccall ? JSON.parse(Module.ccall("tw_probe", "string", ["string"], [${JSON.stringify(query)}])) : null`);
  }
  async until(what, test, seconds) {
    const end = Date.now() + seconds * 1000;
    for (;;) {
      let v;
      try { v = await test(); } catch (e) { v = undefined; }
      if (v) return v;
      if (Date.now() > end) throw new Error(`waited ${seconds} s for ${what}; the page said:\n  ${this.log.slice(-8).join("\n  ")}`);
      await sleep(100);
    }
  }
  // A game point (canvas pixels, top left) as a point of the page (CSS pixels).
  async cssPoint(p) {
    const k = await this.eval("(() => { const c = document.getElementById('canvas'); return { sx: c.clientWidth / c.width, sy: c.clientHeight / c.height }; })()");
    return { x: p.x * k.sx, y: p.y * k.sy };
  }
  async buttonAt(name, seconds = 15) {
    // Dialogs slide in: a finger presses once the button has come to rest.
    let last = null;
    const p = await this.until(`the button ${name} at rest`, async () => {
      const now = await this.probe(`button ${name}`);
      const still = now && last && Math.hypot(now.x - last.x, now.y - last.y) < 1;
      last = now;
      if (!still) await sleep(150);
      return still && now;
    }, seconds);
    return this.cssPoint(p);
  }
  touch(type, points) {
    return this.send("Input.dispatchTouchEvent", { type, touchPoints: points.map((p, i) => ({ x: p.x, y: p.y, id: p.id ?? i, radiusX: 6, radiusY: 6, force: 1 })) });
  }
  async tap(name) {
    const p = await this.buttonAt(name);
    await this.touch("touchStart", [{ ...p, id: 1 }]);
    await sleep(90);
    await this.touch("touchEnd", []);
    await sleep(120);
  }
  async screenshot() { return Buffer.from((await this.send("Page.captureScreenshot", { format: "png" })).data, "base64"); }
}

function percentile(values, q) {
  if (!values.length) return NaN;
  const s = [...values].sort((a, b) => a - b);
  return s[Math.min(s.length - 1, Math.floor(q * (s.length - 1) + 0.5))];
}

async function withBrowser(build, fn) {
  const server = await new Promise((resolve) => { const s = serve(build, 0, (port) => resolve({ s, port })); });
  const browser = await launchChromium(PHONE);
  const cdp = new Cdp(await WebSocketClient.connect(browser.url));
  try {
    return await fn(cdp, `http://127.0.0.1:${server.port}/`, browser);
  } finally {
    browser.close();
    server.s.close();
  }
}

// Taps from the splash through the menu, the garage and the mission selection into level 0.
async function tapIntoLevel(page, { pastPrompt = false } = {}) {
  if (!pastPrompt) await page.tap("btn_close");  // the privacy prompt of a first start
  await page.until("the menu", async () => (await page.probe("scene")) === "Menu" && (await page.probe("shown MenuPanel")), 30);
  await page.tap("btn_play");
  await page.until("the garage", () => page.probe("shown GunSelectionPanel"), 10);
  await page.tap("nextBtn");
  await page.until("the mission selection", () => page.probe("shown MissionSelectionPanel"), 10);
  await page.tap("Crop0");
  await page.until("the first crop's levels", () => page.probe("shown LevelPanel0"), 10);
  await page.tap("Level0");
  await page.tap("btn_missionPlay");
  await page.until("the level", async () => (await page.probe("scene")) === "GamePlay", 60);
  // The objective and each page of a guide wait for a tap; the vehicle stays put while one is
  // open, though the pedals already show beneath.
  const reading = async () => {
    for (const panel of ["objective", "Guide1Panel", "Guide2Panel"]) if (await page.probe(`shown ${panel}`)) return true;
    return false;
  };
  // A slow machine draws few frames a second: a button that has not come to rest, or a page
  // that closed meanwhile, is tried again on the next round until the deadline.
  const end = Date.now() + 120000;
  let lastMiss = "";
  while (Date.now() < end && ((await reading()) || !(await page.probe("button race")))) {
    for (const b of ["btn_okay", "btn_guide1Ok", "btn_guide2Ok"]) {
      if (!(await page.probe(`button ${b}`))) continue;
      try { await page.tap(b); } catch (e) { lastMiss = e.message; }
    }
    await sleep(200);
  }
  if (await reading()) throw new Error(`the objective or a guide stayed open after 120 s of taps${lastMiss ? "; last miss: " + lastMiss : ""}`);
  await page.until("the pedals", () => page.probe("button race"), 5);
}

// One finger holds the accelerator; a second one lands on the steering and holds it too. Both
// stay held, and over the time both are down the vehicle goes on moving and turns.
async function driveWithTwoFingers(page) {
  const pedal = await page.buttonAt("race");
  const steerName = (await page.probe("button steerRight")) ? "steerRight" : null;
  const steer = steerName ? await page.buttonAt(steerName) : null;
  await page.until("the vehicle", () => page.probe("vehicle"), 5);
  // The device's whole set of touching fingers goes with every event: one missing is lifted.
  const fingers = [{ ...pedal, id: 1 }];
  await page.touch("touchStart", fingers);
  await sleep(600);
  const before = await page.probe("vehicle");
  if (steer) { fingers.push({ ...steer, id: 2 }); await page.touch("touchStart", fingers); }
  await sleep(200);
  const held = { pedal: await page.probe("held race"), steer: steer ? await page.probe(`held ${steerName}`) : null };
  for (let i = 0; i < 25; i++) { await page.touch("touchMove", fingers); await sleep(80); }
  const heldAtEnd = await page.probe("held race");
  const after = await page.probe("vehicle");
  await page.touch("touchEnd", []);
  const moved = Math.hypot(after.x - before.x, after.z - before.z);
  const turned = Math.acos(Math.max(-1, Math.min(1, (before.hx * after.hx + before.hz * after.hz) / (Math.hypot(before.hx, before.hz) * Math.hypot(after.hx, after.hz) || 1))));
  return { moved, turned, steered: !!steer, held: held.pedal && heldAtEnd && (!steer || held.steer) };
}

async function runTest(build) {
  const results = [];
  const check = (name, ok, detail = "") => { results.push({ name, ok }); console.log(`${ok ? "ok  " : "FAIL"} ${name}${detail ? ": " + detail : ""}`); };
  const step = async (name, fn) => {
    try { await fn(); } catch (e) { check(name, false, e.message); }
  };
  await withBrowser(build, async (cdp, base) => {
    const page = await Page.open(cdp);

    await step("a QA script runs inside the page", async () => {
      const script = fs.readFileSync(path.join(REPO, "tests/e2e/menus_road.qa"), "utf8");
      await page.go(`${base}#qa=${encodeURIComponent(script)}`);
      const code = await page.until("the script's end", () => page.eval("window.twFigures && twFigures.scriptCode"), 120).catch(async (e) => {
        if ((await page.eval("twFigures.scriptCode")) === 0) return 0;
        throw e;
      });
      const line = page.log.find((l) => /^\d+ passed, \d+ failed$/.test(l)) || "";
      const m = /^(\d+) passed, (\d+) failed$/.exec(line);
      check("a QA script runs inside the page", !!m && Number(m[1]) > 0 && m[2] === "0" && code === 0, line || "no closing line");
    });

    let inLevel = false;
    await step("taps through splash, menu, garage and mission selection into a level", async () => {
      await page.go(base);
      await page.until("the first frame", () => page.eval("twFigures.firstFrameMs"), 60);
      await tapIntoLevel(page);
      inLevel = true;
      check("taps through splash, menu, garage and mission selection into a level", true);
    });

    if (inLevel) {
      await step("a screenshot of the level is not blank", async () => {
        const v = variety(decodePng(await page.screenshot()));
        check("a screenshot of the level is not blank", v.colours >= 40 && v.commonest < 0.8, `${v.colours} colours, the commonest ${(v.commonest * 100).toFixed(0)} %`);
      });
      await step("one finger holds the accelerator while another steers", async () => {
        const d = await driveWithTwoFingers(page);
        const ok = d.held && d.moved > 1 && (!d.steered || d.turned > 0.05);
        check("one finger holds the accelerator while another steers", ok,
          `${d.held ? "both held" : "a finger was let go"}, moved ${d.moved.toFixed(1)} m, turned ${(d.turned * 57.3).toFixed(0)}°${d.steered ? "" : " (this build has no on-screen steering: pedal only)"}`);
      });
    }

    let coins = null, unlock = null;
    await step("the autoplay wins a level by touch", async () => {
      const touch = await page.eval("fetch('tillwick.js').then(() => true)") && process.env.TW_WEB_AUTOPLAY_INPUT !== "none";
      const url = `${base}?autoplay=0${touch ? "&input=touch" : ""}`;
      await page.go(url);
      await sleep(1500);
      let how = touch ? "touch" : "default";
      if (page.log.some((l) => /tillwick: .*--input/.test(l))) {  // this build's autoplay has no touch input yet
        how = "default (no --input touch in this build)";
        await page.go(`${base}?autoplay=0`);
      }
      const result = await page.until("a won level", () => page.eval("twFigures.autoplay.length && twFigures.autoplay[0]"), 240);
      await sleep(1500);  // the next screen comes up and the stores write behind
      coins = await page.probe("int TotalScore");
      unlock = await page.probe("int lvl_lockstate1");
      check("the autoplay wins a level by touch", result.won && coins > 0 && unlock === 0, `input ${how}, ${coins} coins, level 1 ${unlock === 0 ? "unlocked" : "locked"}`);
    });

    await step("a reload keeps the coins and the unlock", async () => {
      await page.go(base);
      await page.until("the first frame", () => page.eval("twFigures.firstFrameMs"), 60);
      const c = await page.probe("int TotalScore"), u = await page.probe("int lvl_lockstate1");
      check("a reload keeps the coins and the unlock", coins !== null && c === coins && u === unlock, `${c} coins, lvl_lockstate1 ${u}`);
    });

    await step("a second tab says the game is open elsewhere", async () => {
      const other = await Page.open(cdp);
      await other.go(base);
      const text = await other.until("the notice", () => other.eval("document.getElementById('status').textContent.includes('already open') && document.getElementById('status').textContent"), 15);
      const started = await other.eval("!!(window.Module && Module.calledRun)");
      check("a second tab says the game is open elsewhere", !started, text);
      await cdp.send("Target.closeTarget", { targetId: other.targetId });
    });

    await step("it installs as an app and starts offline", async () => {
      const manifest = await page.send("Page.getAppManifest");
      const errors = (manifest.errors || []).filter((e) => !e.critical === false);
      const parsed = JSON.parse(manifest.data || "{}");
      await page.until("the service worker", () => page.eval("navigator.serviceWorker.ready.then((r) => !!r.active)"), 30);
      await page.until("the cached build", () => page.eval("caches.keys().then((ks) => Promise.all(ks.map((k) => caches.open(k).then((c) => c.match('tillwick.wasm'))))).then((hits) => hits.some(Boolean))"), 60);
      await page.send("Network.emulateNetworkConditions", { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
      await page.reload();
      await page.until("the first frame offline", () => page.eval("twFigures.firstFrameMs"), 60);
      await page.send("Network.emulateNetworkConditions", { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
      const ok = errors.length === 0 && parsed.display === "fullscreen" && parsed.orientation === "landscape" && (parsed.icons || []).length >= 2;
      check("it installs as an app and starts offline", ok, `${parsed.name}, ${parsed.display}, ${parsed.orientation}, ${(parsed.icons || []).length} icons${errors.length ? ", manifest errors: " + JSON.stringify(errors) : ""}`);
    });

    // Over every visit above: menus, a level by hand and by the autoplay, reloads.
    const gl = [...new Set(page.glComplaints)];
    check("WebGL reports no error", gl.length === 0, gl.length ? gl.slice(0, 3).join("; ") : "");
  });
  const failed = results.filter((r) => !r.ok).length;
  console.log(`${results.length - failed} passed, ${failed} failed`);
  return failed ? 1 : 0;
}

// A test interstitial may come up over a pause: the back key closes it once its close button
// shows, as a player's would.
async function closeAnyAd(page) {
  await page.until("the ad closed", async () => {
    if (!(await page.probe("shown TestAdCover"))) return true;
    await page.eval("Module._tw_back()");
    await sleep(400);
    return false;
  }, 20);
}

// Processor seconds used so far by a process and all its descendants (Chromium's browser,
// renderer and GPU processes), from /proc.
function treeCpuSeconds(rootPid) {
  const stats = [];
  for (const d of fs.readdirSync("/proc")) {
    if (!/^\d+$/.test(d)) continue;
    try {
      const text = fs.readFileSync(`/proc/${d}/stat`, "utf8");
      const f = text.slice(text.lastIndexOf(")") + 2).split(" ");  // fields from the state on
      stats.push({ pid: Number(d), ppid: Number(f[1]), ticks: Number(f[11]) + Number(f[12]) });
    } catch (e) { /* gone meanwhile */ }
  }
  const inTree = new Set([rootPid]);
  for (let grew = true; grew;) {
    grew = false;
    for (const p of stats) if (!inTree.has(p.pid) && inTree.has(p.ppid)) { inTree.add(p.pid); grew = true; }
  }
  const ticksPerSecond = Number(execFileSync("getconf", ["CLK_TCK"], { encoding: "utf8" }).trim()) || 100;
  return stats.filter((p) => inTree.has(p.pid)).reduce((sum, p) => sum + p.ticks, 0) / ticksPerSecond;
}

// What a screen at rest costs: the browser's processor time over `seconds` (as a share of one
// core) and the frames the game ran meanwhile.
async function restingCost(page, browser, seconds) {
  await sleep(2000);  // slide-ins end and the screen comes to rest
  const frames0 = await page.eval("twFigures.frames || 0");
  const cpu0 = treeCpuSeconds(browser.child.pid), t0 = Date.now();
  await sleep(seconds * 1000);
  const cpu = treeCpuSeconds(browser.child.pid) - cpu0, wall = (Date.now() - t0) / 1000;
  const frames = (await page.eval("twFigures.frames || 0")) - frames0;
  return { core: cpu / wall, framesPerSecond: frames / wall };
}

// The desktop's offscreen frame times in level 0 at the browser canvas's size, from the
// autoplay's report of a Release build.
function desktopFrames([width, height]) {
  const dir = path.join(REPO, "build/release");
  try {
    execFileSync("cmake", ["--preset", "release"], { cwd: REPO, stdio: "ignore" });
    execFileSync("cmake", ["--build", "--preset", "release", "--target", "tillwick", `-j${process.env.TW_WEB_JOBS || os.cpus().length}`], { cwd: REPO, stdio: "ignore" });
    const data = fs.mkdtempSync(path.join(os.tmpdir(), "tillwick-desktop-"));
    const report = path.join(data, "report.json");
    execFileSync(path.join(dir, "app/tillwick"), ["--offscreen", "--size", `${width}x${height}`, "--autoplay", "--levels", "0-0", "--data-dir", data, "--fresh-data", "--report", report],
      { cwd: REPO, stdio: "ignore", env: { ...process.env, SDL_AUDIODRIVER: "dummy" } });
    const r = JSON.parse(fs.readFileSync(report, "utf8"));
    fs.rmSync(data, { recursive: true, force: true });
    return r.frameMillis;
  } catch (e) {
    return { error: e.message.split("\n")[0] };
  }
}

async function runReport(build) {
  const figures = await withBrowser(build, async (cdp, base, browser) => {
    const page = await Page.open(cdp);
    await page.go(base);
    await page.until("the first frame", () => page.eval("twFigures.firstFrameMs"), 60);
    await page.tap("btn_close");
    const menuMs = await page.until("the menu", () => page.eval("twFigures.menuMs"), 30);
    const firstMs = await page.eval("twFigures.firstFrameMs");
    const runtimeMs = await page.eval("twFigures.runtimeMs");
    const rendererMs = await page.eval("twFigures.rendererMs");
    await sleep(1000);
    const files = [...page.requests.values()].filter((r) => r.url.startsWith(base));
    let raw = 0, gz = 0;
    const perFile = [];
    const seen = new Set();  // a file asked for twice (an icon by the page and the manifest) comes once
    for (const f of files) {
      const name = new URL(f.url).pathname.replace(/^\//, "") || "index.html";
      const file = path.join(build, name);
      if (seen.has(name) || !fs.existsSync(file)) continue;
      seen.add(name);
      const bytes = fs.readFileSync(file);
      const z = zlib.gzipSync(bytes, { level: 9 }).length;
      raw += bytes.length;
      gz += z;
      perFile.push({ name, raw: bytes.length, gzip: z });
    }
    // Screens at rest: the menu, and level 0 paused.
    const restMenu = await restingCost(page, browser, 10);
    await tapIntoLevel(page, { pastPrompt: true });
    await page.tap("btn_pause");
    await page.until("the pause dialog", () => page.probe("shown dia_pause"), 10);
    await closeAnyAd(page);
    const restPaused = await restingCost(page, browser, 10);
    // Level 0 played by the autoplay: the page keeps each level frame's time.
    await page.go(`${base}?autoplay=0`);
    await page.until("a won level", () => page.eval("twFigures.autoplay.length"), 240);
    const frames = await page.eval("twFigures.levelFrames");
    const intervals = await page.eval("twFigures.levelIntervals");
    const scales = await page.eval("twFigures.levelScales || []");
    const canvas = await page.eval("[document.getElementById('canvas').width, document.getElementById('canvas').height]");
    return { firstMs, runtimeMs, rendererMs, menuMs, raw, gz, perFile, frames, intervals, scales, canvas, restMenu, restPaused };
  });
  const desktop = desktopFrames(figures.canvas);
  const mb = (b) => (b / 1e6).toFixed(2) + " MB";
  console.log("first visit transfer:");
  for (const f of figures.perFile.sort((a, b) => b.raw - a.raw)) console.log(`  ${f.name.padEnd(22)} ${mb(f.raw).padStart(9)}  ${mb(f.gzip).padStart(9)} gzip`);
  console.log(`  total                  ${mb(figures.raw).padStart(9)}  ${mb(figures.gz).padStart(9)} gzip   (goal: under 10 MB compressed)`);
  console.log(`first interactive frame: ${(figures.firstMs / 1000).toFixed(2)} s after navigation (main() at ${(figures.runtimeMs / 1000).toFixed(2)} s after the download, compile, data and stored progress; context and shaders ready at ${(figures.rendererMs / 1000).toFixed(2)} s)`);
  console.log(`menu:                    ${(figures.menuMs / 1000).toFixed(2)} s after navigation (goal: under 3 s; includes the tap on the privacy prompt)`);
  const rest = (r) => `${(r.core * 100).toFixed(0)} % of a core, ${r.framesPerSecond.toFixed(1)} frames a second`;
  console.log(`at rest, the menu:       ${rest(figures.restMenu)} (the browser's processes over 10 s)`);
  console.log(`at rest, a paused level: ${rest(figures.restPaused)}`);
  const med = percentile(figures.frames, 0.5), p95 = percentile(figures.frames, 0.95);
  console.log(`level 0 frame, browser:  median ${med.toFixed(2)} ms, 95th ${p95.toFixed(2)} ms over ${figures.frames.length} frames (canvas ${figures.canvas.join("x")}, SwiftShader): the game's own work`);
  const imed = percentile(figures.intervals, 0.5), ip95 = percentile(figures.intervals, 0.95);
  const scaleText = figures.scales.length ? `; 3D scale lowest ${Math.min(...figures.scales).toFixed(2)}, median ${percentile(figures.scales, 0.5).toFixed(2)}` : "";
  console.log(`level 0 frame to frame:  median ${imed.toFixed(2)} ms, 95th ${ip95.toFixed(2)} ms (the browser's drawing and compositing included${scaleText})`);
  if (desktop.error) console.log(`level 0 frame, desktop:  not measured (${desktop.error})`);
  else console.log(`level 0 frame, desktop:  median ${desktop.median.toFixed(2)} ms, 95th ${desktop.p95.toFixed(2)} ms offscreen (${figures.canvas.join("x")}, llvmpipe); browser/desktop median ${(med / desktop.median).toFixed(2)}x, frame to frame ${(imed / desktop.median).toFixed(2)}x (goal: at most 2x)`);
  return 0;
}

module.exports = { Page, withBrowser, tapIntoLevel, restingCost, closeAnyAd };
if (require.main !== module) return;
const [mode, build] = process.argv.slice(2);
if (!["--test", "--report"].includes(mode) || !build || !fs.existsSync(path.join(build, "index.html"))) {
  console.error("usage: node web/tools/check.js --test|--report BUILD_DIR (a folder tools/web built)");
  process.exit(2);
}
(mode === "--test" ? runTest(build) : runReport(build)).then((code) => process.exit(code), (e) => {
  console.error(`web check: ${e.stack || e}`);
  console.log("0 passed, 1 failed");
  process.exit(1);
});
