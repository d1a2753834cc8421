#pragma once
// Breaks a text into display lines of a given width for the kit's pages. The UI has no
// clipping, so pages scroll by lines; widths are estimated per character, wider for CJK
// and other non-ASCII than for ASCII.
#include <string>
#include <string_view>
#include <vector>

class KitTextLayout {
 public:
  static std::vector<std::string> Wrap(std::string_view text, float maxWidth, float fontSize);
  static float CharWidth(char32_t c, float fontSize);
};
