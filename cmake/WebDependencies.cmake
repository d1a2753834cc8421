# The libraries of the browser build: built for wasm32 by scripts/web-deps.sh into
# SUPERMARKET_WEB_PREFIX, found there under the same target names as on the desktop.
if(NOT SUPERMARKET_WEB_PREFIX OR NOT EXISTS ${SUPERMARKET_WEB_PREFIX}/.complete)
  message(FATAL_ERROR "No wasm libraries at '${SUPERMARKET_WEB_PREFIX}': run scripts/web-deps.sh first")
endif()
set(WEB_PREFIX ${SUPERMARKET_WEB_PREFIX})
list(APPEND CMAKE_FIND_ROOT_PATH ${WEB_PREFIX})
list(APPEND CMAKE_PREFIX_PATH ${WEB_PREFIX})

find_package(fmt CONFIG REQUIRED)
find_package(spdlog CONFIG REQUIRED)
find_package(nlohmann_json 3.11 CONFIG REQUIRED)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)

add_library(glm::glm INTERFACE IMPORTED)
set_target_properties(glm::glm PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${WEB_PREFIX}/include)

# SDL2's static library, with the browser's video, input and audio. Not through its config:
# emscripten's sysroot has one of its own that asks for the downloaded port. Its headers
# go in with -I, ahead of the older SDL headers emcc puts on the system path.
add_library(web_sdl2 INTERFACE)
target_include_directories(web_sdl2 INTERFACE ${WEB_PREFIX}/include/SDL2)
target_link_libraries(web_sdl2 INTERFACE ${WEB_PREFIX}/lib/libSDL2.a)
add_library(SDL2::SDL2 ALIAS web_sdl2)

# WebGL 2 in place of libepoxy: GL ES 3 headers and a stand-in epoxy/gl.h.
add_library(PkgConfig::EPOXY INTERFACE IMPORTED)
set_target_properties(PkgConfig::EPOXY PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES ${CMAKE_SOURCE_DIR}/engine/render/web
  INTERFACE_LINK_OPTIONS "-sMIN_WEBGL_VERSION=2;-sMAX_WEBGL_VERSION=2")

include(${CMAKE_CURRENT_LIST_DIR}/RecastTargets.cmake)

# Exceptions are off in emcc unless asked for; the engine's guards catch them.
add_compile_options(-fexceptions)
# EM_ASM's JavaScript names its arguments $0, $1.
add_compile_options(-Wno-dollar-in-identifier-extension)
# clang 14 takes coroutines from std::experimental (libc++ 13 has no <coroutine>).
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)
