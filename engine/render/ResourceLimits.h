#pragma once
// Size limits for what the game loads from files: a file over any of them is refused with a
// clear error instead of taking the memory or the GPU with it. Shared by every loader of
// textures, icons and meshes.
#include <cstdint>

namespace engine {

inline constexpr int kMaxTextureSide = 4096;             // pixels, either side
inline constexpr std::int64_t kMaxTexturePixels = 4096 * 4096;
inline constexpr std::int64_t kMaxMeshVertices = 262144;  // per model file
inline constexpr std::int64_t kMaxMeshIndices = 786432;   // per model file
inline constexpr std::int64_t kMaxModelFileBytes = 32 * 1024 * 1024;

}  // namespace engine
