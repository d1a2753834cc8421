/*
 * Adds one text command in screen pixels, or none for empty text, invisible colour or zero size;
 * font size 28 at vertical scale 2 becomes 56 pixels.
 */
#include "engine/ui/TextLabel.h"

#include <cmath>

namespace engine {

void TextLabel::AppendTo(UiDrawList& list, const UiFrame& frame) const {
  const UiColor c = DrawColor();
  if (text.empty() || c.a <= 0) return;
  const float pixels = (frame.portrait && portraitFontSize > 0 ? portraitFontSize : fontSize) * std::fabs(frame.scaleY);
  if (pixels <= 0) return;
  // The reference points into the list's vector, so finish with it before adding another command.
  UiDrawCommand& cmd = list.AddText(frame.ScreenRect(), c, text, pixels, horizontalAlign, verticalAlign, wrap);
  cmd.outlineWidth = outlineWidth * std::fabs(frame.scaleY);
  cmd.outlineColor = outlineColor;
  cmd.outlineColor.a *= c.a;  // fades with the text
  cmd.dropShadow = dropShadow;
}

}  // namespace engine
