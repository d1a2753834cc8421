// The short form of the browser check, for measuring: loads the page in headless Chromium
// with the bot playing, and samples the page's frame counter while it shops. Prints the
// median frames per second, the game's own work per frame (its Step) and the page's
// render scale; with --trace FILE also writes Chromium's trace of the sampled seconds.
//   node scripts/web-fps.mjs BUILD_DIR [--quality low|high] [--seconds N] [--width W]
//        [--height H] [--ratio R] [--query "a=1&b=2"] [--context '{"antialias":false}']
//        [--trace FILE] [--shot FILE.png]
// --context merges into the attributes of the game's WebGL context (for A/B runs of
// attributes the game does not choose itself). Two experiments, by environment:
// WEB_FPS_CENSUS=1 prints the WebGL calls per frame and the draws by size;
// WEB_FPS_DROP_DRAWS=N skips every draw of N or more triangles (per instance), to see what
// the rest costs.
import fs from "node:fs";
import { launchChromium, median, sleep } from "./web-browser.mjs";
import { serve } from "./web-serve.mjs";

const argv = process.argv.slice(2);
const buildDir = argv.shift();
const opt = { quality: "", seconds: "10", width: "1280", height: "720", ratio: "1", query: "", context: "", trace: "", shot: "" };
while (argv.length) {
  const name = argv.shift().replace(/^--/, "");
  if (!(name in opt) || !argv.length) {
    console.error(`web-fps.mjs: unknown or incomplete option --${name}`);
    process.exit(2);
  }
  opt[name] = argv.shift();
}
if (!buildDir) {
  console.error("usage: web-fps.mjs BUILD_DIR [--quality low|high] [--seconds N] ...");
  process.exit(2);
}

// CPU time of each of Chromium's processes (ours are all below this node process), by
// kind: the GPU process does the software rendering, so wall-clock figures on a loaded
// machine mean less than its CPU milliseconds per frame.
function cpuByKind() {
  const procs = new Map();
  for (const pid of fs.readdirSync("/proc").filter((d) => /^\d+$/.test(d))) {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, "utf8");
      const f = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      const cmd = fs.readFileSync(`/proc/${pid}/cmdline`, "utf8");
      procs.set(Number(pid), { ppid: Number(f[1]), ticks: Number(f[11]) + Number(f[12]), cmd });
    } catch {}
  }
  const mine = new Set([process.pid]);
  for (let grew = true; grew; ) {
    grew = false;
    for (const [pid, p] of procs) if (!mine.has(pid) && mine.has(p.ppid)) mine.add(pid), (grew = true);
  }
  const out = {};
  for (const pid of mine) {
    const p = procs.get(pid);
    if (!p || pid === process.pid) continue;
    const kind = (/--type=([a-z-]+)/.exec(p.cmd) || [null, /chrom/.test(p.cmd) ? "browser" : "other"])[1];
    out[kind] = (out[kind] || 0) + p.ticks;
  }
  return out;
}

const server = await serve(buildDir, 0);
const base = `http://127.0.0.1:${server.address().port}/`;
const browser = await launchChromium();
let code = 0;
try {
  const context = await browser.newContext({
    viewport: { width: Number(opt.width), height: Number(opt.height) },
    deviceScaleFactor: Number(opt.ratio),
  });
  const page = await context.newPage();
  page.on("pageerror", (e) => console.error(`page error: ${e.message}`));
  if (process.env.WEB_FPS_DROP_DRAWS) {
    // Experiment only: draws whose triangle count is at least this many are skipped.
    await page.addInitScript((least) => {
      for (const name of ["drawElements", "drawArrays", "drawElementsInstanced", "drawArraysInstanced"]) {
        const original = WebGL2RenderingContext.prototype[name];
        WebGL2RenderingContext.prototype[name] = function (mode, a, b, ...rest) {
          const count = name.startsWith("drawElements") ? a : b;
          if (count / 3 >= least) return;
          return original.call(this, mode, a, b, ...rest);
        };
      }
    }, Number(process.env.WEB_FPS_DROP_DRAWS));
  }
  if (process.env.WEB_FPS_CENSUS) {
    // Experiment only: draws per frame by size, and the state calls between them.
    await page.addInitScript(() => {
      const census = (window.drawCensus = { frames: 0, calls: {}, tris: {} });
      const bucket = (n) => (n < 10 ? "<10" : n < 100 ? "<100" : n < 1000 ? "<1k" : n < 10000 ? "<10k" : ">=10k");
      const proto = WebGL2RenderingContext.prototype;
      for (const name of Object.getOwnPropertyNames(proto)) {
        const d = Object.getOwnPropertyDescriptor(proto, name);
        if (typeof d.value !== "function" || name === "getExtension") continue;
        const original = d.value;
        proto[name] = function (...args) {
          census.calls[name] = (census.calls[name] || 0) + 1;
          if (name.startsWith("draw")) {
            const count = name.startsWith("drawElements") ? args[1] : args[2];
            const b = bucket(count / 3);
            census.tris[b] = (census.tris[b] || [0, 0]);
            census.tris[b][0]++;
            census.tris[b][1] += count / 3;
          }
          return original.apply(this, args);
        };
      }
      const raf = window.requestAnimationFrame;
      window.requestAnimationFrame = (f) => raf((t) => { census.frames++; f(t); });
    });
  }
  if (opt.context) {
    await page.addInitScript((extra) => {
      const getContext = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, attributes, ...rest) {
        if (this.id === "canvas" && /webgl/.test(kind)) attributes = { ...(attributes || {}), ...extra };
        return getContext.call(this, kind, attributes, ...rest);
      };
    }, JSON.parse(opt.context));
  }
  let query = "autoplay&seed=1";
  if (opt.quality) query += `&quality=${opt.quality}`;
  if (opt.query) query += `&${opt.query}`;
  await page.goto(`${base}?${query}`);
  await page.waitForFunction(() => window.supermarket && window.supermarket.module && window.supermarket.module._WebStatus,
                             null, { timeout: 120_000 });
  const status = () => page.evaluate(() => window.supermarket.status());
  const until = Date.now() + 180_000;
  for (;;) {
    const s = await status().catch(() => ({}));
    if (s.state === "GamePlaying" && s.frames > 120) break;
    if (Date.now() > until) throw new Error(`the bot did not start shopping (state ${s.state})`);
    await sleep(200);
  }
  const from = await page.evaluate(() => [window.supermarket.fps.length, window.supermarket.frames]);
  if (opt.trace) await browser.startTracing(page, { path: opt.trace, screenshots: false });
  const started = Date.now();
  const cpuBefore = cpuByKind();
  await sleep(Number(opt.seconds) * 1000);
  const cpuAfter = cpuByKind();
  if (opt.trace) await browser.stopTracing();
  const s = await status();
  if (opt.shot) await page.screenshot({ path: opt.shot });
  const got = await page.evaluate(([fpsFrom, framesFrom]) => {
    const m = window.supermarket;
    const frames = m.frames - framesFrom;
    return { frames, fps: m.fps.slice(fpsFrom), steps: m.stepMs.slice(-Math.min(frames, m.stepMs.length)),
             info: m.renderInfo ? m.renderInfo() : {}, canvas: [m.module.canvas.width, m.module.canvas.height],
             attributes: m.module.ctx ? m.module.ctx.getContextAttributes() : null };
  }, from);
  if (process.env.WEB_FPS_CENSUS) {
    const c = await page.evaluate(() => window.drawCensus);
    const per = (x) => (x / c.frames).toFixed(1);
    console.log("per frame:", Object.entries(c.calls).sort((a, b) => b[1] - a[1]).map(([k, v]) => `${k} ${per(v)}`).join(", "));
    console.log("draws by triangles:", Object.entries(c.tris).map(([k, [n, t]]) => `${k}: ${per(n)} calls, ${per(t)} tris`).join("; "));
  }
  if (s.state !== "GamePlaying") console.log(`note: the game left shopping while sampled (${s.state})`);
  const secs = (Date.now() - started) / 1000;
  console.log(`canvas ${got.canvas.join("x")}, context ${JSON.stringify(got.attributes)}, info ${JSON.stringify(got.info)}`);
  console.log(`${got.fps.length} samples in ${secs.toFixed(1)} s; step p50 ${median(got.steps).toFixed(1)} ms`);
  const frames = got.frames;
  const tick = 1000 / 100;  // ms per clock tick (USER_HZ)
  const cpu = Object.keys(cpuAfter).map((k) => `${k} ${(((cpuAfter[k] - (cpuBefore[k] || 0)) * tick) / Math.max(frames, 1)).toFixed(1)}`);
  console.log(`${frames} frames; CPU ms per frame: ${cpu.join(", ")}`);
  console.log(`${median(got.fps).toFixed(1)} fps`);
  await context.close();
} catch (e) {
  console.error(String(e && e.stack ? e.stack : e));
  code = 1;
} finally {
  await browser.close();
  server.close();
}
process.exit(code);
