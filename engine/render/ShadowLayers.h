#pragma once
// Which shadow casters go into the map's still layer, drawn once and copied in every frame,
// and which are drawn every frame over it. A caster is known by a key of its mesh and its
// matrix: one that moves has a new key every frame; one that has kept its key for a while
// is at rest (a shopper who waits a moment is not). The still layer is drawn again a few
// frames after one of its casters moved or went, at once when many did or the light's box
// moved, and once enough of the moving casters have come to rest.
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine::render_detail {

class ShadowLayers {
 public:
  // Casters that came to rest before the still layer is drawn again to take them in.
  static constexpr int kSettledToRedraw = 8;
  // Frames a caster stands unmoved before it counts as at rest.
  static constexpr int kFramesAtRest = 30;
  // Frames the shadow of a caster that left the layer may stay behind, and how many such
  // casters are redrawn at once.
  static constexpr int kFramesAShadowLingers = 8;
  static constexpr int kGoneToRedraw = 4;

  // This frame's casters (`keys`) among every mesh in the light's box that could cast
  // (`present`: a caster left out for now, too small from where the camera stands, has
  // not moved and its shadow may stay). True when the still layer must be drawn again
  // (IsStill tells which casters go into it).
  bool Update(const std::vector<std::uint64_t>& keys, const std::vector<std::uint64_t>& present, bool lightMoved);
  bool IsStill(std::uint64_t key) const { return still_.count(key) != 0; }
  // Forgets everything: the next frame draws the still layer again.
  void Reset();

 private:
  std::unordered_set<std::uint64_t> still_;
  std::unordered_map<std::uint64_t, int> ages_, nextAges_;
  bool drawn_ = false;
  int framesSinceGone_ = -1;  // -1: none of the layer's casters has left it
};

// A key for a caster: its mesh, its level of detail and its 16 matrix entries.
std::uint64_t CasterKey(int mesh, int lod, const float* matrix);

}  // namespace engine::render_detail
