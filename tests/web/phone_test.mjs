// The browser build as phone players meet it, in headless Chromium with its default autoplay
// policy and touch input only. Each visit runs in a browser context of its own (its own
// storage, cache and service worker), from a local server:
//   phone        2400 x 1080 (1200 x 540 CSS pixels at 2x) in landscape, with a notch's insets
//                (44 CSS pixels left and right, 21 below): the sound runs after the first tap,
//                QUIT is not offered, nor full screen and keys among the options, the controls
//                show from the first touch and keep out of the insets, so does the pause button,
//                the browser's back closes the options and the level select and pauses a level,
//                the player runs and jumps, a hidden page stands still and comes back paused with
//                its sound woken, so does a phone turned upright (whose hint takes the taps),
//                progress reaches the database, and the page's frame intervals over 10 s of play
//                at 2400 x 1080 and at 915 x 412;
//   small        640 x 360 CSS pixels: every button and control at least 44 CSS pixels both ways;
//   slow         a cold start on a "Fast 4G" network with the CPU slowed 4x: the loading bar
//                rises to 100 % (and the start's time, a figure only);
//   update       a new build that changed one file: the service worker fetches that file alone,
//                and the next visit, offline, has it;
//   no storage   IndexedDB missing, and IndexedDB refusing to open: the game starts, keeps the
//                progress of the visit and says once that it will not be kept;
//   no wasm      WebAssembly missing: one sentence, which nothing overwrites;
//   no WebGL     the game starts, drawn over the whole canvas, and the page says why it may be slow;
//   offline      the phone's second visit with the server stopped: the home screen, 0 bytes
//                downloaded, the progress of the first visit.
// Prints the figures (download, first frame cold, warm and slow, frame intervals) and saves a
// screenshot. Speed goals are printed, never checked.
//
//   node tests/web/phone_test.mjs BUILD_DIR OUT_DIR
//
// BUILD_DIR holds game.html and its files; OUT_DIR gets phone.png and the browser profile.
// WEB_TEST_CORES (e.g. "4-7") pins Chromium to those cores with taskset; WEB_TEST_VISITS (e.g.
// "phone,slow"; also small, update, noidb, refusingidb, nowasm, nowebgl, offline) plays only those
// visits; CHROMIUM names the browser. Exit status 0: passed; 1: failed; 77: skipped, when Chromium cannot start here.
import { spawn } from "node:child_process";
import { createHash } from "node:crypto";
import { promises as fs } from "node:fs";
import os from "node:os";
import path from "node:path";
import { serve } from "../../scripts/web-serve.mjs";

const [buildDir, outDir] = process.argv.slice(2);
if (!buildDir || !outDir) {
  console.error("usage: node tests/web/phone_test.mjs BUILD_DIR OUT_DIR");
  process.exit(2);
}
const phone = { width: 1200, height: 540, deviceScaleFactor: 2 };
const notch = { top: 0, left: 44, right: 44, bottom: 21 };  // CSS pixels
const canvasSize = { width: 1280, height: 720 };  // the game's canvas, letterboxed into the page
const fingertip = 44;  // CSS pixels
// DevTools' "Fast 4G": 9 Mbit/s down, 1.5 up, 60 ms of latency made 165 by its factor.
const fast4g = { offline: false, latency: 165, downloadThroughput: (9e6 * 0.9) / 8, uploadThroughput: (1.5e6 * 0.9) / 8 };
// Only a hang guard: each step normally takes a fraction of it.
const patience = 60_000;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

const checks = [];
const check = (ok, what) => checks.push([!!ok, what]);
const figures = [];
const figure = (line) => figures.push(line);

// ---- Chromium over its debugging pipe (messages are JSON ended by a NUL byte) ----
class Browser {
  static async launch(profile, cores) {
    const binary = process.env.CHROMIUM || "chromium";
    const args = [
      "--headless=new", "--remote-debugging-pipe", `--user-data-dir=${profile}`,
      "--no-first-run", "--no-default-browser-check", "--disable-extensions", "--mute-audio",
      "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
      ...(process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : []),
      "about:blank",
    ];
    const [command, commandArgs] = cores ? ["taskset", ["-c", cores, binary, ...args]] : [binary, args];
    const child = spawn(command, commandArgs, { stdio: ["ignore", "ignore", "pipe", "pipe", "pipe"] });
    const browser = new Browser(child);
    const started = await Promise.race([
      new Promise((resolve) => child.once("error", (e) => resolve(e.message))),
      new Promise((resolve) => child.once("exit", (code) => resolve(`it exited with ${code}: ${browser.stderr.trim().split("\n").pop()}`))),
      browser.send("Browser.getVersion").then(() => null),
      sleep(30_000).then(() => "no answer within 30 s"),
    ]);
    if (started !== null) {
      child.kill("SIGKILL");
      throw Object.assign(new Error(started), { cannotStart: true });
    }
    return browser;
  }

  constructor(child) {
    this.child = child;
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    this.pages = [];
    this.stderr = "";
    child.stderr.on("data", (d) => { this.stderr = (this.stderr + d).slice(-4000); });
    let buffer = Buffer.alloc(0);
    child.stdio[4].on("data", (chunk) => {
      buffer = Buffer.concat([buffer, chunk]);
      for (let end; (end = buffer.indexOf(0)) >= 0; buffer = buffer.subarray(end + 1)) {
        const message = JSON.parse(buffer.subarray(0, end).toString());
        const waiting = this.pending.get(message.id);
        if (waiting) {
          this.pending.delete(message.id);
          if (message.error) waiting.reject(new Error(`${waiting.method}: ${message.error.message}`));
          else waiting.resolve(message.result);
        } else if (message.method) {
          for (const listen of this.listeners) listen(message);
        }
      }
    });
  }

  send(method, params = {}, sessionId) {
    const id = this.nextId++;
    const message = { id, method, params, ...(sessionId ? { sessionId } : {}) };
    this.child.stdio[3].write(JSON.stringify(message) + "\0");
    return new Promise((resolve, reject) => this.pending.set(id, { resolve, reject, method }));
  }

  /// A browser context of its own: no storage, cache or service worker of another.
  async context() {
    return (await this.send("Target.createBrowserContext")).browserContextId;
  }

  /// A page of `context` at `metrics`, set up before it loads `url`: `scripts` run first in
  /// every document, `insets` are the screen's safe-area insets, `network` and `cpu` slow it.
  async open(context, url, { metrics = phone, scripts = [], insets, network, cpu } = {}) {
    const { targetId } = await this.send("Target.createTarget", { url: "about:blank", browserContextId: context });
    const { sessionId } = await this.send("Target.attachToTarget", { targetId, flatten: true });
    const page = new Page(this, sessionId, targetId);
    this.pages.push(page);
    await page.send("Runtime.enable");
    await page.send("Page.enable");
    await page.send("Network.enable");
    await page.setMetrics(metrics);
    await page.send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });
    for (const source of scripts) await page.send("Page.addScriptToEvaluateOnNewDocument", { source });
    if (insets) await page.send("Emulation.setSafeAreaInsetsOverride", { insets });
    if (network) await page.send("Network.emulateNetworkConditions", network);
    if (cpu) await page.send("Emulation.setCPUThrottlingRate", { rate: cpu });
    await page.send("Page.navigate", { url });
    return page;
  }

  close() {
    this.child.kill("SIGKILL");
  }
}

// ---- a page ----
class Page {
  constructor(browser, sessionId, targetId) {
    this.browser = browser;
    this.sessionId = sessionId;
    this.targetId = targetId;
    this.console = [];
    this.bytes = 0;  // bytes that came over the network, headers included
    this.responses = new Map();
    browser.listeners.push((m) => {
      if (m.sessionId !== sessionId) return;
      if (m.method === "Runtime.consoleAPICalled") {
        this.console.push(m.params.args.map((a) => a.value ?? a.description).join(" "));
      } else if (m.method === "Runtime.exceptionThrown") {
        this.console.push("exception: " + m.params.exceptionDetails.exception?.description);
      } else if (m.method === "Network.responseReceived") {
        this.responses.set(m.params.requestId, m.params.response);
      } else if (m.method === "Network.loadingFinished") {
        const response = this.responses.get(m.params.requestId);
        if (!response || !(response.fromServiceWorker || response.fromDiskCache || response.fromPrefetchCache)) {
          this.bytes += m.params.encodedDataLength;
        }
      }
    });
  }

  send(method, params) {
    return this.browser.send(method, params, this.sessionId);
  }

  async setMetrics(metrics) {
    const landscape = metrics.width >= metrics.height;
    await this.send("Emulation.setDeviceMetricsOverride", {
      ...metrics, mobile: true,
      screenOrientation: landscape ? { type: "landscapePrimary", angle: 90 } : { type: "portraitPrimary", angle: 0 },
    });
    this.box = null;
  }

  async evaluate(expression) {
    const { result, exceptionDetails } = await this.send("Runtime.evaluate", {
      expression, returnByValue: true, awaitPromise: true,
    });
    if (exceptionDetails) throw new Error(`page script failed: ${exceptionDetails.exception?.description}`);
    return result.value;
  }

  status() {
    return this.evaluate("typeof Module === 'object' && Module.gameStatus ? Module.gameStatus : null");
  }

  async waitFor(what, test) {
    const until = Date.now() + patience;
    for (;;) {
      const status = await this.status();
      if (status && test(status)) return status;
      if (Date.now() > until) {
        throw new Error(`waited in vain for ${what}; the page says ${JSON.stringify(status)}`);
      }
      await sleep(20);
    }
  }

  async waitFrames(count) {
    const start = (await this.status()).frames;
    return this.waitFor(`${count} frames`, (s) => s.frames >= start + count);
  }

  // n animation frames of the page, whether the game steps or not.
  animationFrames(n) {
    return this.evaluate(`new Promise((done) => {
      let left = ${n};
      const next = () => (--left > 0 ? requestAnimationFrame(next) : done());
      requestAnimationFrame(next);
    })`);
  }

  // The letterbox of the game's canvas in the page: it keeps its aspect inside the canvas
  // element, centred. CSS pixels per canvas unit, and where the canvas's corner lies.
  async letterbox() {
    if (!this.box) {
      const r = await this.evaluate("(() => { const r = Module.canvas.getBoundingClientRect(); return [r.x, r.y, r.width, r.height]; })()");
      const scale = Math.min(r[2] / canvasSize.width, r[3] / canvasSize.height);
      this.box = { scale, x: r[0] + (r[2] - canvasSize.width * scale) / 2, y: r[1] + (r[3] - canvasSize.height * scale) / 2 };
    }
    return this.box;
  }

  // A canvas rectangle [x, y, w, h] in CSS pixels of the page.
  async onPage([x, y, w, h]) {
    const box = await this.letterbox();
    return { x: box.x + x * box.scale, y: box.y + y * box.scale, width: w * box.scale, height: h * box.scale };
  }

  // Fingers on the screen: `fingers` maps an id to a canvas point; every call says which are down.
  async touch(type, fingers) {
    const touchPoints = [];
    for (const [id, [x, y]] of Object.entries(fingers)) {
      const p = await this.onPage([x, y, 0, 0]);
      touchPoints.push({ x: p.x, y: p.y, id: Number(id) });
    }
    await this.send("Input.dispatchTouchEvent", { type, touchPoints });
  }

  async tap(point) {
    await this.touch("touchStart", { 1: point });
    await this.waitFrames(3);
    await this.touch("touchEnd", {});
  }

  // Taps the named UI button where the game has it now.
  async tapButton(name) {
    const button = (await this.status()).buttons.find((b) => b.name === name);
    if (!button) throw new Error(`no button "${name}" on the screen`);
    await this.tap(centre(button.rect));
    await this.waitFrames(3);
  }

  async setHidden(hidden) {
    await this.evaluate(`Object.defineProperty(document, "hidden", { configurable: true, get: () => ${hidden} });
      document.dispatchEvent(new Event("visibilitychange"))`);
  }

  text(id) {
    return this.evaluate(`(() => { const e = document.getElementById(${JSON.stringify(id)});
      return e && !e.hidden && getComputedStyle(e).display !== "none" ? e.textContent : null; })()`);
  }

  close() {
    return this.browser.send("Target.closeTarget", { targetId: this.targetId });
  }
}

const centre = (rect) => [rect[0] + rect[2] / 2, rect[1] + rect[3] / 2];
const soundState = "Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'";

// Milliseconds of CPU that the browser's processes (all that run with this test's profile) have
// used so far; 0 where /proc cannot tell.
async function browserCpuMs() {
  let ticks = 0;
  for (const pid of await fs.readdir("/proc").catch(() => [])) {
    if (!/^\d+$/.test(pid)) continue;
    try {
      if (!(await fs.readFile(`/proc/${pid}/cmdline`, "utf8")).includes(path.join(outDir, "profile"))) continue;
      const fields = (await fs.readFile(`/proc/${pid}/stat`, "utf8")).split(") ")[1].split(" ");
      ticks += Number(fields[11]) + Number(fields[12]);  // utime, stime
    } catch {}
  }
  return (ticks * 1000) / 100;  // USER_HZ
}

// The figures of requestAnimationFrame over `seconds` of play: holding right, jumping now and
// then; and the browser's CPU time per frame drawn, which other work on the machine changes
// less than the frame rate.
async function frameIntervals(page, seconds) {
  const cpuFrom = await browserCpuMs();
  const times = page.evaluate(`new Promise((done) => {
    const times = [];
    const end = performance.now() + ${seconds * 1000};
    const next = (now) => { times.push(now); if (now < end) requestAnimationFrame(next); else done(times); };
    requestAnimationFrame(next);
  })`);
  const controls = (await page.status()).controls;
  const right = centre(controls.find((c) => c.feeds.Horizontal === 1).rect);
  const jump = centre(controls.find((c) => "Jump" in c.feeds).rect);
  const until = Date.now() + seconds * 1000;
  await page.touch("touchStart", { 1: right });
  for (let n = 0; Date.now() < until; ++n) {
    await page.touch(n % 2 ? "touchStart" : "touchEnd", n % 2 ? { 1: right, 2: jump } : { 1: right });
    await sleep(400);
  }
  await page.touch("touchEnd", {});
  const stamps = await times;
  const cpuMs = (await browserCpuMs()) - cpuFrom;
  const gaps = stamps.slice(1).map((t, i) => t - stamps[i]).sort((a, b) => a - b);
  const span = stamps[stamps.length - 1] - stamps[0];
  const status = await page.status();
  return {
    fps: (1000 * gaps.length) / span,
    p95: gaps[Math.min(gaps.length - 1, Math.floor(gaps.length * 0.95))],
    worst: gaps[gaps.length - 1],
    cpuPerFrame: cpuMs / stamps.length,
    turnMs: status.turnMs,
  };
}

async function everyInside(page, widgets, area, what) {
  const outside = [];
  for (const w of widgets) {
    const r = await page.onPage(w.rect);
    const eps = 0.01;
    if (r.x < area.left - eps || r.y < area.top - eps || r.x + r.width > area.right + eps || r.y + r.height > area.bottom + eps) {
      outside.push(`${w.name} [${r.x.toFixed(0)}, ${r.y.toFixed(0)}, ${r.width.toFixed(0)}, ${r.height.toFixed(0)}]`);
    }
  }
  check(widgets.length > 0 && outside.length === 0, `${what}: ${outside.length ? "in the insets: " + outside.join(", ") : widgets.length + " of them clear"}`);
}

async function everyBigEnough(page, widgets, where) {
  const small = [];
  for (const w of widgets) {
    const r = await page.onPage(w.rect);
    if (r.width < fingertip - 0.01 || r.height < fingertip - 0.01) small.push(`${w.name} ${r.width.toFixed(1)} x ${r.height.toFixed(1)}`);
  }
  check(widgets.length > 0 && small.length === 0,
    `${where}: every target at least ${fingertip} CSS px (${widgets.length})${small.length ? "; smaller: " + small.join(", ") : ""}`);
}

// The settings file as the browser's database holds it (IDBFS keeps one record per path).
const storedSettings = `new Promise((resolve, reject) => {
  const open = indexedDB.open("/libsdl");
  open.onerror = () => reject(open.error);
  open.onsuccess = () => {
    const db = open.result;
    if (!db.objectStoreNames.contains("FILE_DATA")) return resolve(null);
    const get = db.transaction("FILE_DATA").objectStore("FILE_DATA").get("/libsdl/platformer/settings.txt");
    get.onerror = () => reject(get.error);
    get.onsuccess = () => resolve(get.result && get.result.contents ? new TextDecoder().decode(get.result.contents) : null);
  };
})`;

const mb = (bytes) => (bytes / 1e6).toFixed(2) + " MB";

async function phoneVisit(browser, context, url) {
  const page = await browser.open(context, url, { insets: notch });
  const home = await page.waitFor("the home screen", (s) => s.scene === "Home" && s.frames > 0);
  figure(`web: first visit: home screen ${(await page.evaluate("Module.firstFrameMs")).toFixed(0)} ms after the page started loading, ` +
    `${mb(page.bytes)} downloaded (compressed, as transferred); ${await page.evaluate("!!document.createElement('canvas').getContext('webgl')") ? "WebGL" : "no WebGL"}`);
  check(!home.buttons.some((b) => b.name === "Quit"), `the page offers no QUIT: ${home.buttons.map((b) => b.name).join(", ")}`);

  const before = await page.evaluate(soundState);
  await page.tapButton("Play");
  await page.animationFrames(3);
  const after = await page.evaluate(soundState);
  check(after === "running", `the sound runs after the first tap: ${before} -> ${after}`);

  const select = await page.waitFrames(20);  // the level select slides in
  check(select.buttons.some((b) => b.name === "Level1"), "PLAY opens the level select");
  await page.evaluate("history.back()");
  const back = await page.waitFrames(5);
  check(!back.buttons.some((b) => b.name === "Level1") && back.scene === "Home", `the browser's back closes the level select: ${back.scene}`);
  await page.tapButton("Options");
  const options = (await page.status()).buttons.map((b) => b.name);
  check(options.includes("Erase") && !options.includes("Fullscreen") && !options.includes("Controls"),
    `the options offer neither full screen nor keys: ${options.join(", ")}`);
  await page.evaluate("history.back()");
  const closed = await page.waitFrames(5);
  check(!closed.buttons.some((b) => b.name === "Erase") && closed.scene === "Home", `the browser's back closes the options: ${closed.scene}`);
  await page.tapButton("Play");
  await page.waitFrames(20);
  await page.tapButton("Level1");
  const game = await page.waitFor("Level1", (s) => s.scene === "Game" && s.level === 1 && Array.isArray(s.player));
  await page.waitFor("the curtain to part", (s) => s.frames >= game.frames + 150);

  const level = await page.status();
  const safe = { left: notch.left, top: notch.top, right: phone.width - notch.right, bottom: phone.height - notch.bottom };
  await everyInside(page, [...level.controls, ...level.buttons.filter((b) => b.name === "Pause")], safe,
    "the touch controls and the pause button keep out of the notch's insets");

  check(!home.controlsShown && level.controlsShown, `the controls show from the first touch: ${home.controlsShown} -> ${level.controlsShown}`);
  const right = level.controls.find((c) => c.feeds.Horizontal === 1);
  const jump = level.controls.find((c) => "Jump" in c.feeds);
  const start = await page.status();
  await page.touch("touchStart", { 1: centre(right.rect) });
  await page.waitFrames(40);
  const running = await page.status();
  await page.touch("touchStart", { 1: centre(right.rect), 2: centre(jump.rect) });
  let highest = running.player[1];
  const jumpUntil = (await page.status()).frames + 50;
  for (let s = await page.status(); s.frames < jumpUntil; s = await page.status()) {
    highest = Math.max(highest, s.player[1]);
    if (s.frames >= running.frames + 10) await page.touch("touchEnd", { 1: centre(right.rect) });
    await sleep(5);
  }
  await page.touch("touchEnd", {});
  const landed = await page.waitFrames(30);
  check(landed.player[0] > start.player[0] + 1, `the player moved right: x ${start.player[0]} -> ${landed.player[0]}`);
  check(highest > running.player[1] + 0.5, `the player jumped: y ${running.player[1]} -> highest ${highest}`);
  check(landed.state === "alive" && landed.hearts === 3, `the player is alive with 3 hearts: ${landed.state}, ${landed.hearts}`);

  // A page sent to the background stops the game (and the browser may put its sound to sleep),
  // and shows it paused, its sound awake, when it comes back.
  await page.setHidden(true);
  await page.evaluate("Module.SDL2.audioContext.suspend()");
  await page.animationFrames(3);
  const hiddenFrom = (await page.status()).frames;
  await page.animationFrames(20);
  const hiddenTo = (await page.status()).frames;
  await page.setHidden(false);
  const shown = await page.waitFrames(3);
  check(hiddenTo === hiddenFrom, `the hidden page stood still: frame ${hiddenFrom} -> ${hiddenTo} over 20 animation frames`);
  check(shown.panel === "pause", `back from the background the level is paused: panel ${shown.panel}`);
  const woken = await page.evaluate(soundState);
  check(woken === "running", `back from the background the sound runs again, before any tap: ${woken}`);
  await page.tapButton("Resume");

  await page.evaluate("history.back()");
  const backInLevel = await page.waitFrames(3);
  check(backInLevel.panel === "pause" && backInLevel.scene === "Game", `the browser's back pauses the level: ${backInLevel.scene}, panel ${backInLevel.panel}`);
  await page.tapButton("Resume");

  // Held upright: the hint covers the game, which waits and gets none of the taps.
  await page.setMetrics({ width: phone.height, height: phone.width, deviceScaleFactor: phone.deviceScaleFactor });
  await page.animationFrames(5);
  const uprightFrom = (await page.status()).frames;
  await page.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: 270, y: 600, id: 1 }] });
  await page.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await page.animationFrames(20);
  const upright = await page.status();
  check(upright.frames === uprightFrom && (await page.text("turn")) !== null,
    `held upright the hint shows and the game waits: frame ${uprightFrom} -> ${upright.frames}`);
  await page.setMetrics(phone);
  const turned = await page.waitFrames(3);
  check(turned.panel === "pause", `turned back the level is paused: panel ${turned.panel}`);
  await page.tapButton("Resume");

  const wide = await frameIntervals(page, 10);
  await page.setMetrics({ width: 915, height: 412, deviceScaleFactor: 1 });
  await page.waitFrames(10);
  const narrow = await frameIntervals(page, 10);
  await page.setMetrics(phone);
  const cores = process.env.WEB_TEST_CORES ? `cores ${process.env.WEB_TEST_CORES}` : `all ${os.cpus().length} cores`;
  for (const [size, f] of [["2400 x 1080", wide], ["915 x 412", narrow]]) {
    figure(`web: Level1 at ${size}: ${f.fps.toFixed(1)} frames a second, 95th-percentile gap ${f.p95.toFixed(1)} ms ` +
      `(worst ${f.worst.toFixed(1)}), ${f.cpuPerFrame.toFixed(1)} ms of the browser's CPU a frame, ${f.turnMs.toFixed(2)} ms ` +
      `a turn of the game's; requestAnimationFrame over 10 s of play, Chromium on ${cores}`);
  }

  const settings = await page.evaluate(storedSettings);
  check(settings !== null && /^CurrentLevel=1$/m.test(settings), `the browser's database holds CurrentLevel=1: ${JSON.stringify(settings)}`);
  const { data } = await page.send("Page.captureScreenshot", { format: "png" });
  await fs.writeFile(path.join(outDir, "phone.png"), Buffer.from(data, "base64"));
  figure(`web: screenshot ${path.join(outDir, "phone.png")}`);
  const worker = await page.evaluate(`Promise.race([navigator.serviceWorker.ready.then((r) => !!r.active),
    new Promise((done) => setTimeout(() => done(false), ${patience}))])`);
  check(worker, "the service worker keeps the game's files");
  const sound = page.console.filter((line) => /audio:/.test(line));
  check(sound.length === 0, `every sound and song loaded${sound.length ? ": " + sound.join("; ") : ""}`);
  return page;
}

async function smallScreen(browser, url) {
  const page = await browser.open(await browser.context(), url, { metrics: { width: 640, height: 360, deviceScaleFactor: 3 } });
  const home = await page.waitFor("the home screen", (s) => s.scene === "Home" && s.frames > 0);
  await everyBigEnough(page, home.buttons, "640 x 360, home screen");
  await page.tapButton("Options");
  await everyBigEnough(page, (await page.status()).buttons, "640 x 360, options");
  await page.tapButton("Erase");
  await everyBigEnough(page, (await page.status()).buttons, "640 x 360, the erase confirmation");
  await page.tapButton("Keep");
  await page.tapButton("Back");
  await page.tapButton("Play");
  await everyBigEnough(page, (await page.waitFrames(20)).buttons, "640 x 360, level select");
  await page.tapButton("Level1");
  const game = await page.waitFor("Level1", (s) => s.scene === "Game" && s.level === 1);
  const level = await page.waitFor("the curtain to part", (s) => s.frames >= game.frames + 150);
  await everyBigEnough(page, [...level.controls, ...level.buttons], "640 x 360, in a level");
  await page.tapButton("Pause");
  await everyBigEnough(page, (await page.status()).buttons.filter((b) => b.name !== "Pause"), "640 x 360, the pause panel");
  return page;
}

// Every percentage the loading bar shows, as it changes.
const watchLoadingBar = `window.loadingBarShowed = [];
  setInterval(() => {
    const shown = document.getElementById("percent");
    const seen = window.loadingBarShowed;
    if (shown && seen[seen.length - 1] !== shown.textContent) seen.push(shown.textContent);
  }, 5);`;

async function slowStart(browser, url) {
  const page = await browser.open(await browser.context(), url, { network: fast4g, cpu: 4, scripts: [watchLoadingBar] });
  await page.waitFor("the home screen", (s) => s.scene === "Home" && s.frames > 0);
  const bar = (await page.evaluate("window.loadingBarShowed")).map((text) => parseInt(text, 10));
  check(bar.some((p) => p > 0 && p < 100) && bar[bar.length - 1] === 100 && bar.every((p, i) => i === 0 || p >= bar[i - 1]),
    `on a slow network the loading bar rises to 100 %: ${bar.join(", ")}`);
  const stages = await page.evaluate(`performance.getEntriesByType("mark").map((m) => m.name + " " + m.startTime.toFixed(0)).join(", ")`);
  figure(`web: cold start on "Fast 4G" (1.01 MB/s, 165 ms) with the CPU slowed 4x: home screen ` +
    `${(await page.evaluate("Module.firstFrameMs")).toFixed(0)} ms after the page started loading (goal 3000; ${stages})`);
  return page;
}

// The URLs the service worker keeps, as the page sees its cache.
const cachedFiles = `caches.open("game-files").then((c) => c.keys()).then((keys) => keys.map((r) => r.url))`;

async function waitForCache(page, what, test) {
  const until = Date.now() + patience;
  for (let urls = await page.evaluate(cachedFiles); ; urls = await page.evaluate(cachedFiles)) {
    if (test(urls)) return urls;
    if (Date.now() > until) throw new Error(`waited in vain for ${what}; the cache holds ${urls.join(", ")}`);
    await sleep(50);
  }
}

// A new build that changed one file (the page itself) and the worker's list of hashes: the next
// visit's worker fetches that file alone, and the visit after, offline, has the new page.
async function updatedBuild(browser, buildDir) {
  const dir = await fs.mkdtemp(path.join(os.tmpdir(), "game-update-"));
  try {
    for (const name of await fs.readdir(buildDir)) {
      if ((await fs.stat(path.join(buildDir, name))).isFile()) await fs.copyFile(path.join(buildDir, name), path.join(dir, name));
    }
    const server = await serve(dir, 0);
    const asked = [];
    server.on("request", (request) => asked.push(new URL(request.url, "http://localhost").pathname));
    const url = `http://127.0.0.1:${server.address().port}/game.html`;
    const context = await browser.context();
    const first = await browser.open(context, url);
    await first.waitFor("the home screen", (s) => s.scene === "Home" && s.frames > 0);
    const kept = (await waitForCache(first, "the worker to keep every file", (urls) => urls.length >= 7)).length;
    await first.close();

    const marker = "a build made later";
    const page = (await fs.readFile(path.join(dir, "game.html"), "utf8")) + `<!-- ${marker} -->\n`;
    const hash = createHash("sha256").update(page).digest("hex").slice(0, 16);
    const workerFile = path.join(dir, "service-worker.js");
    const worker = (await fs.readFile(workerFile, "utf8")).replace(/"game\.html":"[0-9a-f]+"/, `"game.html":"${hash}"`);
    await fs.writeFile(path.join(dir, "game.html"), page);
    await fs.writeFile(workerFile, worker);
    for (const name of ["game.html", "service-worker.js"]) {
      for (const suffix of [".br", ".gz"]) await fs.rm(path.join(dir, name + suffix), { force: true });
    }

    asked.length = 0;
    const second = await browser.open(context, url);
    await second.waitFor("the home screen", (s) => s.scene === "Home" && s.frames > 0);
    const urls = await waitForCache(second, "the new build's page in the cache",
      (u) => u.some((x) => x.endsWith(`game.html?${hash}`)) && u.filter((x) => /game\.html\?/.test(x)).length === 1);
    const fetched = [...new Set(asked)].filter((name) => name !== "/service-worker.js");
    check(fetched.length === 1 && fetched[0] === "/game.html" && urls.length === kept,
      `after a new build that changed the page the worker fetched only it: ${fetched.join(", ")} (${urls.length} files kept)`);
    await second.close();

    server.close();
    server.closeAllConnections();
    const offline = await browser.open(context, url);
    await offline.waitFor("the home screen, offline", (s) => s.scene === "Home" && s.frames > 0);
    const fresh = await offline.evaluate(`Array.from(document.childNodes).some((n) => n.nodeType === Node.COMMENT_NODE && n.data.includes(${JSON.stringify(marker)}))`);
    check(fresh, "the visit after the new build, offline, has its page");
    return offline;
  } finally {
    await fs.rm(dir, { recursive: true, force: true });
  }
}

const withoutStorage = "Object.defineProperty(window, 'indexedDB', { value: undefined, configurable: true });";
const refusingStorage = "IDBFactory.prototype.open = function () { throw new DOMException('The user denied the storage', 'SecurityError'); };";
const withoutWasm = "delete window.WebAssembly;";
const withoutWebGl = `(() => {
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
    return /webgl/.test(type) ? null : getContext.call(this, type, ...rest);
  };
})();`;

async function storageBlocked(browser, url, script, what) {
  const page = await browser.open(await browser.context(), url, { scripts: [script] });
  await page.waitFor("the home screen", (s) => s.scene === "Home" && s.frames > 0);
  await page.tapButton("Play");  // the level select's first showing stores the first level
  const select = await page.waitFrames(10);
  const notice = await page.evaluate("document.getElementById('notice').textContent");
  check(select.unlocked === 1 && /^Progress will not be kept after this visit/.test(notice) && (await page.text("message")) === null,
    `${what}: the game runs, keeps the visit's progress (unlocked ${select.unlocked}) and says: "${notice}"`);
  return page;
}

async function noWasm(browser, url) {
  const page = await browser.open(await browser.context(), url, { scripts: [withoutWasm] });
  const until = Date.now() + patience;
  let said = null;
  while (said === null && Date.now() < until) {
    said = await page.text("message");
    await sleep(50);
  }
  await sleep(1000);  // nothing may overwrite it meanwhile
  const still = await page.text("message");
  const loading = await page.text("loading");
  check(said === "This browser cannot run the game: it has no WebAssembly." && still === said && loading === null,
    `without WebAssembly the page says one sentence and keeps it: "${still}"`);
  return page;
}

async function noWebGl(browser, url) {
  const page = await browser.open(await browser.context(), url, { scripts: [withoutWebGl] });
  await page.waitFor("the home screen", (s) => s.scene === "Home" && s.frames > 0);
  await page.waitFrames(5);
  // SDL draws into a 2D canvas then; the letterbox's lower middle is the title screen's ground.
  const drawn = await page.evaluate(`(() => {
    const c = Module.canvas, ctx = c.getContext("2d");
    const p = ctx.getImageData(Math.floor(c.width / 2), Math.floor(c.height * 0.75), 1, 1).data;
    return { buffer: [c.width, c.height], css: [c.clientWidth, c.clientHeight], alpha: p[3] };
  })()`);
  const notice = await page.evaluate("document.getElementById('notice').textContent");
  check(drawn.alpha === 255 && drawn.buffer[0] === drawn.css[0] && drawn.buffer[1] === drawn.css[1] && /no WebGL/.test(notice),
    `without WebGL the game is drawn over the whole canvas (${drawn.buffer.join(" x ")} for ${drawn.css.join(" x ")} CSS px) and the page says: "${notice}"`);
  return page;
}

async function offlineVisit(browser, context, url) {
  const page = await browser.open(context, url);
  const home = await page.waitFor("the home screen, offline", (s) => s.scene === "Home" && s.frames > 0);
  const stages = await page.evaluate(`performance.getEntriesByType("mark").map((m) => m.name + " " + m.startTime.toFixed(0)).join(", ")`);
  figure(`web: second visit with the server stopped: home screen ${(await page.evaluate("Module.firstFrameMs")).toFixed(0)} ms ` +
    `after the page started loading (warm; goal 400; ${stages}), ${page.bytes} bytes downloaded`);
  check(page.bytes === 0, `the second visit, offline, reached the home screen having downloaded ${page.bytes} bytes`);
  check(home.unlocked === 1, `the second visit keeps the first one's progress: unlocked ${home.unlocked}`);
  return page;
}

async function main() {
  await fs.mkdir(outDir, { recursive: true });
  const profile = path.join(outDir, "profile");
  await fs.rm(profile, { recursive: true, force: true });  // a cold start: no cache, no storage

  let browser;
  try {
    browser = await Browser.launch(profile, process.env.WEB_TEST_CORES);
  } catch (e) {
    if (!e.cannotStart) throw e;
    console.log(`web test: SKIPPED: Chromium cannot start here (${e.message})`);
    return 77;
  }
  const server = await serve(buildDir, 0);
  const url = `http://127.0.0.1:${server.address().port}/game.html`;
  // WEB_TEST_VISITS=slow,nowebgl plays only those (the phone's first visit comes before
  // the offline one).
  const only = process.env.WEB_TEST_VISITS ? process.env.WEB_TEST_VISITS.split(",") : null;
  const visits = [
    ["small", () => smallScreen(browser, url)],
    ["slow", () => slowStart(browser, url)],
    ["update", () => updatedBuild(browser, buildDir)],
    ["noidb", () => storageBlocked(browser, url, withoutStorage, "without IndexedDB")],
    ["refusingidb", () => storageBlocked(browser, url, refusingStorage, "with IndexedDB refusing to open")],
    ["nowasm", () => noWasm(browser, url)],
    ["nowebgl", () => noWebGl(browser, url)],
  ].filter(([name]) => !only || only.includes(name));
  let current = "phone";
  try {
    const context = await browser.context();
    // The first visit's page goes before the others come: its level would slow them down.
    const first = !only || only.includes("phone") || only.includes("offline");
    if (first) await (await phoneVisit(browser, context, url)).close();
    for (const [name, visit] of visits) {
      current = name;
      await (await visit()).close();
    }
    if (first && (!only || only.includes("offline"))) {
      current = "offline";
      server.close();
      server.closeAllConnections();
      await offlineVisit(browser, context, url);
    }
  } catch (e) {
    check(false, `${current}: ${e.message}`);
  } finally {
    server.close();
    server.closeAllConnections();
    browser.close();
  }
  for (const line of figures) console.log(line);
  for (const page of browser.pages) for (const line of page.console) if (/warn|error/i.test(line)) console.log(`page: ${line}`);
  let failed = 0;
  for (const [ok, what] of checks) {
    console.log(`${ok ? "ok" : "FAILED"}: ${what}`);
    if (!ok) failed++;
  }
  console.log(`web: ${checks.length - failed} passed, ${failed} failed`);
  return failed ? 1 : 0;
}

process.exit(await main());
