// The browser build on a phone: headless Chromium loads the page from a local server as a
// 2400 x 1080 phone held in landscape (1200 x 540 CSS pixels at 2x) with a touch screen, taps
// PLAY and Level1 on the home screen, holds "right", taps "jump" and checks, from the page's
// own `Module.gameStatus`, that the on-screen controls show from the first touch on, that the
// player moved and jumped, that a hidden page stands still,
// and that the progress the level select stored reached the browser's database. Prints the start-up time, the download size
// and what a frame costs; saves a screenshot.
//
//   node tests/web/phone_test.mjs BUILD_DIR OUT_DIR
//
// BUILD_DIR holds game.html and its files; OUT_DIR gets phone.png and the browser profile.
// Exit status 0: passed; 1: failed; 77: skipped, when Chromium cannot start here.
import { spawn } from "node:child_process";
import { promises as fs } from "node:fs";
import path from "node:path";
import zlib from "node:zlib";
import { serve } from "../../scripts/web-serve.mjs";

const [buildDir, outDir] = process.argv.slice(2);
if (!buildDir || !outDir) {
  console.error("usage: node tests/web/phone_test.mjs BUILD_DIR OUT_DIR");
  process.exit(2);
}
const phone = { width: 1200, height: 540, deviceScaleFactor: 2 };
const canvasSize = { width: 1280, height: 720 };  // the game's canvas, letterboxed into the page
// Only a hang guard: each step normally takes a fraction of it.
const patience = 60_000;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// ---- Chromium over its debugging pipe (messages are JSON ended by a NUL byte) ----
class Browser {
  static async launch(profile) {
    const binary = process.env.CHROMIUM || "chromium";
    const args = [
      "--headless=new", "--remote-debugging-pipe", `--user-data-dir=${profile}`,
      "--no-first-run", "--no-default-browser-check", "--disable-extensions", "--mute-audio",
      "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--autoplay-policy=no-user-gesture-required",
      ...(process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : []),
      "about:blank",
    ];
    const child = spawn(binary, args, { stdio: ["ignore", "ignore", "pipe", "pipe", "pipe"] });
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

  close() {
    this.child.kill("SIGKILL");
  }
}

// ---- the page ----
class Page {
  constructor(browser, sessionId) {
    this.browser = browser;
    this.sessionId = sessionId;
    this.console = [];
    browser.listeners.push((m) => {
      if (m.sessionId !== sessionId) return;
      if (m.method === "Runtime.consoleAPICalled") {
        this.console.push(m.params.args.map((a) => a.value ?? a.description).join(" "));
      } else if (m.method === "Runtime.exceptionThrown") {
        this.console.push("exception: " + m.params.exceptionDetails.exception?.description);
      }
    });
  }

  send(method, params) {
    return this.browser.send(method, params, this.sessionId);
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

  // Where a point of the game's canvas is on the page: the game keeps its aspect inside the
  // canvas element, centred.
  async pagePoint([x, y]) {
    if (!this.box) {
      const r = await this.evaluate("(() => { const r = Module.canvas.getBoundingClientRect(); return [r.x, r.y, r.width, r.height]; })()");
      const scale = Math.min(r[2] / canvasSize.width, r[3] / canvasSize.height);
      this.box = { scale, x: r[0] + (r[2] - canvasSize.width * scale) / 2, y: r[1] + (r[3] - canvasSize.height * scale) / 2 };
    }
    return { x: this.box.x + x * this.box.scale, y: this.box.y + y * this.box.scale };
  }

  // Fingers on the screen: `fingers` maps an id to a canvas point; every call says which are down.
  async touch(type, fingers) {
    const touchPoints = [];
    for (const [id, point] of Object.entries(fingers)) touchPoints.push({ ...(await this.pagePoint(point)), id: Number(id) });
    await this.send("Input.dispatchTouchEvent", { type, touchPoints });
  }

  async tap(point) {
    await this.touch("touchStart", { 1: point });
    await this.waitFrames(3);
    await this.touch("touchEnd", {});
  }
}

const centre = (rect) => [rect[0] + rect[2] / 2, rect[1] + rect[3] / 2];

async function downloadBytes(dir) {
  let raw = 0, compressed = 0;
  for (const name of await fs.readdir(dir)) {
    if (!/^game\.(html|js|wasm|data)$/.test(name)) continue;
    const bytes = await fs.readFile(path.join(dir, name));
    raw += bytes.length;
    compressed += zlib.gzipSync(bytes, { level: 9 }).length;
  }
  return { raw, compressed };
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

async function main() {
  await fs.mkdir(outDir, { recursive: true });
  const profile = path.join(outDir, "profile");
  await fs.rm(profile, { recursive: true, force: true });  // a cold start: no cache, no storage

  let browser;
  try {
    browser = await Browser.launch(profile);
  } catch (e) {
    if (!e.cannotStart) throw e;
    console.log(`web test: SKIPPED: Chromium cannot start here (${e.message})`);
    return 77;
  }
  const server = await serve(buildDir, 0);
  let page;
  try {
    const { targetId } = await browser.send("Target.createTarget", { url: "about:blank" });
    const { sessionId } = await browser.send("Target.attachToTarget", { targetId, flatten: true });
    page = new Page(browser, sessionId);
    await page.send("Runtime.enable");
    await page.send("Page.enable");
    await page.send("Emulation.setDeviceMetricsOverride", {
      ...phone, mobile: true, screenOrientation: { type: "landscapePrimary", angle: 90 },
    });
    await page.send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });
    await page.send("Page.navigate", { url: `http://127.0.0.1:${server.address().port}/game.html` });

    const home = await page.waitFor("the home screen", (s) => s.scene === "Home" && s.frames > 0);
    const startMs = await page.evaluate("Module.firstFrameMs");
    const webgl = await page.evaluate("!!document.createElement('canvas').getContext('webgl')");

    await page.tap([640, 364]);  // PLAY
    await page.waitFrames(20);   // the level select slides in
    await page.tap([384, 152]);  // Level1
    const game = await page.waitFor("Level1", (s) => s.scene === "Game" && s.level === 1 && Array.isArray(s.player));
    await page.waitFor("the curtain to part", (s) => s.frames >= game.frames + 150);

    const controls = (await page.status()).controls;
    const right = controls.find((c) => c.feeds.Horizontal === 1);
    const jump = controls.find((c) => "Jump" in c.feeds);
    if (!right || !jump) throw new Error(`no "right" or "jump" control among ${JSON.stringify(controls)}`);

    const before = await page.status();  // two taps on menus later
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
    const after = await page.waitFrames(30);

    // A page sent to the background stops the game; back in front it goes on.
    const animationFrames = (n) => page.evaluate(`new Promise((done) => {
      let left = ${n};
      const next = () => (--left > 0 ? requestAnimationFrame(next) : done());
      requestAnimationFrame(next);
    })`);
    const setHidden = (hidden) => page.evaluate(`Object.defineProperty(document, "hidden", { configurable: true, get: () => ${hidden} });
      document.dispatchEvent(new Event("visibilitychange"))`);
    await setHidden(true);
    await animationFrames(3);
    const hiddenFrom = (await page.status()).frames;
    await animationFrames(20);
    const hiddenTo = (await page.status()).frames;
    await setHidden(false);
    await page.waitFrames(5);

    await page.send("Page.captureScreenshot", { format: "png" }).then(({ data }) =>
      fs.writeFile(path.join(outDir, "phone.png"), Buffer.from(data, "base64")));

    const settings = await page.evaluate(storedSettings);
    const size = await downloadBytes(buildDir);
    const checks = [
      [!home.controlsShown && before.controlsShown, `the controls show from the first touch: ${home.controlsShown} -> ${before.controlsShown}`],
      [after.player[0] > before.player[0] + 1, `the player moved right: x ${before.player[0]} -> ${after.player[0]}`],
      [highest > running.player[1] + 0.5, `the player jumped: y ${running.player[1]} -> highest ${highest}`],
      [hiddenTo === hiddenFrom, `the hidden page stood still: frame ${hiddenFrom} -> ${hiddenTo} over 20 animation frames`],
      [after.state === "alive" && after.hearts === 3, `the player is alive with 3 hearts: ${after.state}, ${after.hearts}`],
      [settings !== null && /^CurrentLevel=1$/m.test(settings), `the browser's database holds CurrentLevel=1: ${JSON.stringify(settings)}`],
    ];
    console.log(`web: home screen ${startMs.toFixed(0)} ms after the page started loading (cold, ${webgl ? "WebGL" : "no WebGL"})`);
    console.log(`web: download ${(size.compressed / 1e6).toFixed(2)} MB compressed (gzip -9), ${(size.raw / 1e6).toFixed(2)} MB as served`);
    console.log(`web: Level1 frame ${after.frameMs.toFixed(2)} ms of script (${after.turnMs.toFixed(2)} ms a turn with drawing), over the last 60 turns, ${after.enemies ?? "no"} enemies in play`);
    console.log(`web: screenshot ${path.join(outDir, "phone.png")}`);
    for (const line of page.console) if (/warn|error/i.test(line)) console.log(`page: ${line}`);
    let failed = 0;
    for (const [ok, what] of checks) {
      console.log(`${ok ? "ok" : "FAILED"}: ${what}`);
      if (!ok) failed++;
    }
    console.log(`web: ${checks.length - failed} passed, ${failed} failed`);
    return failed ? 1 : 0;
  } catch (e) {
    console.log(`FAILED: ${e.message}`);
    if (page) for (const line of page.console.slice(-20)) console.log(`page: ${line}`);
    return 1;
  } finally {
    server.close();
    browser.close();
  }
}

process.exit(await main());
