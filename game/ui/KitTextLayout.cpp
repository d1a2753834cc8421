#include "game/ui/KitTextLayout.h"

namespace {

// Length of the UTF-8 sequence that starts with `lead` (1 for stray bytes).
std::size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 1;
}

// Punctuation that may not begin a line: it stays on the line before, a little over.
bool ClosesLine(std::string_view ch) {
  static constexpr std::string_view kClosing[] = {"，", "。", "、", "；", "：", "！", "？", "）", "」", "』", "》", ",", ".", ";", ":", "!", "?", ")"};
  for (auto c : kClosing)
    if (ch == c) return true;
  return false;
}

}  // namespace

// The font size is the line height; a CJK glyph is about 0.7 of it, Latin about 0.4.
float KitTextLayout::CharWidth(char32_t c, float fontSize) { return c < 0x80 ? fontSize * 0.42f : fontSize * 0.72f; }

std::vector<std::string> KitTextLayout::Wrap(std::string_view text, float maxWidth, float fontSize) {
  std::vector<std::string> lines;
  std::string line;
  float width = 0;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t n = SequenceLength(lead);
    if (i + n > text.size()) n = text.size() - i;
    if (lead == '\r') {
      ++i;
      continue;
    }
    if (lead == '\n') {
      lines.push_back(std::move(line));
      line.clear();
      width = 0;
      ++i;
      continue;
    }
    const float w = CharWidth(lead < 0x80 ? lead : 0x4E00, fontSize);
    if (width + w > maxWidth && !line.empty() && !ClosesLine(text.substr(i, n))) {
      lines.push_back(std::move(line));
      line.clear();
      width = 0;
    }
    line.append(text.substr(i, n));
    width += w;
    i += n;
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}
