#include "engine/platform/JsonTokenReader.h"

#include <fmt/format.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/Compat.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

std::string Describe(int c) {
  if (c == -1) return "the end of the file";
  if (c >= 0x20 && c < 0x7f) return fmt::format("'{}'", static_cast<char>(c));
  return fmt::format("byte 0x{:02X}", c);
}

void AppendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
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

bool IsDigit(int c) { return c >= '0' && c <= '9'; }
bool IsLetter(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// JSON's number grammar: -? (0 | [1-9][0-9]*) (. [0-9]+)? ([eE] [+-]? [0-9]+)?
bool IsJsonNumber(std::string_view s) {
  std::size_t i = 0;
  auto digits = [&] {
    const std::size_t start = i;
    while (i < s.size() && IsDigit(s[i])) ++i;
    return i > start;
  };
  if (i < s.size() && s[i] == '-') ++i;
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
  return i == s.size();
}

}  // namespace

std::string_view JsonTokenTypeName(JsonTokenType type) {
  switch (type) {
    case JsonTokenType::StartObject: return "start of object";
    case JsonTokenType::EndObject: return "end of object";
    case JsonTokenType::StartArray: return "start of array";
    case JsonTokenType::EndArray: return "end of array";
    case JsonTokenType::PropertyName: return "property name";
    case JsonTokenType::String: return "string";
    case JsonTokenType::Integer: return "integer";
    case JsonTokenType::Float: return "float";
    case JsonTokenType::Bool: return "bool";
    case JsonTokenType::Null: return "null";
    case JsonTokenType::EndOfDocument: return "end of document";
    case JsonTokenType::Error: return "error";
  }
  return "?";
}

bool JsonToken::IsValue() const {
  switch (type) {
    case JsonTokenType::StartObject:
    case JsonTokenType::StartArray:
    case JsonTokenType::String:
    case JsonTokenType::Integer:
    case JsonTokenType::Float:
    case JsonTokenType::Bool:
    case JsonTokenType::Null:
      return true;
    default:
      return false;
  }
}

std::string JsonError::ToString() const {
  if (line <= 0) return fmt::format("{}: {}", file, message);
  return fmt::format("{}:{}:{}: {}", file, line, column, message);
}

// --- construction ------------------------------------------------------------------------

JsonTokenReader::JsonTokenReader(const std::string& path) : file_(path) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    Fail("is a folder, not a file", 0, 0);
    return;
  }
  auto in = std::make_unique<std::ifstream>(path, std::ios::binary);
  if (!*in) {
    Fail("cannot open the file", 0, 0);
    return;
  }
  in_ = std::move(in);
}

JsonTokenReader::JsonTokenReader(std::unique_ptr<std::istream> in, std::string file)
    : in_(std::move(in)), file_(std::move(file)) {}

JsonTokenReader JsonTokenReader::FromText(std::string text, std::string name) {
  return JsonTokenReader(std::make_unique<std::istringstream>(std::move(text), std::ios::binary), std::move(name));
}

JsonTokenReader::JsonTokenReader(JsonTokenReader&&) noexcept = default;
JsonTokenReader& JsonTokenReader::operator=(JsonTokenReader&&) noexcept = default;
JsonTokenReader::~JsonTokenReader() = default;

void JsonTokenReader::Close() { in_.reset(); }

// --- bytes ---------------------------------------------------------------------------------

int JsonTokenReader::RawByte() {
  if (!rawBack_.empty()) {
    const int b = rawBack_.back();
    rawBack_.pop_back();
    return b;
  }
  if (!in_) return -1;
  const auto c = in_->rdbuf()->sbumpc();
  return c == std::char_traits<char>::eof() ? -1 : static_cast<unsigned char>(c);
}

void JsonTokenReader::DetectEncoding() {
  const int b0 = RawByte();
  if (b0 == 0xEF) {
    const int b1 = RawByte();
    const int b2 = b1 == 0xBB ? RawByte() : -1;
    if (b1 == 0xBB && b2 == 0xBF) return;
    if (b2 >= 0) rawBack_.push_back(b2);
    if (b1 >= 0) rawBack_.push_back(b1);
    rawBack_.push_back(b0);
    return;
  }
  if (b0 == 0xFF || b0 == 0xFE) {
    const int b1 = RawByte();
    if (b0 == 0xFF && b1 == 0xFE) {
      encoding_ = Encoding::Utf16Le;
      return;
    }
    if (b0 == 0xFE && b1 == 0xFF) {
      encoding_ = Encoding::Utf16Be;
      return;
    }
    if (b1 >= 0) rawBack_.push_back(b1);
  }
  if (b0 >= 0) rawBack_.push_back(b0);
}

int JsonTokenReader::NextByte() {
  if (!pending_.empty()) {
    const int b = pending_.back();
    pending_.pop_back();
    return b;
  }
  if (encoding_ == Encoding::Utf8) return RawByte();

  auto unit = [this]() -> int {
    const int a = RawByte();
    if (a < 0) return -1;
    const int b = RawByte();
    if (b < 0) return -2;
    return encoding_ == Encoding::Utf16Le ? (a | (b << 8)) : ((a << 8) | b);
  };
  int u = unit();
  if (u == -1) return -1;
  std::uint32_t cp = 0;
  if (u == -2) {
    encodingMessage_ = "the UTF-16 text ends in half a character";
    return -2;
  }
  if (u >= 0xD800 && u <= 0xDBFF) {
    const int low = unit();
    if (low < 0xDC00 || low > 0xDFFF) {
      encodingMessage_ = "broken UTF-16 surrogate pair";
      return -2;
    }
    cp = 0x10000 + ((static_cast<std::uint32_t>(u) - 0xD800) << 10) + (static_cast<std::uint32_t>(low) - 0xDC00);
  } else if (u >= 0xDC00 && u <= 0xDFFF) {
    encodingMessage_ = "broken UTF-16 surrogate pair";
    return -2;
  } else {
    cp = static_cast<std::uint32_t>(u);
  }
  std::string bytes;
  AppendUtf8(bytes, cp);
  for (auto it = bytes.rbegin(); it != bytes.rend(); ++it) pending_.push_back(static_cast<unsigned char>(*it));
  return NextByte();
}

int JsonTokenReader::PeekByte() {
  if (lookahead_ == kNoByte) lookahead_ = NextByte();
  return lookahead_;
}

int JsonTokenReader::Get() {
  int c;
  if (lookahead_ != kNoByte) {
    c = lookahead_;
    lookahead_ = kNoByte;
  } else {
    c = NextByte();
  }
  // A line ends at LF, CR LF or a lone CR.
  const bool crlf = c == '\n' && afterCr_;
  afterCr_ = c == '\r';
  if (crlf) return c;
  if (c == '\r' || c == '\n') {
    ++line_;
    column_ = 1;
  } else if (c >= 0 && (c & 0xC0) != 0x80) {  // continuation bytes share their character's column
    ++column_;
  }
  return c;
}

void JsonTokenReader::SkipWhitespace() {
  for (int c = PeekByte(); c == ' ' || c == '\t' || c == '\n' || c == '\r'; c = PeekByte()) Get();
}

// --- tokens ----------------------------------------------------------------------------------

JsonToken JsonTokenReader::Fail(std::string message, int line, int column) {
  error_ = JsonError{file_, line, column, message};
  errorToken_ = JsonToken{};
  errorToken_.type = JsonTokenType::Error;
  errorToken_.text = std::move(message);
  errorToken_.line = line;
  errorToken_.column = column;
  expect_ = Expect::Done;
  return errorToken_;
}

bool JsonTokenReader::SetFail(std::string message, int line, int column) {
  failMessage_ = std::move(message);
  failLine_ = line;
  failColumn_ = column;
  return false;
}

JsonToken JsonTokenReader::FailFromHelper() { return Fail(failMessage_, failLine_, failColumn_); }

JsonToken JsonTokenReader::Next() {
  if (peeked_) {
    JsonToken t = std::move(*peeked_);
    peeked_.reset();
    return t;
  }
  try {
    return Read();
  } catch (const std::exception& e) {
    return Fail(fmt::format("cannot read on: {}", e.what()), line_, column_);
  }
}

const JsonToken& JsonTokenReader::Peek() {
  if (!peeked_) peeked_ = Next();
  return *peeked_;
}

bool JsonTokenReader::SkipValue() {
  const JsonToken& next = Peek();
  if (next.type == JsonTokenType::Error || next.type == JsonTokenType::EndObject ||
      next.type == JsonTokenType::EndArray || next.type == JsonTokenType::EndOfDocument)
    return false;
  JsonToken t = Next();
  if (t.type == JsonTokenType::PropertyName) t = Next();
  if (t.type == JsonTokenType::Error) return false;
  if (t.type != JsonTokenType::StartObject && t.type != JsonTokenType::StartArray) return true;
  for (int open = 1; open > 0;) {
    t = Next();
    switch (t.type) {
      case JsonTokenType::StartObject:
      case JsonTokenType::StartArray: ++open; break;
      case JsonTokenType::EndObject:
      case JsonTokenType::EndArray: --open; break;
      case JsonTokenType::Error:
      case JsonTokenType::EndOfDocument: return false;
      default: break;
    }
  }
  return true;
}

JsonToken JsonTokenReader::Read() {
  if (error_) return errorToken_;
  if (!started_) {
    started_ = true;
    DetectEncoding();
  }
  for (;;) {
    SkipWhitespace();
    const int line = line_, column = column_;
    const int c = Get();
    if (c == -2) return Fail(encodingMessage_, line, column);

    switch (expect_) {
      case Expect::Done: {
        JsonToken t;
        t.type = JsonTokenType::EndOfDocument;
        t.line = line;
        t.column = column;
        return t;
      }
      case Expect::End:
        if (c != -1) return Fail(fmt::format("unexpected {} after the end of the document", Describe(c)), line, column);
        expect_ = Expect::Done;
        {
          JsonToken t;
          t.type = JsonTokenType::EndOfDocument;
          t.line = line;
          t.column = column;
          return t;
        }
      case Expect::Value:
      case Expect::ValueOrEndArray:
        if (c == ']' && !stack_.empty()) {
          if (expect_ == Expect::Value) return Fail("a comma before ']' (trailing comma)", line, column);
          stack_.pop_back();
          AfterValue();
          JsonToken t;
          t.type = JsonTokenType::EndArray;
          t.line = line;
          t.column = column;
          return t;
        }
        return ReadValue(c, line, column);
      case Expect::NameOrEndObject:
      case Expect::Name:
        if (c == '}') {
          if (expect_ == Expect::Name) return Fail("a comma before '}' (trailing comma)", line, column);
          stack_.pop_back();
          AfterValue();
          JsonToken t;
          t.type = JsonTokenType::EndObject;
          t.line = line;
          t.column = column;
          return t;
        }
        if (c != '"') {
          if (c == -1) return Fail("the file ends inside an object: missing '}'", line, column);
          return Fail(fmt::format("expected a property name in double quotes, found {}", Describe(c)), line, column);
        }
        {
          JsonToken t;
          t.type = JsonTokenType::PropertyName;
          t.line = line;
          t.column = column;
          if (!ReadString(t.text)) return FailFromHelper();
          expect_ = Expect::Colon;
          return t;
        }
      case Expect::Colon:
        if (c != ':') return Fail(fmt::format("expected ':' after the property name, found {}", Describe(c)), line, column);
        expect_ = Expect::Value;
        SkipWhitespace();
        {
          const int vline = line_, vcolumn = column_;
          const int v = Get();
          if (v == -2) return Fail(encodingMessage_, vline, vcolumn);
          return ReadValue(v, vline, vcolumn);
        }
      case Expect::CommaOrEnd: {
        const char open = stack_.back();
        const char close = open == '{' ? '}' : ']';
        if (c == ',') {
          expect_ = open == '{' ? Expect::Name : Expect::Value;
          continue;
        }
        if (c == close) {
          stack_.pop_back();
          AfterValue();
          JsonToken t;
          t.type = open == '{' ? JsonTokenType::EndObject : JsonTokenType::EndArray;
          t.line = line;
          t.column = column;
          return t;
        }
        if (c == -1) return Fail(fmt::format("the file ends inside an {}: missing '{}'", open == '{' ? "object" : "array", close), line, column);
        return Fail(fmt::format("expected ',' or '{}', found {}", close, Describe(c)), line, column);
      }
    }
  }
}

void JsonTokenReader::AfterValue() { expect_ = stack_.empty() ? Expect::End : Expect::CommaOrEnd; }

JsonToken JsonTokenReader::ReadValue(int c, int line, int column) {
  JsonToken t;
  t.line = line;
  t.column = column;
  if (c == '{' || c == '[') {
    stack_.push_back(static_cast<char>(c));
    expect_ = c == '{' ? Expect::NameOrEndObject : Expect::ValueOrEndArray;
    t.type = c == '{' ? JsonTokenType::StartObject : JsonTokenType::StartArray;
    return t;
  }
  bool ok;
  if (c == '"') {
    t.type = JsonTokenType::String;
    ok = ReadString(t.text);
  } else if (c == '-' || IsDigit(c)) {
    ok = ReadNumber(c, t);
  } else if (IsLetter(c)) {
    ok = ReadLiteral(c, t);
  } else if (c == -1) {
    return Fail("the file ends where a value was expected", line, column);
  } else {
    return Fail(fmt::format("expected a value, found {}", Describe(c)), line, column);
  }
  if (!ok) return FailFromHelper();
  AfterValue();
  return t;
}

bool JsonTokenReader::ReadString(std::string& out) {
  const int startLine = line_, startColumn = column_ - 1;  // the opening quote
  for (;;) {
    const int line = line_, column = column_;
    const int c = Get();
    if (c == -1) return SetFail("the string is not closed", startLine, startColumn);
    if (c == -2) return SetFail(encodingMessage_, line, column);
    if (c == '"') return true;
    if (c < 0x20) return SetFail(fmt::format("control character {} inside a string (escape it)", Describe(c)), line, column);
    if (c == '\\') {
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
        case 'u': {
          auto hex4 = [this](std::uint32_t& value) {
            value = 0;
            for (int i = 0; i < 4; ++i) {
              const int h = Get();
              int d;
              if (IsDigit(h)) d = h - '0';
              else if (h >= 'a' && h <= 'f') d = h - 'a' + 10;
              else if (h >= 'A' && h <= 'F') d = h - 'A' + 10;
              else return false;
              value = value * 16 + static_cast<std::uint32_t>(d);
            }
            return true;
          };
          std::uint32_t cp;
          if (!hex4(cp)) return SetFail("\\u needs four hexadecimal digits", line, column);
          if (cp >= 0xDC00 && cp <= 0xDFFF) return SetFail("\\u escape of a lone low surrogate", line, column);
          if (cp >= 0xD800 && cp <= 0xDBFF) {
            std::uint32_t low;
            if (Get() != '\\' || Get() != 'u' || !hex4(low) || low < 0xDC00 || low > 0xDFFF)
              return SetFail("\\u escape of a high surrogate without its low half", line, column);
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          }
          AppendUtf8(out, cp);
          break;
        }
        default:
          return SetFail(fmt::format("unknown escape \\{} in a string", e >= 0x20 && e < 0x7f ? static_cast<char>(e) : '?'),
                         line, column);
      }
      continue;
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
      continue;
    }
    // A multi-byte UTF-8 character: check it is well formed.
    int extra;
    std::uint32_t cp;
    if (c >= 0xC2 && c <= 0xDF) extra = 1, cp = static_cast<std::uint32_t>(c & 0x1F);
    else if (c >= 0xE0 && c <= 0xEF) extra = 2, cp = static_cast<std::uint32_t>(c & 0x0F);
    else if (c >= 0xF0 && c <= 0xF4) extra = 3, cp = static_cast<std::uint32_t>(c & 0x07);
    else return SetFail(fmt::format("invalid UTF-8 ({})", Describe(c)), line, column);
    std::string bytes(1, static_cast<char>(c));
    for (int i = 0; i < extra; ++i) {
      const int b = PeekByte();
      if (b < 0 || (b & 0xC0) != 0x80) return SetFail("invalid UTF-8 (a character is cut short)", line, column);
      Get();
      bytes += static_cast<char>(b);
      cp = (cp << 6) | static_cast<std::uint32_t>(b & 0x3F);
    }
    const bool overlong = (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000);
    if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
      return SetFail("invalid UTF-8 (not a character)", line, column);
    out += bytes;
  }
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
  if (text.find_first_of(".eE") == std::string::npos) {
    auto [ptr, ec] = std::from_chars(begin, end, token.integer);
    if (ec != std::errc() || ptr != end)
      return SetFail(fmt::format("the integer {} is out of range", Log::Printable(text)), line, column);
    token.type = JsonTokenType::Integer;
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
