// The page around the game: reads the arguments its address allows, keeps the game to one tab,
// mounts the persistent data folder, sizes the canvas, wakes sound on the first touch, maps the
// browser's back to the game's, saves when the page is hidden and installs the offline cache.
"use strict";
(function () {
  const canvas = document.getElementById("canvas");
  const statusEl = document.getElementById("status");
  const noticeEl = document.getElementById("notice");
  const DATA_DIR = "/tillwick";
  const SCRIPT_FILE = "/tmp/page.qa";
  // Device pixels per CSS pixel, at most, and a frame at most about this many pixels: past
  // them a phone's GPU pays more than the picture gains.
  const MAX_PIXEL_RATIO = 2;
  const MAX_PIXELS = 1100000;

  // levelFrames: the game's own work in each level frame; levelIntervals: the time from one level
  // frame to the next, which also holds what the browser does between them (drawing the
  // frame's commands in the GPU process, the page's compositing), left out where the screen
  // was at rest in between (the game skipped animation frames); frames: every frame the game ran,
  // restedFrames: those after a rest; levelScales: the 3D pass's scale in each level frame.
  const figures = (window.twFigures = { runtimeMs: null, rendererMs: null, firstFrameMs: null, menuMs: null, levelFrames: [], levelIntervals: [], levelScales: [], frames: 0, restedFrames: 0, log: [], scriptCode: null, autoplay: [] });
  let lastFrameAt = null;
  let noticeTimer = null;

  function showStatus(text) { statusEl.textContent = text; }
  function showNotice(text, seconds) {
    clearTimeout(noticeTimer);
    noticeEl.textContent = text;
    noticeEl.hidden = !text;
    if (text && seconds) noticeTimer = setTimeout(() => showNotice(""), seconds * 1000);
  }

  // The address's arguments, each checked; anything else in it is ignored.
  function argumentsFromAddress() {
    const q = new URLSearchParams(location.search);
    const args = [];
    const problems = [];
    const number = (name, min, max) => {
      const v = q.get(name);
      if (v === null) return null;
      if (!/^\d{1,9}$/.test(v) || Number(v) < min || Number(v) > max) { problems.push(`${name} must be a number from ${min} to ${max}`); return null; }
      return v;
    };
    const level = number("level", 0, 24);
    if (level !== null) args.push("--level", level);
    const seed = number("seed", 0, 999999999);
    if (seed !== null) args.push("--seed", seed);
    if (q.has("autoplay")) {
      const range = q.get("autoplay") || "0-24";
      const m = /^(\d{1,2})(?:-(\d{1,2}))?$/.exec(range);
      if (!m || Number(m[1]) > 24 || Number(m[2] || m[1]) > 24 || Number(m[2] || m[1]) < Number(m[1])) problems.push("autoplay must be a level or a range A-B from 0 to 24");
      else args.push("--autoplay", "--levels", `${m[1]}-${m[2] || m[1]}`);
    }
    if (q.has("input")) {
      const input = q.get("input");
      if (!/^[a-z]{1,16}$/.test(input)) problems.push("input must be a word such as touch");
      else args.push("--input", input);
    }
    let script = null;
    const hash = new URLSearchParams(location.hash.slice(1));
    if (hash.has("qa")) {
      script = hash.get("qa");
      args.push("--script", SCRIPT_FILE);
    }
    return { args, script, problems };
  }

  function fitCanvas() {
    const w = Math.max(1, window.innerWidth), h = Math.max(1, window.innerHeight);
    const ratio = Math.max(0.5, Math.min(window.devicePixelRatio || 1, MAX_PIXEL_RATIO, Math.sqrt(MAX_PIXELS / (w * h))));
    const pw = Math.round(w * ratio), ph = Math.round(h * ratio);
    if (canvas.width === pw && canvas.height === ph) return;
    canvas.width = pw;
    canvas.height = ph;
    if (window.Module && Module._tw_resized) Module._tw_resized();
  }

  function wakeSound() {
    const ctx = window.Module && Module.SDL2 && Module.SDL2.audioContext;
    if (ctx && ctx.state === "suspended") ctx.resume();
  }

  function savePage() {
    if (window.Module && Module.calledRun && Module._tw_page_hidden) Module._tw_page_hidden();
  }

  function share(subject, text) {
    if (navigator.share) {
      navigator.share({ title: subject, text }).catch((e) => { if (e && e.name !== "AbortError") copy(text); });
    } else {
      copy(text);
    }
  }
  function copy(text) {
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(text).then(() => showNotice("Copied to the clipboard.", 3), () => showNotice("Sharing is not available in this browser.", 3));
    } else {
      showNotice("Sharing is not available in this browser.", 3);
    }
  }

  // The browser's back (Android's back gesture) is the game's back key; the page stays.
  function keepBack() {
    history.pushState({ tillwick: true }, "");
    window.addEventListener("popstate", () => {
      history.pushState({ tillwick: true }, "");
      if (window.Module && Module.calledRun && Module._tw_back) Module._tw_back();
    });
  }

  function boot(options) {
    const { args, script } = options;
    window.Module = {
      canvas,
      arguments: args,
      print: (text) => { figures.log.push(text); console.log(text); },
      printErr: (text) => { figures.log.push(text); console.warn(text); },
      setStatus: (text) => showStatus(text ? text.replace(/\(\d+\/\d+\)/, "").replace("Downloading data...", "Loading…") : ""),
      preRun: [() => {
        if (script !== null) {
          FS.writeFile(SCRIPT_FILE, script);
          return;
        }
        FS.mkdir(DATA_DIR);
        FS.mount(IDBFS, {}, DATA_DIR);
        addRunDependency("stored-progress");
        FS.syncfs(true, (err) => {
          if (err) showNotice("Progress cannot be kept in this browser (" + (err.name || err.message || err) + "). You can still play.");
          removeRunDependency("stored-progress");
        });
      }],
      // The WebAssembly compiled, the data package and the stored progress in: main() starts.
      onRuntimeInitialized: () => { figures.runtimeMs = performance.now(); },
      twRendererReady: () => { figures.rendererMs = performance.now(); },
      twNotice: (text) => showNotice(text),
      twFit: fitCanvas,
      twShare: share,
      twFrame: (ms, scene, first, rested, scale) => {
        const now = performance.now();
        if (first) { figures.firstFrameMs = now; showStatus(""); }
        if (scene === "Menu" && figures.menuMs === null) figures.menuMs = now;
        figures.frames++;
        if (rested) figures.restedFrames++;
        if (scene === "GamePlay" && figures.levelFrames.length < 20000) {
          figures.levelFrames.push(ms);
          figures.levelScales.push(scale);
          if (figures.lastScene === "GamePlay" && lastFrameAt !== null && !rested) figures.levelIntervals.push(now - lastFrameAt);
        }
        lastFrameAt = now;
        figures.lastScene = scene;
      },
      twAutoplay: (level, won) => figures.autoplay.push({ level, won: !!won }),
      twScriptDone: (code) => { figures.scriptCode = code; showStatus(code === 0 ? "QA script passed" : "QA script failed"); },
      onAbort: (what) => showStatus("The game stopped: " + what),
    };
    fitCanvas();
    const s = document.createElement("script");
    s.src = "tillwick.js";
    s.onerror = () => showStatus("The game could not be loaded. Check the connection and reload.");
    document.body.appendChild(s);
  }

  // One tab at a time writes the stored progress; another one says so instead.
  function holdTheOnlyTab(start) {
    const elsewhere = () => showStatus("Tillwick is already open in another tab or window. Close it there to play here.");
    if (navigator.locks && navigator.locks.request) {
      navigator.locks.request("tillwick-progress", { ifAvailable: true }, (lock) => {
        if (!lock) { elsewhere(); return undefined; }
        start();
        return new Promise(() => {});  // held for as long as the page lives
      });
      return;
    }
    if (!window.BroadcastChannel) { start(); return; }
    const channel = new BroadcastChannel("tillwick-progress");
    let answered = false;
    channel.onmessage = (e) => {
      if (e.data === "here") answered = true;
      else if (e.data === "who" && window.Module) channel.postMessage("here");
    };
    channel.postMessage("who");
    setTimeout(() => (answered ? elsewhere() : start()), 300);
  }

  const options = argumentsFromAddress();
  window.twArguments = options.args;
  if (options.problems.length) {
    showStatus("This address asks for something the game does not understand: " + options.problems.join("; ") + ".");
    return;
  }
  window.addEventListener("resize", fitCanvas);
  window.addEventListener("orientationchange", fitCanvas);
  for (const type of ["pointerdown", "touchstart", "keydown"]) window.addEventListener(type, wakeSound, { capture: true, passive: true });
  document.addEventListener("visibilitychange", () => { if (document.visibilityState === "hidden") savePage(); });
  window.addEventListener("pagehide", savePage);
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
  if ("serviceWorker" in navigator && location.protocol !== "file:") navigator.serviceWorker.register("sw.js").catch(() => {});

  if (options.script !== null) {
    boot(options);  // a QA script plays on a scratch store: no lock, no stored progress
  } else {
    keepBack();
    holdTheOnlyTab(() => boot(options));
  }
})();
