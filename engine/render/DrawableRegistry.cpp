/*
 * Keeps the drawables sorted by instance id, so both Insert and Remove can find a place by binary
 * search. Remove only empties an entry; Compact later erases the empty ones, either before a walk
 * or when they pile up.
 */
#include "engine/render/DrawableRegistry.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/TextLabel3D.h"

namespace engine {

namespace {
auto ByOrder = [](const DrawableRegistry::Entry& e, std::uint64_t order) { return e.order < order; };
}

void DrawableRegistry::Add(MeshRenderer& c) { Insert(c, Kind::Mesh); }
void DrawableRegistry::Add(ParticleEffect& c) { Insert(c, Kind::Particles); }
void DrawableRegistry::Add(LineRenderer& c) { Insert(c, Kind::Line); }
void DrawableRegistry::Add(TextLabel3D& c) { Insert(c, Kind::Label); }
void DrawableRegistry::Add(DirectionalLight& c) { Insert(c, Kind::Light); }
void DrawableRegistry::Add(Camera& c) { Insert(c, Kind::Camera); }

void DrawableRegistry::Insert(Component& c, Kind kind) {
  const std::uint64_t order = c.instanceId();
  // New objects come last; a drawable enabled again goes back to its place.
  if (entries_.empty() || entries_.back().order < order) {
    entries_.push_back({order, kind, &c});
    return;
  }
  auto it = std::lower_bound(entries_.begin(), entries_.end(), order, ByOrder);
  if (it != entries_.end() && it->order == order) {
    // Remove left this slot empty and no Compact has run since, so filling it means one hole
    // fewer. For a component still registered nothing changes.
    if (!it->component) --removed_;
    it->component = &c;
    return;
  }
  entries_.insert(it, {order, kind, &c});
}

void DrawableRegistry::Remove(Component& c) {
  auto it = std::lower_bound(entries_.begin(), entries_.end(), c.instanceId(), ByOrder);
  // An unknown or already removed component stops here, so no hole is counted twice.
  if (it == entries_.end() || it->component != &c) return;
  // The entry keeps its order, so the list stays sorted. With 10 entries, the sixth hole exceeds
  // 10 / 2 and triggers Compact.
  it->component = nullptr;
  // Without a display nothing walks the list: do not let holes pile up.
  if (++removed_ > entries_.size() / 2) Compact();
}

void DrawableRegistry::Compact() {
  if (removed_ == 0) return;
  std::erase_if(entries_, [](const Entry& e) { return e.component == nullptr; });
  removed_ = 0;
}

}  // namespace engine
