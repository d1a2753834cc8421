#pragma once
// Cuts the drawing and the pointer hits of everything below its element to the element's
// rectangle: a scroll view's viewport, so that entries scrolled out of it neither show
// nor catch the pointer. Masks inside masks cut to the overlap of both.
#include "engine/core/Component.h"

namespace engine {

class RectMask : public Component, public KindMark<kinds::kRectMask, RectMask> {
  ENGINE_COMPONENT(RectMask)
};

}  // namespace engine
