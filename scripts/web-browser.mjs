// What the browser checks share: Debian's Chromium driven by playwright-core, which is
// looked for in $WEB_CHECK_MODULES (scripts/web-test.sh installs it into the cache).
import { createRequire } from "node:module";
import os from "node:os";
import path from "node:path";

export async function launchChromium() {
  const modules = process.env.WEB_CHECK_MODULES || path.join(os.homedir(), ".cache/supermarket-web/npm/node_modules");
  const { chromium } = createRequire(import.meta.url)(path.join(modules, "playwright-core"));
  // Chromium's sandbox refuses to start as root.
  const args = process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : [];
  return chromium.launch({ executablePath: process.env.WEB_CHECK_CHROMIUM || "/usr/bin/chromium", args });
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length ? s[Math.floor(s.length / 2)] : 0;
};
