#pragma once
// A streaming pull reader over a JSON document: one token per Next(), each with the
// 1-based line and column (in characters) where it starts, so loaders can say
// "file, line, field". Lines end at LF, CR LF or a lone CR. The text is UTF-8; a UTF-8 byte-order mark is skipped, and a
// UTF-16 one (either byte order) makes the reader decode UTF-16 instead.
//
// Errors (a file that cannot be opened, bad syntax, bad encoding) never throw: Next()
// returns an Error token, error() says where and why, and every later Next() returns the
// same error. A message quotes the document only in short pieces, in Log::Printable form.
// A file that cannot be opened has no place in it: line and column 0.
#include <cstdint>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class JsonTokenType {
  StartObject, EndObject, StartArray, EndArray,
  PropertyName, String, Integer, Float, Bool, Null,
  EndOfDocument, Error
};

std::string_view JsonTokenTypeName(JsonTokenType type);

struct JsonToken {
  JsonTokenType type = JsonTokenType::EndOfDocument;
  std::string text;          // PropertyName and String (unescaped); Integer and Float: as
                             // written; Error: the message
  std::int64_t integer = 0;  // Integer
  double number = 0;         // Float, and Integer as a double
  bool boolean = false;      // Bool
  int line = 1;
  int column = 1;

  bool IsValue() const;      // a scalar or the start of a container
};

struct JsonError {
  std::string file;
  int line = 0;
  int column = 0;
  std::string message;
  std::string ToString() const;  // "file:line:column: message" ("file: message" without a place)
};

class JsonTokenReader {
 public:
  // Reads the file at `path` as it goes; a file that cannot be opened is an error result.
  explicit JsonTokenReader(const std::string& path);
  // Reads text held in memory; `name` stands for the file in errors.
  static JsonTokenReader FromText(std::string text, std::string name = "<text>");

  JsonTokenReader(JsonTokenReader&&) noexcept;
  JsonTokenReader& operator=(JsonTokenReader&&) noexcept;
  ~JsonTokenReader();

  JsonToken Next();
  // The token Next() would return, without consuming it.
  const JsonToken& Peek();
  // Skips one whole value (after a PropertyName, or inside an array). False on error.
  bool SkipValue();

  const std::optional<JsonError>& error() const { return error_; }
  const std::string& file() const { return file_; }
  // Containers open at the current point.
  int depth() const { return static_cast<int>(stack_.size()); }
  void Close();

 private:
  enum class Expect { Value, ValueOrEndArray, NameOrEndObject, Name, Colon, CommaOrEnd, End, Done };
  enum class Encoding { Utf8, Utf16Le, Utf16Be };

  JsonTokenReader(std::unique_ptr<std::istream> in, std::string file);
  JsonToken Read();
  // The token that character c at (line, column) begins, by what may come now; nothing
  // for a comma between members, which only changes what comes next.
  std::optional<JsonToken> ReadExpected(int c, int line, int column);
  JsonToken ReadInArray(int c, int line, int column);
  JsonToken ReadInObject(int c, int line, int column);
  JsonToken ReadAfterColon(int c, int line, int column);
  std::optional<JsonToken> ReadCommaOrEnd(int c, int line, int column);
  JsonToken ReadValue(int c, int line, int column);
  // JsonTokenScalars.cpp: the scalars.
  bool ReadString(std::string& out);
  bool ReadEscape(std::string& out, int line, int column);
  bool ReadUnicodeEscape(std::string& out, int line, int column);
  bool ReadHex4(std::uint32_t& value);
  bool ReadUtf8Character(int first, std::string& out, int line, int column);
  bool ReadNumber(int first, JsonToken& token);
  bool ReadLiteral(int first, JsonToken& token);
  void AfterValue();
  JsonToken Fail(std::string message, int line, int column);
  bool SetFail(std::string message, int line, int column);  // for the helpers; returns false
  JsonToken FailFromHelper();

  // Characters: bytes of UTF-8 text (decoded from UTF-16 when the mark says so).
  // -1 at the end, -2 on an encoding error (encodingMessage_ says which).
  int Get();  // advances line and column
  int PeekByte();
  int NextByte();
  int RawByte();
  void DetectEncoding();
  void SkipWhitespace();

  std::unique_ptr<std::istream> in_;
  std::string file_;
  Encoding encoding_ = Encoding::Utf8;
  std::vector<int> rawBack_;  // raw bytes put back while looking for a mark
  std::vector<int> pending_;  // decoded UTF-8 bytes waiting, next is back()
  int lookahead_ = kNoByte;
  static constexpr int kNoByte = -3;
  std::string encodingMessage_;
  std::string failMessage_;
  int failLine_ = 0;
  int failColumn_ = 0;
  std::vector<char> stack_;   // '{' or '['
  Expect expect_ = Expect::Value;
  int line_ = 1;
  int column_ = 1;
  bool afterCr_ = false;  // the last character was a CR, so an LF now ends no new line
  bool started_ = false;
  std::optional<JsonToken> peeked_;
  std::optional<JsonError> error_;
  JsonToken errorToken_;
};

}  // namespace engine
