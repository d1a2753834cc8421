/*
 * Adds at most one entry to the draw list: a model wins over a sprite, and with neither set it is
 * a plain rectangle.
 */
#include "engine/ui/Image.h"

namespace engine {

void Image::AppendTo(UiDrawList& list, const UiFrame& frame) const {
  const UiColor c = DrawColor();
  if (c.a <= 0) return;  // still a raycast target, just invisible
  if (!model.empty())
    list.AddImage(frame.ScreenRect(), c, sprite).model = model;
  else if (sprite.empty())
    list.AddRect(frame.ScreenRect(), c);
  else
    list.AddImage(frame.ScreenRect(), c, sprite);
}

}  // namespace engine
