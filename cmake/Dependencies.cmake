# Third-party libraries, found the way that works on Debian 12.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

# The browser build finds the same targets in the wasm prefix of scripts/web-deps.sh.
if(EMSCRIPTEN)
include(${CMAKE_CURRENT_LIST_DIR}/WebDependencies.cmake)
else()

find_package(glm CONFIG REQUIRED)
find_package(fmt CONFIG REQUIRED)
find_package(spdlog CONFIG REQUIRED)
find_package(nlohmann_json 3.11 CONFIG REQUIRED)
find_package(SDL2 CONFIG REQUIRED)

# Debian's BulletConfig.cmake is broken; pkg-config is not.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)

include(${CMAKE_CURRENT_LIST_DIR}/RecastTargets.cmake)

if(SUPERMARKET_TESTS)
  find_package(GTest CONFIG REQUIRED)
endif()
if(SUPERMARKET_BENCH)
  find_package(benchmark CONFIG REQUIRED)
endif()
endif()

include(${CMAKE_CURRENT_LIST_DIR}/Layers.cmake)

# One library per module: sources next to headers, includes from the repo root.
# DEPS are exported to whoever links the library (its headers use their types);
# PRIVATE_DEPS serve its sources only.
function(supermarket_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  if(NOT ARG_SOURCES)
    message(STATUS "${name}: no sources yet")
    return()
  endif()
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  supermarket_layer(${name} ${folder})
endfunction()
