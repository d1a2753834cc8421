#pragma once
// The characters the game's texts have used so far, so the font atlas holds exactly
// those (a full CJK range would cost a large atlas and a slow build).
#include <cstdint>
#include <set>
#include <string_view>
#include <vector>

namespace engine {

class GlyphSet {
 public:
  GlyphSet();
  // Without the printable ASCII range: only what is added (and the fallbacks ' ', '?', U+FFFD).
  static GlyphSet Bare();
  // Adds the characters of a UTF-8 text; true when any was new. Invalid bytes are skipped.
  bool AddText(std::string_view utf8);
  bool Contains(char32_t codepoint) const { return codepoints_.count(codepoint) != 0; }
  std::size_t size() const { return codepoints_.size(); }
  // Inclusive ranges, 0-terminated, in the form the font atlas takes; only the
  // 16-bit plane (the atlas keeps 16-bit characters).
  std::vector<std::uint16_t> Ranges() const;

  // Decodes one character at `pos` and advances it; U+FFFD for a malformed sequence.
  static char32_t Decode(std::string_view text, std::size_t& pos);

 private:
  std::set<char32_t> codepoints_;
};

}  // namespace engine
