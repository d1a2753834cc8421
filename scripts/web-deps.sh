#!/usr/bin/env bash
# Builds the libraries of the browser build for wasm32 from Debian's source packages, once,
# into a cache outside the repository, and points $CACHE/prefix at the result.
#
# The sources are the same versions as the installed -dev packages, fetched with
# `apt-get source` through a private apt configuration (a deb-src list and its own package
# lists in the cache), so the system's apt setup is not touched and no root is needed.
# The prefix is keyed by those versions, the emcc version and this script, so a change of
# any of them builds a fresh one beside the old.
#
# Usage: scripts/web-deps.sh [-q]     prints the prefix on its last line
set -euo pipefail
SELF=$(readlink -f "$0")
cd "$(dirname "$SELF")/.."
quiet=0
[ "${1:-}" = "-q" ] && quiet=1

CACHE=${SUPERMARKET_WEB_CACHE:-$HOME/.cache/supermarket-web}
JOBS=${WEB_DEPS_JOBS:-6}
export NODE_PATH=/usr/share/nodejs

# Debian package whose source we build -> the installed package that fixes its version.
SOURCES=(
  "libsdl2 libsdl2-dev" "bullet libbullet-dev" "recastnavigation librecast-dev"
  "imgui libimgui-dev" "libstb libstb-dev" "fmtlib libfmt-dev" "spdlog libspdlog-dev"
  "nlohmann-json3 nlohmann-json3-dev" "glm libglm-dev" "tinygltf libtinygltf-dev"
)

log() { [ $quiet -eq 1 ] || echo "web-deps: $*" >&2; }
version_of() { dpkg-query -W -f='${source:Version}' "$1" 2>/dev/null | head -n1; }

key_text="$(emcc --version 2>/dev/null | head -n1)"$'\n'"$(sha256sum "$SELF" | cut -d' ' -f1)"
for entry in "${SOURCES[@]}"; do
  set -- $entry
  v=$(version_of "$2")
  [ -n "$v" ] || { echo "web-deps: $2 is not installed (scripts/deps.sh installs it)" >&2; exit 1; }
  key_text+=$'\n'"$1=$v"
done
key=$(printf '%s' "$key_text" | sha256sum | cut -c1-12)
PREFIX="$CACHE/prefix-$key"
if [ -f "$PREFIX/.complete" ]; then
  ln -sfn "prefix-$key" "$CACHE/prefix"
  echo "$CACHE/prefix"
  exit 0
fi

log "building the wasm libraries into $PREFIX (once; several minutes)"
mkdir -p "$CACHE"
WORK="$CACHE/work-$key"
rm -rf "$WORK" "$PREFIX"
mkdir -p "$WORK/src" "$PREFIX/include" "$PREFIX/lib/pkgconfig"

# A private apt setup: only deb-src entries, lists and downloads kept in the cache.
APT="$CACHE/apt"
mkdir -p "$APT/lists/partial" "$APT/archives/partial"
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
cat >"$APT/sources.list" <<EOF
deb-src [signed-by=$keyring] http://deb.debian.org/debian bookworm main
deb-src [signed-by=$keyring] http://deb.debian.org/debian bookworm-updates main
deb-src [signed-by=$keyring] http://deb.debian.org/debian-security bookworm-security main
EOF
APT_OPTS=(-o "Dir::Etc::SourceList=$APT/sources.list" -o Dir::Etc::SourceParts=/dev/null
          -o "Dir::State::Lists=$APT/lists" -o "Dir::Cache=$APT" -o "Dir::Cache::archives=$APT/archives")
[ "$(id -u)" -eq 0 ] && APT_OPTS+=(-o APT::Sandbox::User=root)
apt-get "${APT_OPTS[@]}" -q update >/dev/null
wanted=()
for entry in "${SOURCES[@]}"; do
  set -- $entry
  wanted+=("$1=$(version_of "$2")")
done
(cd "$WORK/src" && apt-get "${APT_OPTS[@]}" -q source "${wanted[@]}" >/dev/null 2>"$WORK/apt-source.log") || {
  cat "$WORK/apt-source.log" >&2
  exit 1
}
srcdir() { find "$WORK/src" -maxdepth 1 -mindepth 1 -type d -name "$1-*" | head -n1; }

# Nothing of the host may be found: only the prefix and emscripten's own sysroot.
export PKG_CONFIG_LIBDIR="$PREFIX/lib/pkgconfig"
export PKG_CONFIG_PATH=""
CMAKE_COMMON=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX"
              -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF
              -DCMAKE_C_FLAGS="-fexceptions" -DCMAKE_CXX_FLAGS="-fexceptions"
              -Wno-dev)
cmake_lib() {  # name source-dir [cmake options...]
  local name=$1 src=$2
  shift 2
  log "$name"
  emcmake cmake -S "$src" -B "$WORK/build-$name" "${CMAKE_COMMON[@]}" "$@" >"$WORK/$name.log" 2>&1 &&
    cmake --build "$WORK/build-$name" -j "$JOBS" >>"$WORK/$name.log" 2>&1 &&
    cmake --install "$WORK/build-$name" >>"$WORK/$name.log" 2>&1 || {
    tail -n 40 "$WORK/$name.log" >&2
    echo "web-deps: $name failed; the whole log is $WORK/$name.log" >&2
    exit 1
  }
}

cmake_lib fmt "$(srcdir fmtlib)" -DFMT_TEST=OFF -DFMT_DOC=OFF
cmake_lib spdlog "$(srcdir spdlog)" -DSPDLOG_FMT_EXTERNAL=ON -DSPDLOG_BUILD_EXAMPLE=OFF -DSPDLOG_BUILD_TESTS=OFF
cmake_lib nlohmann_json "$(srcdir nlohmann-json3)" -DJSON_BuildTests=OFF -DJSON_Install=ON
cmake_lib recast "$(srcdir recastnavigation)" -DRECASTNAVIGATION_DEMO=OFF -DRECASTNAVIGATION_TESTS=OFF \
  -DRECASTNAVIGATION_EXAMPLES=OFF
cmake_lib bullet "$(srcdir bullet)" -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF \
  -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DINSTALL_LIBS=ON -DBUILD_ENET=OFF \
  -DBUILD_CLSOCKET=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF
# Bullet's install leaves out LinearMath.
find "$WORK/build-bullet" -name 'libLinearMath.a' -exec cp {} "$PREFIX/lib/" \;
cmake_lib sdl2 "$(srcdir libsdl2)" -DSDL_STATIC=ON -DSDL_SHARED=OFF -DSDL_THREADS=OFF -DSDL_TEST=OFF \
  -DSDL2_DISABLE_SDL2MAIN=ON

# Header-only libraries: the headers are all there is.
log "glm, tinygltf"
cp -r "$(srcdir glm)/glm" "$PREFIX/include/"
cp "$(srcdir tinygltf)/tiny_gltf.h" "$PREFIX/include/"

# stb: the way Debian's Makefile builds it, one object per header with its implementation.
log "stb"
stb=$(srcdir libstb)
mkdir -p "$PREFIX/include/stb" "$WORK/build-stb"
cp "$stb"/*.h "$PREFIX/include/stb/"
cp "$stb/stb_vorbis.c" "$PREFIX/include/stb/stb_vorbis.h"
for h in stb_image stb_image_write stb_image_resize stb_perlin stb_sprintf; do
  upper=$(echo "$h" | tr a-z A-Z)
  emcc -O2 -x c -D${upper}_IMPLEMENTATION -c "$stb/$h.h" -o "$WORK/build-stb/$h.o"
done
# The packer and the font rasteriser in one object, packer first, or the rasteriser brings
# a stand-in packer of its own with a different context.
emcc -O2 -c "$stb/stb_rect_pack_truetype.c" -o "$WORK/build-stb/stb_rect_pack_truetype.o"
emar rcs "$PREFIX/lib/libstb.a" "$WORK"/build-stb/*.o
cat >"$PREFIX/lib/pkgconfig/stb.pc" <<EOF
prefix=$PREFIX
Name: stb
Description: single-file image and font libraries
Version: 0.0
Libs: -L\${prefix}/lib -lstb
Cflags: -I\${prefix}/include/stb
EOF

# ImGui: Debian's Makefile, with the SDL and OpenGL 3 backends (GL ES 3 here) and stb from above.
log "imgui"
im=$(srcdir imgui)
mkdir -p "$PREFIX/include/imgui/backends" "$WORK/build-imgui"
sdl_cflags=$(pkg-config --cflags sdl2)
for f in imgui imgui_draw imgui_tables imgui_widgets imgui_demo backends/imgui_impl_sdl backends/imgui_impl_opengl3; do
  # shellcheck disable=SC2086
  em++ -O2 -fexceptions -I"$im" -I"$PREFIX/include" $sdl_cflags -DIMGUI_IMPL_OPENGL_ES3 \
    -DIMGUI_DISABLE_STB_RECT_PACK_IMPLEMENTATION -DIMGUI_STB_RECT_PACK_FILENAME='<stb/stb_rect_pack.h>' \
    -DIMGUI_DISABLE_STB_TRUETYPE_IMPLEMENTATION -DIMGUI_STB_TRUETYPE_FILENAME='<stb/stb_truetype.h>' \
    -c "$im/$f.cpp" -o "$WORK/build-imgui/$(basename "$f").o"
done
emar rcs "$PREFIX/lib/libimgui.a" "$WORK"/build-imgui/*.o
cp "$im"/*.h "$PREFIX/include/imgui/"
cp "$im"/backends/*.h "$PREFIX/include/imgui/backends/"
cat >"$PREFIX/lib/pkgconfig/imgui.pc" <<EOF
prefix=$PREFIX
Name: imgui
Description: immediate mode GUI with the SDL2 and GL ES 3 backends
Version: 1.86
Requires: stb
Libs: -L\${prefix}/lib -limgui
Cflags: -I\${prefix}/include/imgui -DIMGUI_IMPL_OPENGL_ES3
EOF

printf '%s\n' "$key_text" >"$PREFIX/.complete"
rm -rf "$WORK"
ln -sfn "prefix-$key" "$CACHE/prefix"
log "done"
echo "$CACHE/prefix"
