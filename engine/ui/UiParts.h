#pragma once
// What the UI's walks need of an object's components (its rectangle, mask, canvas,
// graphics and pointer handlers), told apart by a table of dynamic types instead of a
// dynamic_cast per component per walk: a walk asks this of every element, every frame.
#include <cstdint>
#include <typeinfo>
#include <vector>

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

  // The kinds of the component's dynamic type, worked out the first time it is seen.
  std::uint8_t Of(const Component& c) const {
    const std::type_info* type = &typeid(c);
    for (std::size_t i = Slot(type);; i = (i + 1) & (slots_.size() - 1)) {
      const Entry& e = slots_[i];
      if (e.type == type) return e.kinds;
      if (!e.type) return Learn(c, type);
    }
  }

 private:
  struct Entry {
    const std::type_info* type = nullptr;
    std::uint8_t kinds = 0;
  };
  std::size_t Slot(const std::type_info* type) const {
    return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(type) >> 3) * 0x9E3779B97F4A7C15ull >> 32) &
           (slots_.size() - 1);
  }
  std::uint8_t Learn(const Component& c, const std::type_info* type) const;

  mutable std::vector<Entry> slots_ = std::vector<Entry>(64);  // a power of two, never over half full
  mutable std::size_t used_ = 0;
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
