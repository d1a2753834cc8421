#pragma once
// tinygltf as the engine builds it: no stb implementations of its own (libstb has them),
// no file system of its own (files come through the packaged resources), images decoded
// by our loader so that the texture limits hold before any pixel is allocated.
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_FS
#include <tiny_gltf.h>

#include <string>

#include "engine/render/ModelData.h"
#include "engine/render/ResourceResult.h"

namespace engine::render_detail {

// Turns a parsed file into our flattened mesh; fails on what the file gets wrong.
ResourceResult<ModelData> ConvertGltf(const tinygltf::Model& gltf, const std::string& path);

}  // namespace engine::render_detail
