// Plays seeded bot games of the browser build under node, each seed twice in fresh wasm
// instances, and fails unless both runs of a seed end the same (`stateHash`) and reach the
// end panel.
//   node --no-experimental-fetch scripts/web-games.mjs BUILD_DIR [SEED...]
import { createRequire } from "node:module";
import path from "node:path";

const [buildDir, ...seedArgs] = process.argv.slice(2);
if (!buildDir) {
  console.error("usage: web-games.mjs BUILD_DIR [SEED...]");
  process.exit(2);
}
const dir = path.resolve(buildDir);
const factory = createRequire(import.meta.url)(path.join(dir, "supermarket.js"));
const seeds = seedArgs.length ? seedArgs : ["1", "2", "3"];

async function play(seed) {
  const log = [];
  const game = await factory({
    noInitialRun: true,
    locateFile: (file) => path.join(dir, file),
    print: (line) => log.push(line),
    printErr: (line) => log.push(line),
  });
  const code = game.callMain(["--headless", "--autoplay", "--seed", seed, "--max-seconds", "200", "--summary", "/summary.json"]);
  if (code !== 0) throw new Error(`seed ${seed}: exit code ${code}\n${log.slice(-20).join("\n")}`);
  return JSON.parse(game.FS.readFile("/summary.json", { encoding: "utf8" }));
}

let failed = false;
for (const seed of seeds) {
  const first = await play(seed);
  const second = await play(seed);
  const ended = first.exit === "autoplay-finished" && (first.panelsAtExit || []).includes("End");
  const same = first.stateHash === second.stateHash;
  console.log(`seed ${seed}: stateHash ${first.stateHash} / ${second.stateHash}, score ${first.score}, ` +
              `exit ${first.exit}, ${first.frames} frames in ${first.wallSeconds.toFixed(1)} s` +
              (same && ended ? "" : "  <- FAILED"));
  failed ||= !same || !ended;
}
if (failed) {
  console.error("web games: a seed did not end the same twice or did not reach the end panel");
  process.exit(1);
}
console.log(`web games: ${seeds.length} seeds, each the same twice`);
