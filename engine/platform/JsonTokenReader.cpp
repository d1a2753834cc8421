/*
 * Turns a JSON document into tokens with an explicit state machine instead of recursion. Bytes
 * climb from RawByte through NextByte, which decodes UTF-16, to Get, the one place that counts
 * lines and columns. Read skips whitespace and hands the next character to ReadExpected, where
 * expect_ says what may come now and stack_ remembers the open containers. Finished values and
 * closing brackets pass through AfterValue, which picks the next state. Scalar helpers park a
 * failure with SetFail, and Fail turns it into the error that every later read returns.
 */
#include "engine/platform/JsonTokenReader.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/JsonChars.h"
#include "engine/platform/Log.h"

namespace engine {

using json_chars::AppendUtf8;
using json_chars::Describe;
using json_chars::IsDigit;
using json_chars::IsLetter;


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
  // Reached only by a value outside the enumerators, since each of them returns above.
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
  // Tested first because on Linux a folder can be opened for reading and fails only at the first
  // read. With the error code overload a missing path does not throw here; it falls through to the
  // open below.
  if (std::filesystem::is_directory(path, ec)) {
    Fail("is a folder, not a file", 0, 0);
    return;
  }
  // Binary, so that CR and LF reach Get as they stand in the file.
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

// From here on RawByte reports the end of input, but a peeked token and bytes already put back,
// decoded or looked at are still delivered.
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

// Has to run before the first NextByte: bytes that turn out to be no mark go back raw, to be read
// again under the encoding chosen here.
void JsonTokenReader::DetectEncoding() {
  const int b0 = RawByte();
  if (b0 == 0xEF) {
    const int b1 = RawByte();
    const int b2 = b1 == 0xBB ? RawByte() : -1;
    if (b1 == 0xBB && b2 == 0xBF) return;
    // Put back last byte first, because RawByte takes from the back: EF BB 41 is stored as 41 BB
    // EF and read again as EF BB 41. The end marker -1 is not put back.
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

  // One 16-bit unit: -1 when the input ends between units, -2 when it ends after a single byte.
  // The bytes 41 00 give 0x0041 in little-endian order.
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
    // The lower bound also catches -1 and -2, so a high surrogate at the end of the input is a
    // broken pair too.
    if (low < 0xDC00 || low > 0xDFFF) {
      encodingMessage_ = "broken UTF-16 surrogate pair";
      return -2;
    }
    // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    cp = 0x10000 + ((static_cast<std::uint32_t>(u) - 0xD800) << 10) + (static_cast<std::uint32_t>(low) - 0xDC00);
  } else if (u >= 0xDC00 && u <= 0xDFFF) {
    encodingMessage_ = "broken UTF-16 surrogate pair";
    return -2;
  } else {
    cp = static_cast<std::uint32_t>(u);
  }
  std::string bytes;
  AppendUtf8(bytes, cp);
  // Stored in reverse because the next byte is taken from the back. At least one byte is waiting
  // now, so the call below returns without decoding further.
  for (auto it = bytes.rbegin(); it != bytes.rend(); ++it) pending_.push_back(static_cast<unsigned char>(*it));
  return NextByte();
}

int JsonTokenReader::PeekByte() {
  // kNoByte differs from -1 and -2, so the end and an encoding error can be held as lookahead like
  // a byte.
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
  // The CR before this LF has already ended the line; counting it again would put later errors a
  // line too low.
  if (crlf) return c;
  if (c == '\r' || c == '\n') {
    ++line_;
    column_ = 1;
  } else if (c >= 0 && (c & 0xC0) != 0x80) {  // continuation bytes share their character's column
    ++column_;
  }
  return c;
}

// Only peeks at the character that stops it, so that line_ and column_ are then the place of the
// next token's first character.
void JsonTokenReader::SkipWhitespace() {
  for (int c = PeekByte(); c == ' ' || c == '\t' || c == '\n' || c == '\r'; c = PeekByte()) Get();
}

// --- tokens ----------------------------------------------------------------------------------

JsonToken JsonTokenReader::Fail(std::string message, int line, int column) {
  // The message is copied here and moved only below, since both the error and the token need it.
  // Read tests error_ before anything else, which makes the first syntax error final.
  error_ = JsonError{file_, line, column, message};
  errorToken_ = JsonToken{};
  errorToken_.type = JsonTokenType::Error;
  errorToken_.text = std::move(message);
  errorToken_.line = line;
  errorToken_.column = column;
  expect_ = Expect::Done;
  return errorToken_;
}

// Lets a helper that returns bool fail in one statement. The caller must pass the false on to
// FailFromHelper, or the failure is lost.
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
  // An exception from below, such as std::bad_alloc while a string grows, becomes an Error token
  // at the current position.
  try {
    return Read();
  } catch (const std::exception& e) {
    return Fail(fmt::format("cannot read on: {}", e.what()), line_, column_);
  }
}

// The reference is good until the next Next(), which moves the token out and empties peeked_.
const JsonToken& JsonTokenReader::Peek() {
  if (!peeked_) peeked_ = Next();
  return *peeked_;
}

// A closing token, the end or an error is left unconsumed, so a loop over an array can stop on
// false and still read the ']'. Before a property name, both the name and its value are skipped.
bool JsonTokenReader::SkipValue() {
  const JsonToken& next = Peek();
  if (next.type == JsonTokenType::Error || next.type == JsonTokenType::EndObject ||
      next.type == JsonTokenType::EndArray || next.type == JsonTokenType::EndOfDocument)
    return false;
  JsonToken t = Next();
  if (t.type == JsonTokenType::PropertyName) t = Next();
  if (t.type == JsonTokenType::Error) return false;
  if (t.type != JsonTokenType::StartObject && t.type != JsonTokenType::StartArray) return true;
  // Counts open containers without caring for their kind, as the reader itself rejects mismatched
  // brackets: [1,{"a":2}] goes 1, 2, 1, 0.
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

namespace {

JsonToken Marker(JsonTokenType type, int line, int column) {
  JsonToken t;
  t.type = type;
  t.line = line;
  t.column = column;
  return t;
}

}  // namespace

JsonToken JsonTokenReader::Read() {
  if (error_) return errorToken_;
  if (!started_) {
    started_ = true;
    DetectEncoding();
  }
  for (;;) {
    SkipWhitespace();
    // Taken after the whitespace and before Get moves on, so that a token is placed at its first
    // character.
    const int line = line_, column = column_;
    const int c = Get();
    if (c == -2) return Fail(encodingMessage_, line, column);
    // Nothing comes back only for a comma, which has changed expect_; the loop then reads what
    // follows it.
    if (auto token = ReadExpected(c, line, column)) return std::move(*token);
  }
}

std::optional<JsonToken> JsonTokenReader::ReadExpected(int c, int line, int column) {
  switch (expect_) {
    case Expect::Done:
      // Calls after the end keep returning the end.
      return Marker(JsonTokenType::EndOfDocument, line, column);
    case Expect::End:
      if (c != -1) return Fail(fmt::format("unexpected {} after the end of the document", Describe(c)), line, column);
      expect_ = Expect::Done;
      return Marker(JsonTokenType::EndOfDocument, line, column);
    case Expect::Value:
    case Expect::ValueOrEndArray:
      return ReadInArray(c, line, column);
    case Expect::NameOrEndObject:
    case Expect::Name:
      return ReadInObject(c, line, column);
    case Expect::Colon:
      return ReadAfterColon(c, line, column);
    case Expect::CommaOrEnd:
      return ReadCommaOrEnd(c, line, column);
  }
  return std::nullopt;
}

JsonToken JsonTokenReader::ReadInArray(int c, int line, int column) {
  // With no container open, a stray ']' goes on to ReadValue and is reported as a character that
  // starts no value.
  if (c == ']' && !stack_.empty()) {
    // '[' sets ValueOrEndArray and only a comma leads back to Value inside an array, so "[]"
    // passes and "[1,]" fails here.
    if (expect_ == Expect::Value) return Fail("a comma before ']' (trailing comma)", line, column);
    stack_.pop_back();
    AfterValue();
    return Marker(JsonTokenType::EndArray, line, column);
  }
  return ReadValue(c, line, column);
}

JsonToken JsonTokenReader::ReadInObject(int c, int line, int column) {
  if (c == '}') {
    // The same split for objects: Name follows a comma, NameOrEndObject follows '{'.
    if (expect_ == Expect::Name) return Fail("a comma before '}' (trailing comma)", line, column);
    stack_.pop_back();
    AfterValue();
    return Marker(JsonTokenType::EndObject, line, column);
  }
  if (c != '"') {
    if (c == -1) return Fail("the file ends inside an object: missing '}'", line, column);
    return Fail(fmt::format("expected a property name in double quotes, found {}", Describe(c)), line, column);
  }
  JsonToken t = Marker(JsonTokenType::PropertyName, line, column);
  if (!ReadString(t.text)) return FailFromHelper();
  expect_ = Expect::Colon;
  return t;
}

JsonToken JsonTokenReader::ReadAfterColon(int c, int line, int column) {
  if (c != ':') return Fail(fmt::format("expected ':' after the property name, found {}", Describe(c)), line, column);
  expect_ = Expect::Value;
  // The value gets its own position, so an error in it points at the value rather than the colon.
  SkipWhitespace();
  const int vline = line_, vcolumn = column_;
  const int v = Get();
  if (v == -2) return Fail(encodingMessage_, vline, vcolumn);
  return ReadValue(v, vline, vcolumn);
}

std::optional<JsonToken> JsonTokenReader::ReadCommaOrEnd(int c, int line, int column) {
  // Never empty here: AfterValue chooses CommaOrEnd only while a container is open.
  const char open = stack_.back();
  const char close = open == '{' ? '}' : ']';
  if (c == ',') {
    expect_ = open == '{' ? Expect::Name : Expect::Value;
    return std::nullopt;
  }
  if (c == close) {
    stack_.pop_back();
    AfterValue();
    return Marker(open == '{' ? JsonTokenType::EndObject : JsonTokenType::EndArray, line, column);
  }
  if (c == -1) return Fail(fmt::format("the file ends inside an {}: missing '{}'", open == '{' ? "object" : "array", close), line, column);
  return Fail(fmt::format("expected ',' or '{}', found {}", close, Describe(c)), line, column);
}

// Decides by the container around the value, so a closing bracket must pop its own entry before
// calling this.
void JsonTokenReader::AfterValue() { expect_ = stack_.empty() ? Expect::End : Expect::CommaOrEnd; }

JsonToken JsonTokenReader::ReadValue(int c, int line, int column) {
  JsonToken t;
  // Set before the helpers run, because ReadNumber and ReadLiteral take the place of their errors
  // from the token.
  t.line = line;
  t.column = column;
  if (c == '{' || c == '[') {
    // Returns without AfterValue: a container counts as a finished value only at its closing
    // bracket.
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

}  // namespace engine
