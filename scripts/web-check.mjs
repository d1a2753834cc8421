// Plays the browser build in Debian's Chromium, headless, through touch only, at a
// desktop's 1280x720 and a phone's 390x844 portrait: the loading bar, the start screen's
// dialogs and start button, a joystick drag that must move the cart, a hidden tab that
// must pause, then a whole bot game to the end panel whose summary is read from the page.
// Screenshots go to OUT_DIR. The last line is the median frame rate while shopping at
// 1280x720, "N fps". The page chooses the quality and render scale (low and half on a
// software renderer); --quality and --scale choose them instead, as the address would.
//   node scripts/web-check.mjs BUILD_DIR OUT_DIR [--quality low|high] [--scale 0.25..1]
// playwright-core is looked for in $WEB_CHECK_MODULES (scripts/web-test.sh installs it).
import fs from "node:fs";
import path from "node:path";
import { launchChromium, median, sleep } from "./web-browser.mjs";
import { serve } from "./web-serve.mjs";

const [buildDir, outDir, ...rest] = process.argv.slice(2);
const drawingQuery = new URLSearchParams();
for (let i = 0; i < rest.length; i += 2) {
  const name = rest[i].replace(/^--/, "");
  if (!["quality", "scale"].includes(name) || rest[i + 1] === undefined) {
    console.error(`web-check.mjs: unknown or incomplete option ${rest[i]}`);
    process.exit(2);
  }
  drawingQuery.set(name, rest[i + 1]);
}
if (!buildDir || !outDir) {
  console.error("usage: web-check.mjs BUILD_DIR OUT_DIR [--quality low|high] [--scale S]");
  process.exit(2);
}
// The page's address with the drawing options given here.
function address(base, query) {
  const all = [query, drawingQuery.toString()].filter(Boolean).join("&");
  return all ? `${base}?${all}` : base;
}
fs.mkdirSync(outDir, { recursive: true });

const failures = [];
function check(ok, what) {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (!ok) failures.push(what);
}

const status = (page) => page.evaluate(() => window.supermarket.status());
const elements = (page) =>
  page.evaluate(() => JSON.parse(window.supermarket.module.UTF8ToString(window.supermarket.module._WebElements())));
// The game's pixels per CSS pixel, to aim touches at what it reports.
const pixelRatio = (page) =>
  page.evaluate(() => document.getElementById("canvas").width / document.getElementById("canvas").clientWidth);

// Touches through the DevTools protocol, as a phone's fingers arrive: SDL sees them as
// fingers, each with its own id.
class Fingers {
  constructor(cdp, ratio) {
    this.cdp = cdp;
    this.ratio = ratio;
    this.down = new Map();
  }
  async send(type) {
    const touchPoints = [...this.down.entries()].map(([id, p]) => ({ id, x: p.x, y: p.y }));
    await this.cdp.send("Input.dispatchTouchEvent", { type, touchPoints });
  }
  async press(id, x, y) {
    this.down.set(id, { x: x / this.ratio, y: y / this.ratio });
    await this.send("touchStart");
  }
  async move(id, x, y) {
    this.down.set(id, { x: x / this.ratio, y: y / this.ratio });
    await this.send("touchMove");
  }
  async lift(id) {
    this.down.delete(id);
    await this.send(this.down.size ? "touchEnd" : "touchEnd");
  }
  async tap(id, x, y) {
    await this.press(id, x, y);
    await sleep(60);
    await this.lift(id);
  }
}

async function waitFor(page, what, predicate, timeoutMs) {
  const until = Date.now() + timeoutMs;
  while (Date.now() < until) {
    const s = await status(page).catch(() => ({}));
    if (predicate(s)) return s;
    await sleep(200);
  }
  throw new Error(`timed out waiting for ${what}`);
}

async function openPage(browser, url, view) {
  const context = await browser.newContext({
    viewport: { width: view.width, height: view.height },
    deviceScaleFactor: view.scale,
    hasTouch: true,
    isMobile: view.mobile,
  });
  const page = await context.newPage();
  page.on("pageerror", (e) => failures.push(`${view.name}: page error ${e.message}`));
  const cdp = await context.newCDPSession(page);
  return { context, page, cdp };
}

// By hand: loading, dialogs, start, a two-finger joystick drag, a hidden tab.
async function playByHand(browser, base, view) {
  const { context, page, cdp } = await openPage(browser, base, view);
  const shot = (name) => page.screenshot({ path: path.join(outDir, `${view.name}-${name}.png`) });
  // A slow line, so that the loading bar is there to be seen.
  await cdp.send("Network.enable");
  await cdp.send("Network.emulateNetworkConditions", {
    offline: false, latency: 20, downloadThroughput: 1_000_000, uploadThroughput: 1_000_000 });
  await page.goto(address(base, ""));
  await sleep(1500);
  const barShown = await page.evaluate(() => getComputedStyle(document.getElementById("loading")).display !== "none");
  await shot("page-loading");
  check(barShown, `${view.name}: the loading bar shows while the files arrive`);
  await cdp.send("Network.emulateNetworkConditions", { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  await page.waitForFunction(() => window.supermarket && window.supermarket.module && window.supermarket.module._WebStatus,
                             null, { timeout: 120_000 });
  await waitFor(page, "the start screen", (s) => s.state === "GameStart" && s.frames > 20, 60_000);
  await sleep(500);
  await shot("start");
  const fingers = new Fingers(cdp, await pixelRatio(page));

  // Tap whatever dialog is up, then the start button, until the game runs.
  const until = Date.now() + 60_000;
  let taps = 0;
  for (;;) {
    const s = await status(page);
    if (s.state === "GamePlaying") break;
    if (Date.now() > until) throw new Error(`${view.name}: the game did not start after ${taps} taps`);
    const shown = (await elements(page)).filter((e) => e.kind === "button" && e.name !== "SettingGear" && e.name !== "InfoButton");
    const dialog = shown.filter((e) => e.name !== "ButtonStart");
    const target = dialog.length ? dialog[taps % dialog.length] : shown.find((e) => e.name === "ButtonStart");
    if (target) {
      await fingers.tap(1, target.x, target.y);
      taps++;
    }
    await sleep(400);
  }
  check(true, `${view.name}: the dialogs and the start button answer taps (${taps} taps)`);
  await sleep(1500);

  // Steer with one finger while a second one taps the screen: both are tracked apart.
  const stick = (await elements(page)).find((e) => e.kind === "joystick");
  check(Boolean(stick), `${view.name}: the joystick is on screen`);
  if (stick) {
    const before = await status(page);
    const reach = 90 * fingers.ratio;
    await fingers.press(0, stick.x, stick.y);
    for (let i = 1; i <= 8; i++) {
      await fingers.move(0, stick.x, stick.y - (reach * i) / 8);
      await sleep(30);
    }
    await fingers.press(2, stick.x + 400 * fingers.ratio, stick.y - 200 * fingers.ratio);
    for (let i = 0; i < 20; i++) {
      await fingers.move(0, stick.x + (i % 2), stick.y - reach);
      await sleep(100);
    }
    await fingers.lift(2);
    await shot("shopping");
    await fingers.lift(0);
    await sleep(300);
    const after = await status(page);
    const moved = Math.hypot(after.player[0] - before.player[0], after.player[2] - before.player[2]);
    check(moved > 1, `${view.name}: a touch drag on the joystick moved the cart ${moved.toFixed(2)} units`);
  }

  // A hidden tab pauses the game; its return leaves it paused, without a leap.
  await page.evaluate(() => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => true });
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => "hidden" });
    document.dispatchEvent(new Event("visibilitychange"));
  });
  await sleep(500);
  await page.evaluate(() => {
    delete document.hidden;
    delete document.visibilityState;
    document.dispatchEvent(new Event("visibilitychange"));
  });
  const paused = await waitFor(page, "the pause panel", (s) => s.paused, 5_000).catch(() => ({}));
  check(paused.paused === true, `${view.name}: hiding the tab opens the pause panel`);
  await shot("paused");
  await context.close();
}

// The bot plays a whole game; the frame rate is counted while it shops.
async function playByBot(browser, base, view) {
  const { context, page } = await openPage(browser, base, view);
  const shot = (name) => page.screenshot({ path: path.join(outDir, `${view.name}-${name}.png`) });
  await page.goto(address(base, "autoplay&seed=1"));
  await page.waitForFunction(() => window.supermarket && window.supermarket.module && window.supermarket.module._WebStatus,
                             null, { timeout: 120_000 });
  const fps = [];
  let shopShot = false, loadShot = 0, endShot = 0, seen = 0, canvasShare = 0;
  // A loaded machine plays slowly (a frame longer than 0.1 s counts as 0.1 s of game):
  // only a game that stops moving, or takes all of 15 minutes, fails.
  const until = Date.now() + 900_000;
  let lastFrames = -1, movedAt = Date.now();
  while (!(await page.evaluate(() => window.supermarket.finished))) {
    const s = await status(page).catch(() => ({}));
    if (s.frames !== lastFrames) {
      lastFrames = s.frames;
      movedAt = Date.now();
    }
    if (Date.now() > until || Date.now() - movedAt > 60_000)
      throw new Error(`${view.name}: the bot game did not end (state ${s.state}, frame ${s.frames})`);
    const samples = await page.evaluate(() => window.supermarket.fps.length);
    if (s.state === "GamePlaying" && s.frames > 120) {
      fps.push(...(await page.evaluate((from) => window.supermarket.fps.slice(from), seen)));
      if (!shopShot && fps.length >= 5) {
        await shot("bot-shopping");
        // The canvas holds the render scale's share of the screen's pixels (it is gone once
        // the game ends).
        canvasShare = await page.evaluate(() => {
          const c = document.getElementById("canvas");
          return c.width / (c.clientWidth * devicePixelRatio);
        });
        shopShot = true;
      }
    }
    seen = samples;
    if (s.state === "GameTransport" && ++loadShot === 12) await shot("loading");
    // The bot leaves a few seconds after the end panel, and the picture goes with it.
    if (s.state === "GameEnd" && ++endShot === 8) await shot("end");
    await sleep(250);
  }
  check(endShot >= 8, `${view.name}: the end panel was on screen long enough to be seen`);
  const summary = await page.evaluate(() => window.supermarket.summary);
  check(summary && summary.exit === "autoplay-finished" && (summary.panelsAtExit || []).includes("End"),
        `${view.name}: the bot game reached the end panel (exit ${summary && summary.exit}, ` +
        `score ${summary && summary.score}, stateHash ${summary && summary.stateHash})`);
  const drawing = await page.evaluate(() => window.supermarket.drawing);
  const render = (summary && summary.render) || {};
  check(Math.abs(canvasShare - drawing.scale) < 0.01 && render.renderScale === drawing.scale,
        `${view.name}: the canvas and the summary have the page's render scale ${drawing.scale} ` +
        `(canvas ${canvasShare.toFixed(3)}, summary ${render.renderScale})`);
  console.log(`     ${view.name}: drawn by ${drawing.renderer}, quality ${drawing.quality}, render scale ` +
              `${render.renderScale}, ${render.multisamples}x multisampling, shadows ${render.shadows}`);
  await context.close();
  return { fps, drawing };
}

const views = [
  { name: "desktop", width: 1280, height: 720, scale: 1, mobile: false },
  { name: "phone", width: 390, height: 844, scale: 2, mobile: true },
];
const server = await serve(buildDir, 0);
const base = `http://127.0.0.1:${server.address().port}/`;
const browser = await launchChromium();
let shoppingFps = [], shoppingDrawing = {};
try {
  const probe = await browser.newPage();
  const gl = await probe.evaluate(() => {
    const c = document.createElement("canvas").getContext("webgl2");
    return c ? c.getParameter(c.VERSION) : null;
  });
  await probe.close();
  check(Boolean(gl), `WebGL 2 in headless Chromium: ${gl}`);
  // Where WebGL 2 is missing the page says so instead of starting.
  const bare = await browser.newPage();
  await bare.addInitScript(() => {
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return kind === "webgl2" ? null : getContext.call(this, kind, ...rest);
    };
  });
  await bare.goto(base);
  await sleep(500);
  const said = await bare.evaluate(() => {
    const m = document.getElementById("message");
    return getComputedStyle(m).display !== "none" && m.textContent.includes("WebGL 2") && !window.createSupermarket;
  });
  check(said, "without WebGL 2 the page says so and does not start the game");
  await bare.close();
  for (const view of views) {
    await playByHand(browser, base, view);
    const { fps, drawing } = await playByBot(browser, base, view);
    if (view.name === "desktop") (shoppingFps = fps), (shoppingDrawing = drawing);
  }
} catch (e) {
  failures.push(String(e && e.stack ? e.stack : e));
} finally {
  await browser.close();
  server.close();
}
console.log(`screenshots in ${outDir}`);
if (failures.length) {
  console.error(`web check failed:\n  ${failures.join("\n  ")}`);
  process.exit(1);
}
console.log(`shopping at 1280x720 (quality ${shoppingDrawing.quality}, render scale ${shoppingDrawing.scale}): ` +
            `${shoppingFps.length} one-second samples, lowest ${Math.min(...shoppingFps).toFixed(1)}`);
console.log(`${median(shoppingFps).toFixed(1)} fps`);
