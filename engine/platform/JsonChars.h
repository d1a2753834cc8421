/*
 * Classifies the reader's character codes, words them for error messages and encodes code points
 * as UTF-8, testing plain ASCII ranges so that no answer depends on the locale.
 */
#pragma once
// Character tests, descriptions and UTF-8 encoding shared by the JSON token reader's sources.
#include <fmt/format.h>

#include <cstdint>
#include <string>

namespace engine::json_chars {

inline std::string Describe(int c) {
  if (c == -1) return "the end of the file";
  if (c >= 0x20 && c < 0x7f) return fmt::format("'{}'", static_cast<char>(c));
  return fmt::format("byte 0x{:02X}", c);
}

inline bool IsDigit(int c) { return c >= '0' && c <= '9'; }
inline bool IsLetter(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Expects a code point that is already checked: nothing here turns away a surrogate or a value
// above 0x10FFFF, so callers pair or reject surrogates first.
inline void AppendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    // 0x20AC splits into 2, 0x02 and 0x2C and comes out as E2 82 AC.
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace engine::json_chars
