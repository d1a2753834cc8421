#!/usr/bin/env bash
# Installs from Debian's archive whatever the build, the game or the tests need and is missing.
set -euo pipefail
PACKAGES=(
  build-essential cmake ninja-build pkgconf ccache clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev libbullet-dev librecast-dev libsdl2-dev
  libgl-dev libegl-dev libepoxy-dev libstb-dev libimgui-dev nlohmann-json3-dev libglm-dev
  libspdlog-dev libfmt-dev libtinygltf-dev
  libsdl2-2.0-0 libgl1 libegl1 libegl-mesa0 libglx-mesa0 libgl1-mesa-dri xvfb xauth fonts-noto-cjk
  emscripten chromium python3-fonttools dpkg-dev
)
# node's package manager, unless a node of another origin brings its own.
command -v npm >/dev/null || PACKAGES+=(npm)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
$SUDO apt-get update
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
