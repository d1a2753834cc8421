// The page around the game: loading bar, WebGL 2 check, fullscreen, sound unlock, the
// hidden tab, and a frame counter the checks read.
"use strict";
(function () {
  const canvas = document.getElementById("canvas");
  const loading = document.getElementById("loading");
  const bar = document.querySelector("#bar > div");
  const message = document.getElementById("message");
  const fullscreen = document.getElementById("fullscreen");
  const page = (window.supermarket = { fps: [], stepMs: [], frames: 0, finished: false, summary: null, module: null });

  function fail(text) {
    loading.style.display = "none";
    message.textContent = text;
    message.style.display = "flex";
  }

  const probe = document.createElement("canvas").getContext("webgl2");
  if (!probe) {
    fail("这个浏览器不支持 WebGL 2，游戏无法运行。请换用较新的浏览器，或在设置中打开硬件加速。");
    return;
  }
  // A software renderer (no GPU, or one the browser will not use) is known by its name.
  const debugInfo = probe.getExtension("WEBGL_debug_renderer_info");
  const renderer = String(probe.getParameter(debugInfo ? debugInfo.UNMASKED_RENDERER_WEBGL : probe.RENDERER) || "");
  const software = /swiftshader|llvmpipe|softpipe|software/i.test(renderer);
  const lose = probe.getExtension("WEBGL_lose_context");
  if (lose) lose.loseContext();

  // A software renderer pays for every pixel and every shadow: there the game draws at low
  // quality into half the pixels each way (the browser stretches the canvas), unless the
  // address says otherwise, as ?quality=high or ?scale=1 (0.25 to 1) do.
  function chooseDrawing() {
    const query = new URLSearchParams(location.search);
    let quality = query.get("quality") || (software ? "low" : "");
    let scale = Number(query.get("scale"));
    if (!(scale >= 0.25 && scale <= 1)) scale = software ? 0.5 : 1;
    return { renderer, software, quality: quality || "high", scale };
  }
  const drawing = (page.drawing = chooseDrawing());
  console.log(`drawing on ${renderer}: quality ${drawing.quality}, render scale ${drawing.scale}`);

  // Only these options may come from the address, each checked for its form; the game's
  // own parser checks their values again.
  function argumentsFromQuery() {
    const query = new URLSearchParams(location.search);
    const args = [];
    if (query.has("autoplay")) args.push("--autoplay");
    const seed = query.get("seed");
    if (seed && /^\d{1,10}$/.test(seed)) args.push("--seed", seed);
    const quality = drawing.quality;
    if (quality && /^[a-z]{1,16}$/.test(quality)) args.push("--quality", quality);
    args.push("--summary", "/summary.json");
    return args;
  }

  // Browsers hold sound until a gesture, some only inside a touch handler: every context
  // the game makes is resumed on each gesture until it runs.
  const audioContexts = [];
  for (const name of ["AudioContext", "webkitAudioContext"]) {
    const Original = window[name];
    if (!Original) continue;
    window[name] = function (...args) {
      const context = new Original(...args);
      audioContexts.push(context);
      return context;
    };
    window[name].prototype = Original.prototype;
  }
  function resumeAudio() {
    for (const context of audioContexts) if (context.state !== "running") context.resume().catch(() => {});
  }
  for (const type of ["touchstart", "touchend", "pointerdown", "mousedown", "keydown", "click"])
    window.addEventListener(type, resumeAudio, { capture: true, passive: true });

  // Fullscreen, where the browser has it (iPhones do not).
  const root = document.documentElement;
  const requestFullscreen = root.requestFullscreen || root.webkitRequestFullscreen;
  if (requestFullscreen) {
    fullscreen.hidden = false;
    fullscreen.addEventListener("click", () => {
      if (document.fullscreenElement || document.webkitFullscreenElement)
        (document.exitFullscreen || document.webkitExitFullscreen).call(document);
      else requestFullscreen.call(root, { navigationUI: "hide" });
      canvas.focus();
    });
  }

  // Frames the game really ran, per second of wall time.
  let second = performance.now(), inSecond = 0;
  function countFrame() {
    page.frames++;
    inSecond++;
    const now = performance.now();
    if (now - second >= 1000) {
      page.fps.push((inSecond * 1000) / (now - second));
      if (page.fps.length > 600) page.fps.shift();
      second = now;
      inSecond = 0;
    }
  }

  // The game's own work per frame (its Step, GL calls included), apart from what the
  // browser does between frames: the two together make the frame rate.
  let stepStart = 0;
  function startStep() {
    countFrame();
    stepStart = performance.now();
  }
  function endStep() {
    page.stepMs.push(performance.now() - stepStart);
    if (page.stepMs.length > 600) page.stepMs.shift();
  }

  const loaded = {};
  function progress(part, got, total) {
    loaded[part] = [got, total];
    let sumGot = 0, sumTotal = 0;
    for (const [g, t] of Object.values(loaded)) {
      sumGot += g;
      sumTotal += t;
    }
    if (sumTotal > 0) bar.style.width = `${Math.min(100, Math.round((100 * sumGot) / sumTotal))}%`;
  }
  async function fetchWithProgress(url, report) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(`${url}: ${response.status}`);
    const total = Number(response.headers.get("Content-Length")) || 0;
    if (!response.body || !total) return response.arrayBuffer();
    // A compressing server's length is of the compressed bytes: count, then join.
    const chunks = [];
    const reader = response.body.getReader();
    let got = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      chunks.push(value);
      got += value.length;
      report(Math.min(got, total), total);
    }
    const bytes = new Uint8Array(got);
    let at = 0;
    for (const chunk of chunks) {
      bytes.set(chunk, at);
      at += chunk.length;
    }
    return bytes.buffer;
  }

  const moduleArgs = (page.module = {
    canvas,
    renderScale: drawing.scale,  // read by app/web/render_scale.js
    arguments: argumentsFromQuery(),
    preMainLoop: startStep,
    postMainLoop: endStep,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    // The packed files report through the status line, the wasm through its own fetch.
    setStatus(text) {
      const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || "");
      if (m) progress("data", Number(m[1]), Number(m[2]));
    },
    instantiateWasm(imports, receive) {
      fetchWithProgress("supermarket.wasm", (got, total) => progress("wasm", got, total))
        .then((bytes) => WebAssembly.instantiate(bytes, imports))
        .then((result) => receive(result.instance, result.module))
        .catch((e) => fail(`游戏文件加载失败：${e}`));
      return {};
    },
    monitorRunDependencies(left) {
      if (left === 0) {
        bar.style.width = "100%";
        setTimeout(() => (loading.style.display = "none"), 100);
      }
    },
    onGameFinished(code) {
      try {
        page.summary = JSON.parse(moduleArgs.FS.readFile("/summary.json", { encoding: "utf8" }));
      } catch (e) {
        console.warn(`no summary: ${e}`);
      }
      page.exitCode = code;
      page.finished = true;
    },
    onAbort: (what) => fail(`游戏出错了：${what}`),
  });
  canvas.addEventListener("webglcontextlost", (e) => {
    e.preventDefault();
    fail("图形上下文丢失，请刷新页面。");
  });

  // A hidden tab pauses the game; coming back does not count the time away as a frame.
  document.addEventListener("visibilitychange", () => {
    const m = page.module;
    if (!m || !m._WebTabHidden) return;
    if (document.hidden) m._WebTabHidden();
    else m._WebTabShown();
  });
  page.status = () => (page.module && page.module._WebStatus ? JSON.parse(page.module.UTF8ToString(page.module._WebStatus())) : {});

  const script = document.createElement("script");
  script.src = "supermarket.js";
  script.onload = () => {
    createSupermarket(moduleArgs).catch((e) => fail(`游戏无法启动：${e}`));
  };
  script.onerror = () => fail("游戏文件加载失败，请检查网络后刷新。");
  document.body.appendChild(script);
})();
