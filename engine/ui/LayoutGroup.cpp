/*
 * Walks the children once with a cursor that starts at the padding and grows by each placed
 * child's size, with spacing between them.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutGroup::Arrange() {
  const bool horizontal = axis == Axis::Horizontal;
  float cursor = horizontal ? paddingLeft : paddingTop;
  bool first = true;
  for (SceneObject* child : sceneObject().children()) {
    if (!child->activeSelf()) continue;
    auto* r = child->GetComponent<RectTransform>();
    if (!r) continue;
    if (!first) cursor += spacing;
    first = false;
    r->anchorMin = r->anchorMax = {0, 1};
    const float w = r->sizeDelta.x, h = r->sizeDelta.y;
    if (horizontal) {
      // Y is negated because it runs down from the top anchor. With paddingLeft 10, spacing 5,
      // widths 100 and 50 and centred pivots, x becomes 60, then 140, and contentLength_ 165.
      r->anchoredPosition = {cursor + r->pivot.x * w, -(paddingTop + (1 - r->pivot.y) * h)};
      cursor += w;
    } else {
      r->anchoredPosition = {paddingLeft + r->pivot.x * w, -(cursor + (1 - r->pivot.y) * h)};
      cursor += h;
    }
  }
  contentLength_ = cursor;
}

}  // namespace engine
