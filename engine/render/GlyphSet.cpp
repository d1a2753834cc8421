/*
 * Keeps a growing set of the code points that texts use and turns it into ranges for a font atlas.
 * AddText walks a UTF-8 string through Decode, which moves the position on, and Ranges merges
 * neighbours from the ordered set. After AddText returns true, ranges taken earlier may be out of
 * date.
 */
#include "engine/render/GlyphSet.h"

namespace engine {

GlyphSet::GlyphSet() {
  // Printable ASCII and the replacement character are always there.
  for (char32_t c = 0x20; c < 0x7f; ++c) codepoints_.insert(c);
  codepoints_.insert(0xfffd);
}

char32_t GlyphSet::Decode(std::string_view text, std::size_t& pos) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(pos);
  // The number of continuation bytes, or -1 for a byte that cannot start a character: 0xC3 gives
  // 1, 0xE2 gives 2.
  int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xe ? 2 : (lead >> 3) == 0x1e ? 3 : -1;
  if (extra < 0) {
    ++pos;
    return 0xfffd;
  }
  char32_t cp = extra == 0 ? lead : lead & (0x3f >> extra);
  for (int i = 1; i <= extra; ++i) {
    // pos is left on the offending byte, so a valid character right after a cut-off one is still
    // decoded.
    if (pos + i >= text.size() || (byte(pos + i) & 0xc0) != 0x80) {
      pos += i;
      return 0xfffd;
    }
    cp = (cp << 6) | (byte(pos + i) & 0x3f);
  }
  pos += extra + 1;
  static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
  // Refuses overlong forms, surrogates and values past U+10FFFF.
  if (cp < kMin[extra] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return 0xfffd;
  return cp;
}

GlyphSet GlyphSet::Bare() {
  GlyphSet set;
  set.codepoints_ = {U' ', U'?', 0xfffd};
  return set;
}

bool GlyphSet::AddText(std::string_view utf8) {
  bool added = false;
  for (std::size_t pos = 0; pos < utf8.size();) {
    char32_t cp = Decode(utf8, pos);
    if (cp < 0x20) continue;  // control characters (line breaks) are not drawn
    added |= codepoints_.insert(cp).second;
  }
  return added;
}

std::vector<std::uint16_t> GlyphSet::Ranges() const {
  std::vector<std::uint16_t> out;
  char32_t start = 0, last = 0;
  bool open = false;
  // The set iterates in ascending order, so one pass is enough: A, B, C and E alone would give
  // 0x41, 0x43, 0x45, 0x45 and the closing 0.
  for (char32_t cp : codepoints_) {
    if (cp > 0xffff) break;
    if (open && cp == last + 1) {
      last = cp;
      continue;
    }
    if (open) out.insert(out.end(), {static_cast<std::uint16_t>(start), static_cast<std::uint16_t>(last)});
    start = last = cp;
    open = true;
  }
  if (open) out.insert(out.end(), {static_cast<std::uint16_t>(start), static_cast<std::uint16_t>(last)});
  out.push_back(0);
  return out;
}

}  // namespace engine
