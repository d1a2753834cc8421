#!/usr/bin/env bash
# The browser build's checks: builds the web preset (its libraries once, into the cache),
# plays seeded bot games of the wasm under node twice each, then plays it in headless
# Chromium through touch (scripts/web-check.mjs). Screenshots go to build/web/screenshots.
# Arguments go to web-check.mjs: `scripts/web-test.sh --quality high` plays the page at high
# quality instead of its own choice (low and half scale on a software renderer).
set -euo pipefail
cd "$(dirname "$0")/.."
export NODE_PATH=/usr/share/nodejs
jobs=${JOBS:-$(nproc)}
cache=${SUPERMARKET_WEB_CACHE:-$HOME/.cache/supermarket-web}
./scripts/web-deps.sh -q >/dev/null
# playwright-core drives the system's Chromium; it lives in the cache, not in the repo.
modules="$cache/npm/node_modules"
if [ ! -f "$modules/playwright-core/package.json" ]; then
  mkdir -p "$cache/npm"
  npm install --prefix "$cache/npm" --no-audit --no-fund --no-save playwright-core@1.66.1 >/dev/null
fi
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"
echo "== web: bot games under node"
node --no-experimental-fetch scripts/web-games.mjs build/web/app 1 2 3
echo "== web: headless Chromium"
WEB_CHECK_MODULES="$modules" node scripts/web-check.mjs build/web/app build/web/screenshots "$@"
