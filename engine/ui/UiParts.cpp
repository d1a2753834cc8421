/*
 * Sorts an object's components by their kind bits in a single pass, which gives the UI walks its
 * rectangle, mask, canvas and hit flag together.
 */
#include "engine/ui/UiParts.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGraphic.h"

namespace engine {

UiParts::UiParts(const SceneObject& object, const UiKinds& kinds) {
  for (auto& c : object.components()) {
    if (c->IsDestroyed()) continue;
    const std::uint8_t k = kinds.Of(*c);
    if (k == 0) continue;
    if ((k & UiKinds::kRect) && !rect) rect = static_cast<RectTransform*>(c.get());
    if ((k & UiKinds::kMask) && !mask) mask = static_cast<RectMask*>(c.get());
    if ((k & UiKinds::kCanvas) && !canvas) canvas = static_cast<Canvas*>(c.get());
    // A disabled graphic leaves the flag false, so a later one can still set it.
    if ((k & UiKinds::kGraphic) && !hitTarget) {
      auto* g = static_cast<UiGraphic*>(c.get());
      hitTarget = g->enabled() && g->raycastTarget;
    }
  }
}

// Only the first live mask counts: while it is disabled, a second one is not consulted.
bool UiParts::masks() const { return mask && mask->enabled(); }
bool UiParts::hasCanvas() const { return canvas && canvas->enabled(); }

UiGraphic* AsLiveGraphic(Component& c, const UiKinds& kinds) {
  if (c.IsDestroyed() || !(kinds.Of(c) & UiKinds::kGraphic)) return nullptr;
  return static_cast<UiGraphic*>(&c);
}

}  // namespace engine
