#pragma once
// Lines up the active children that have a rectangle, in child order, from the top-left
// corner: in a row (Horizontal) or a column (Vertical). Children keep their sizes; their
// anchors are set to the top-left corner. Runs after every frame's updates, and on
// Arrange().
#include "engine/core/Component.h"

namespace engine {

class LayoutGroup : public Component {
  ENGINE_COMPONENT(LayoutGroup)
 public:
  enum class Axis { Horizontal, Vertical };

  Axis axis = Axis::Horizontal;
  float spacing = 0;
  float paddingLeft = 0, paddingTop = 0;

  void Arrange();
  // Along the axis, from the first padding to the far edge of the last child.
  float contentLength() const { return contentLength_; }

  void OnAfterUpdate() override { Arrange(); }

 private:
  float contentLength_ = 0;
};

}  // namespace engine
