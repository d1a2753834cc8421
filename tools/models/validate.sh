#!/usr/bin/env bash
# Runs the Khronos glTF validator over every model the game ships and fails on any error.
# The validator (npm package gltf-validator) is installed on first use into a cache folder
# outside the repository.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
models="${1:-$here/../../assets/models}"
cache="${GLTF_VALIDATOR_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/supermarket-gltf-validator}"
if [ ! -f "$cache/node_modules/gltf-validator/package.json" ]; then
  mkdir -p "$cache"
  npm install --prefix "$cache" --no-audit --no-fund --silent gltf-validator@2.0.0-dev.3.10 >/dev/null
fi
NODE_PATH="$cache/node_modules" node "$here/validate.js" "$models"
