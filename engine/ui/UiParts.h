#pragma once
// What the UI's walks need of an object's components (its rectangle, mask, canvas,
// graphics and pointer handlers), told apart by the components' kinds (ComponentKind.h)
// instead of a dynamic_cast per component per walk: a walk asks this of every element,
// every frame.
#include <cstdint>

#include "engine/core/SceneObject.h"

namespace engine {

class Canvas;
class RectMask;
class RectTransform;
class UiGraphic;

class UiKinds {
 public:
  // kHandler: any of the pointer handler interfaces (PointerHandlers.h).
  enum : std::uint8_t { kGraphic = 1, kRect = 2, kMask = 4, kCanvas = 8, kHandler = 16 };

  // The UI kinds of the component, from the kinds its type declared.
  std::uint8_t Of(const Component& c) const {
    const ComponentKinds k = c.kinds();
    return static_cast<std::uint8_t>(((k & kinds::kUiGraphic) ? kGraphic : 0) | ((k & kinds::kRectTransform) ? kRect : 0) |
                                     ((k & kinds::kRectMask) ? kMask : 0) | ((k & kinds::kCanvas) ? kCanvas : 0) |
                                     ((k & kinds::kPointerHandler) ? kHandler : 0));
  }
};

// The first live component of each kind, as GetComponent<T>() finds it, and whether a
// live, enabled raycast-target graphic is among them.
struct UiParts {
  RectTransform* rect = nullptr;
  RectMask* mask = nullptr;
  Canvas* canvas = nullptr;
  bool hitTarget = false;

  UiParts(const SceneObject& object, const UiKinds& kinds);
  bool masks() const;      // an enabled mask
  bool hasCanvas() const;  // an enabled canvas
};

// The component as a graphic when it is a live one, else nullptr. Every component has
// Component as its one non-virtual base (AddComponent could not attach it otherwise), so
// the type alone tells when the downcast is sound.
UiGraphic* AsLiveGraphic(Component& c, const UiKinds& kinds);

}  // namespace engine
