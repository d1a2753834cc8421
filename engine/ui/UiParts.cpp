#include "engine/ui/UiParts.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGraphic.h"

namespace engine {

std::uint8_t UiKinds::Learn(const Component& c, const std::type_info* type) const {
  if (2 * (used_ + 1) > slots_.size()) {
    std::vector<Entry> old(slots_.size() * 2);
    old.swap(slots_);
    used_ = 0;
    for (const Entry& e : old)
      if (e.type) {
        std::size_t i = Slot(e.type);
        while (slots_[i].type) i = (i + 1) & (slots_.size() - 1);
        slots_[i] = e;
        ++used_;
      }
  }
  std::uint8_t kinds = 0;
  if (dynamic_cast<const UiGraphic*>(&c)) kinds |= kGraphic;
  if (dynamic_cast<const RectTransform*>(&c)) kinds |= kRect;
  if (dynamic_cast<const RectMask*>(&c)) kinds |= kMask;
  if (dynamic_cast<const Canvas*>(&c)) kinds |= kCanvas;
  if (dynamic_cast<const PointerDownHandler*>(&c) || dynamic_cast<const PointerUpHandler*>(&c) ||
      dynamic_cast<const PointerClickHandler*>(&c) || dynamic_cast<const BeginDragHandler*>(&c) ||
      dynamic_cast<const DragHandler*>(&c) || dynamic_cast<const EndDragHandler*>(&c) ||
      dynamic_cast<const ScrollHandler*>(&c))
    kinds |= kHandler;
  std::size_t i = Slot(type);
  while (slots_[i].type) i = (i + 1) & (slots_.size() - 1);
  slots_[i] = Entry{type, kinds};
  ++used_;
  return kinds;
}

UiParts::UiParts(const SceneObject& object, const UiKinds& kinds) {
  for (auto& c : object.components()) {
    if (c->IsDestroyed()) continue;
    const std::uint8_t k = kinds.Of(*c);
    if (k == 0) continue;
    if ((k & UiKinds::kRect) && !rect) rect = static_cast<RectTransform*>(c.get());
    if ((k & UiKinds::kMask) && !mask) mask = static_cast<RectMask*>(c.get());
    if ((k & UiKinds::kCanvas) && !canvas) canvas = static_cast<Canvas*>(c.get());
    if ((k & UiKinds::kGraphic) && !hitTarget) {
      auto* g = static_cast<UiGraphic*>(c.get());
      hitTarget = g->enabled() && g->raycastTarget;
    }
  }
}

bool UiParts::masks() const { return mask && mask->enabled(); }
bool UiParts::hasCanvas() const { return canvas && canvas->enabled(); }

UiGraphic* AsLiveGraphic(Component& c, const UiKinds& kinds) {
  if (c.IsDestroyed() || !(kinds.Of(c) & UiKinds::kGraphic)) return nullptr;
  return static_cast<UiGraphic*>(&c);
}

}  // namespace engine
