#pragma once
// Which shadow casters go into the map's still layer, drawn once and copied in every frame,
// and which are drawn every frame over it. A caster is known by a key of its mesh and its
// matrix: one that stood where it was last frame is still; one that moves has a new key
// every frame. The still layer is drawn again when one of its casters moved or went, when
// the light's box moved, or once enough of the moving casters have come to rest.
#include <cstdint>
#include <unordered_set>
#include <vector>

namespace engine::render_detail {

class ShadowLayers {
 public:
  // Casters that came to rest before the still layer is drawn again to take them in.
  static constexpr int kSettledToRedraw = 8;

  // This frame's casters (`keys`) among every mesh in the light's box that could cast
  // (`present`: a caster left out for now, too small from where the camera stands, has
  // not moved and its shadow may stay). True when the still layer must be drawn again
  // (IsStill tells which casters go into it).
  bool Update(const std::vector<std::uint64_t>& keys, const std::vector<std::uint64_t>& present, bool lightMoved);
  bool IsStill(std::uint64_t key) const { return still_.count(key) != 0; }
  // Forgets everything: the next frame draws the still layer again.
  void Reset();

 private:
  std::unordered_set<std::uint64_t> still_, previous_, current_, present_;
  bool drawn_ = false;
};

// A key for a caster: its mesh, its level of detail and its 16 matrix entries.
std::uint64_t CasterKey(int mesh, int lod, const float* matrix);

}  // namespace engine::render_detail
