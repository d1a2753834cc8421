// The JSON token reader's scalars: strings (escapes, UTF-8 checked), numbers and the
// literal words.
#include <charconv>

#include "engine/platform/Compat.h"
#include "engine/platform/JsonChars.h"
#include "engine/platform/JsonTokenReader.h"
#include "engine/platform/Log.h"

namespace engine {

using json_chars::AppendUtf8;
using json_chars::Describe;
using json_chars::IsDigit;
using json_chars::IsLetter;

namespace {

// JSON's number grammar: -? (0 | [1-9][0-9]*) (. [0-9]+)? ([eE] [+-]? [0-9]+)?
bool IsJsonNumber(std::string_view s) {
  std::size_t i = 0;
  auto digits = [&] {
    const std::size_t start = i;
    while (i < s.size() && IsDigit(s[i])) ++i;
    // False when no digit was there, which is what rejects "-", "1." and "1e+".
    return i > start;
  };
  if (i < s.size() && s[i] == '-') ++i;
  // A leading zero stands alone: "012" stops after the 0 and fails the final length test.
  if (i < s.size() && s[i] == '0') {
    ++i;
  } else if (!digits()) {
    return false;
  }
  if (i < s.size() && s[i] == '.') {
    ++i;
    if (!digits()) return false;
  }
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (!digits()) return false;
  }
  // Anything left over makes the text invalid, as the x in "0x10".
  return i == s.size();
}

}  // namespace

// Starts just after the opening quote and appends the unescaped text to `out`, consuming the
// closing quote. After a failure `out` may hold part of the string.
bool JsonTokenReader::ReadString(std::string& out) {
  const int startLine = line_, startColumn = column_ - 1;  // the opening quote
  for (;;) {
    const int line = line_, column = column_;
    const int c = Get();
    // Reported at the opening quote, since the end of the file would not tell which string was
    // left open.
    if (c == -1) return SetFail("the string is not closed", startLine, startColumn);
    if (c == -2) return SetFail(encodingMessage_, line, column);
    if (c == '"') return true;
    // -1 and -2 are below 0x20 as well, so both have to be handled before this test.
    if (c < 0x20) return SetFail(fmt::format("control character {} inside a string (escape it)", Describe(c)), line, column);
    if (c == '\\') {
      if (!ReadEscape(out, line, column)) return false;
      continue;
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
      continue;
    }
    if (!ReadUtf8Character(c, out, line, column)) return false;
  }
}

// `line` and `column` are those of the backslash, so that errors point at the start of the escape.
bool JsonTokenReader::ReadEscape(std::string& out, int line, int column) {
  const int e = Get();
  switch (e) {
    case '"': out += '"'; break;
    case '\\': out += '\\'; break;
    case '/': out += '/'; break;
    case 'b': out += '\b'; break;
    case 'f': out += '\f'; break;
    case 'n': out += '\n'; break;
    case 'r': out += '\r'; break;
    case 't': out += '\t'; break;
    case 'u': return ReadUnicodeEscape(out, line, column);
    default:
      return SetFail(fmt::format("unknown escape \\{} in a string", e >= 0x20 && e < 0x7f ? static_cast<char>(e) : '?'),
                     line, column);
  }
  return true;
}

bool JsonTokenReader::ReadHex4(std::uint32_t& value) {
  value = 0;
  for (int i = 0; i < 4; ++i) {
    const int h = Get();
    int d;
    if (IsDigit(h)) d = h - '0';
    else if (h >= 'a' && h <= 'f') d = h - 'a' + 10;
    else if (h >= 'A' && h <= 'F') d = h - 'A' + 10;
    else return false;
    // "20AC" builds up as 2, 32, 522, 8364, which is 0x20AC.
    value = value * 16 + static_cast<std::uint32_t>(d);
  }
  return true;
}

bool JsonTokenReader::ReadUnicodeEscape(std::string& out, int line, int column) {
  std::uint32_t cp;
  if (!ReadHex4(cp)) return SetFail("\\u needs four hexadecimal digits", line, column);
  // A low half is valid only after a high one, which consumes it below; one met here has no
  // partner.
  if (cp >= 0xDC00 && cp <= 0xDFFF) return SetFail("\\u escape of a lone low surrogate", line, column);
  if (cp >= 0xD800 && cp <= 0xDBFF) {
    std::uint32_t low;
    // The tests consume input from left to right and stop at the first mismatch, so `low` is
    // compared only once ReadHex4 has filled it.
    if (Get() != '\\' || Get() != 'u' || !ReadHex4(low) || low < 0xDC00 || low > 0xDFFF)
      return SetFail("\\u escape of a high surrogate without its low half", line, column);
    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
  }
  AppendUtf8(out, cp);
  return true;
}

bool JsonTokenReader::ReadUtf8Character(int c, std::string& out, int line, int column) {
  // A multi-byte UTF-8 character: check it is well formed.
  int extra;
  std::uint32_t cp;
  // The first byte gives the number of bytes to follow and the top bits. C0 and C1 could only
  // start overlong forms, and F5 upwards only values above 0x10FFFF, so they match no branch.
  if (c >= 0xC2 && c <= 0xDF) extra = 1, cp = static_cast<std::uint32_t>(c & 0x1F);
  else if (c >= 0xE0 && c <= 0xEF) extra = 2, cp = static_cast<std::uint32_t>(c & 0x0F);
  else if (c >= 0xF0 && c <= 0xF4) extra = 3, cp = static_cast<std::uint32_t>(c & 0x07);
  else return SetFail(fmt::format("invalid UTF-8 ({})", Describe(c)), line, column);
  std::string bytes(1, static_cast<char>(c));
  for (int i = 0; i < extra; ++i) {
    const int b = PeekByte();
    // The negative codes are tested first, because masking -1 or -2 could make it look like a
    // byte.
    if (b < 0 || (b & 0xC0) != 0x80) return SetFail("invalid UTF-8 (a character is cut short)", line, column);
    Get();
    bytes += static_cast<char>(b);
    cp = (cp << 6) | static_cast<std::uint32_t>(b & 0x3F);
  }
  // E0 80 AF decodes to 0x2F, which fits in one byte, and is refused. Two-byte forms need no test,
  // as C2 80 is already 0x80.
  const bool overlong = (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000);
  if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
    return SetFail("invalid UTF-8 (not a character)", line, column);
  out += bytes;
  return true;
}

bool JsonTokenReader::ReadNumber(int first, JsonToken& token) {
  const int line = token.line, column = token.column;
  // The number runs to the next separator, so that "0x10" or "5px" is one bad number
  // rather than a good one followed by a puzzle.
  std::string text(1, static_cast<char>(first));
  for (int c = PeekByte(); IsDigit(c) || IsLetter(c) || c == '.' || c == '+' || c == '-' || c == '_'; c = PeekByte())
    text += static_cast<char>(Get());
  if (!IsJsonNumber(text)) return SetFail(fmt::format("'{}' is not a number", Log::Printable(text)), line, column);
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  // The spelling decides the type, not the value: 1e3 and 2.0 are Float, 1000 is Integer.
  if (text.find_first_of(".eE") == std::string::npos) {
    // Integers must fit in 64 signed bits: 9223372036854775807 passes, and one more is an error
    // rather than a Float.
    auto [ptr, ec] = std::from_chars(begin, end, token.integer);
    if (ec != std::errc() || ptr != end)
      return SetFail(fmt::format("the integer {} is out of range", Log::Printable(text)), line, column);
    token.type = JsonTokenType::Integer;
    // A double holds whole numbers exactly up to 2^53; beyond that `number` may be rounded while
    // `integer` stays exact.
    token.number = static_cast<double>(token.integer);
    token.text = std::move(text);
    return true;
  }
  auto [ptr, ec] = FromChars(begin, end, token.number);
  if (ec != std::errc() || ptr != end)
    return SetFail(fmt::format("the number {} is out of range", Log::Printable(text)), line, column);
  token.type = JsonTokenType::Float;
  token.text = std::move(text);
  return true;
}

// Gathers the whole word before comparing, so "nullx" is one unknown word instead of null and a
// stray x. The comparison is case-sensitive: "True" is refused.
bool JsonTokenReader::ReadLiteral(int first, JsonToken& token) {
  std::string word(1, static_cast<char>(first));
  for (int c = PeekByte(); IsLetter(c) || IsDigit(c) || c == '_'; c = PeekByte()) word += static_cast<char>(Get());
  if (word == "true" || word == "false") {
    token.type = JsonTokenType::Bool;
    token.boolean = word == "true";
    return true;
  }
  if (word == "null") {
    token.type = JsonTokenType::Null;
    return true;
  }
  return SetFail(fmt::format("unknown word '{}' (values are strings in double quotes, numbers, true, false or null)",
                             Log::Printable(word)),
                 token.line, token.column);
}

}  // namespace engine
