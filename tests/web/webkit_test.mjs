// The browser build in WebKit (Debian's WebKitGTK, driven through its WebDriver,
// WebKitWebDriver, with its MiniBrowser on an X display such as Xvfb's): the page starts, the
// sound runs after the first tap, taps work the menus and the controls (the player runs), and
// the progress is still there after the page is loaded again. Touch is used where WebKit's
// driver offers it, the mouse (one more finger to the game) where it does not; the output says
// which.
//
//   xvfb-run -a node tests/web/webkit_test.mjs BUILD_DIR
//
// Exit status 0: passed; 1: failed; 77: skipped, when WebKit cannot start here (no driver, no
// display, no browser).
import { spawn } from "node:child_process";
import net from "node:net";
import { serve } from "../../scripts/web-serve.mjs";

const [buildDir] = process.argv.slice(2);
if (!buildDir) {
  console.error("usage: node tests/web/webkit_test.mjs BUILD_DIR");
  process.exit(2);
}
const browserBinary = process.env.WEBKIT_BROWSER || "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser";
const canvasSize = { width: 1280, height: 720 };
const patience = 60_000;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer().once("error", reject);
    probe.listen(0, "127.0.0.1", () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

class Skip extends Error {}

class WebDriver {
  static async start() {
    if (!process.env.DISPLAY && !process.env.WAYLAND_DISPLAY) throw new Skip("no display (run it under xvfb-run)");
    const port = await freePort();
    const child = spawn(process.env.WEBKIT_DRIVER || "WebKitWebDriver", [`--port=${port}`], { stdio: ["ignore", "ignore", "pipe"] });
    let stderr = "";
    child.stderr.on("data", (d) => { stderr = (stderr + d).slice(-2000); });
    const failed = await Promise.race([
      new Promise((resolve) => child.once("error", (e) => resolve(`WebKitWebDriver: ${e.message}`))),
      new Promise((resolve) => child.once("exit", (code) => resolve(`WebKitWebDriver exited with ${code}: ${stderr.trim()}`))),
      (async () => {
        for (const until = Date.now() + 10_000; Date.now() < until; await sleep(100)) {
          try {
            await fetch(`http://127.0.0.1:${port}/status`);
            return null;
          } catch {}
        }
        return "WebKitWebDriver does not answer";
      })(),
    ]);
    if (failed) {
      child.kill("SIGKILL");
      throw new Skip(failed);
    }
    const driver = new WebDriver(child, port);
    const session = await driver.call("POST", "/session", {
      capabilities: { alwaysMatch: { "webkitgtk:browserOptions": { binary: browserBinary, args: ["--automation"] } } },
    }).catch((e) => {
      child.kill("SIGKILL");
      throw new Skip(`no browser session: ${e.message}`);
    });
    driver.session = session.sessionId;
    return driver;
  }

  constructor(child, port) {
    this.child = child;
    this.base = `http://127.0.0.1:${port}`;
  }

  async call(method, path, body) {
    const response = await fetch(this.base + path, {
      method, headers: { "Content-Type": "application/json" }, body: body === undefined ? undefined : JSON.stringify(body),
    });
    const answer = await response.json();
    if (answer.value && answer.value.error) throw new Error(`${path}: ${answer.value.error}: ${answer.value.message}`);
    return answer.value;
  }

  to(path, body, method = "POST") {
    return this.call(method, `/session/${this.session}${path}`, body);
  }

  run(script) {
    return this.to("/execute/async", { script: `const done = arguments[0]; Promise.resolve((() => ${script})()).then(done, (e) => done({ failed: String(e) }));`, args: [] });
  }

  async close() {
    if (this.session) await this.to("", undefined, "DELETE").catch(() => {});
    this.child.kill("SIGKILL");
  }
}

async function main() {
  let driver;
  try {
    driver = await WebDriver.start();
  } catch (e) {
    if (!(e instanceof Skip)) throw e;
    console.log(`webkit test: SKIPPED: WebKit cannot start here (${e.message})`);
    return 77;
  }
  const server = await serve(buildDir, 0);
  const checks = [];
  const check = (ok, what) => checks.push([!!ok, what]);
  try {
    await driver.to("/window/rect", { width: 1200, height: 600 });
    await driver.to("/url", { url: `http://127.0.0.1:${server.address().port}/game.html` });
    const status = () => driver.run("typeof Module === 'object' && Module.gameStatus ? Module.gameStatus : null");
    const waitFor = async (what, test) => {
      for (const until = Date.now() + patience; ; await sleep(50)) {
        const s = await status();
        if (s && test(s)) return s;
        if (Date.now() > until) throw new Error(`waited in vain for ${what}; the page says ${JSON.stringify(s)}`);
      }
    };
    const waitFrames = async (n) => {
      const from = (await status()).frames;
      return waitFor(`${n} frames`, (s) => s.frames >= from + n);
    };
    const box = await driver.run(`(() => { const r = Module.canvas.getBoundingClientRect(); return [r.x, r.y, r.width, r.height]; })()`);
    const onPage = ([x, y]) => {
      const scale = Math.min(box[2] / canvasSize.width, box[3] / canvasSize.height);
      return [Math.round(box[0] + (box[2] - canvasSize.width * scale) / 2 + x * scale),
        Math.round(box[1] + (box[3] - canvasSize.height * scale) / 2 + y * scale)];
    };
    // A finger (or, where the driver has none, the mouse) put down at a canvas point, held, lifted.
    let pointerType = "touch";
    const press = async (point, holdMs) => {
      const [x, y] = onPage(point);
      const actions = (type) => ({ actions: [{ type: "pointer", id: "finger", parameters: { pointerType: type }, actions: [
        { type: "pointerMove", x, y, origin: "viewport" }, { type: "pointerDown", button: 0 },
        { type: "pause", duration: holdMs }, { type: "pointerUp", button: 0 }] }] });
      try {
        await driver.to("/actions", actions(pointerType));
      } catch (e) {
        if (pointerType !== "touch") throw e;
        pointerType = "mouse";
        await driver.to("/actions", actions(pointerType));
      }
    };
    const centre = (r) => [r[0] + r[2] / 2, r[1] + r[3] / 2];
    const tapButton = async (name) => {
      const button = (await status()).buttons.find((b) => b.name === name);
      if (!button) throw new Error(`no button "${name}" on the screen`);
      await press(centre(button.rect), 100);
      await waitFrames(3);
    };
    const sound = "Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'";

    await waitFor("the home screen", (s) => s.scene === "Home" && s.frames > 0);
    const before = await driver.run(sound);
    await tapButton("Play");
    await sleep(200);
    const after = await driver.run(sound);
    check(after === "running", `the sound runs after the first tap: ${before} -> ${after}`);
    await waitFrames(20);
    await tapButton("Level1");
    const game = await waitFor("Level1", (s) => s.scene === "Game" && s.level === 1 && Array.isArray(s.player));
    const start = await waitFor("the curtain to part", (s) => s.frames >= game.frames + 150);
    const right = start.controls.find((c) => c.feeds.Horizontal === 1);
    await press(centre(right.rect), 1500);
    const moved = await waitFrames(10);
    check(moved.player[0] > start.player[0] + 1, `held, the "right" control runs the player: x ${start.player[0]} -> ${moved.player[0]}`);

    await driver.to("/refresh", {});
    const again = await waitFor("the home screen again", (s) => s.scene === "Home" && s.frames > 0);
    check(again.unlocked === 1, `loaded again, the page keeps the progress: unlocked ${again.unlocked}`);
    console.log(`webkit: ${await driver.run("navigator.userAgent")}; taps by ${pointerType}`);
  } catch (e) {
    check(false, e.message);
  } finally {
    server.close();
    await driver.close();
  }
  let failed = 0;
  for (const [ok, what] of checks) {
    console.log(`${ok ? "ok" : "FAILED"}: ${what}`);
    if (!ok) failed++;
  }
  console.log(`webkit: ${checks.length - failed} passed, ${failed} failed`);
  return failed ? 1 : 0;
}

process.exit(await main());
