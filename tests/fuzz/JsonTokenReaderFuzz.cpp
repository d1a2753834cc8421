// Any bytes through the JSON token reader. It must end every document in its end or in
// an error, keep containers balanced, move only forward, and give an error once, as one
// short printable line that then stays. Reading again while peeking and skipping values
// must end the same way.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/JsonTokenReader.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

using engine::JsonToken;
using engine::JsonTokenReader;
using engine::JsonTokenType;

// A message quotes at most a short piece of the document (200 bytes, at most four
// times as long once escaped).
constexpr std::size_t kMaxMessage = 1024;

struct Ending {
  JsonTokenType type = JsonTokenType::EndOfDocument;
  std::string text;
  int line = 0;
  int column = 0;
  bool operator==(const Ending&) const = default;
};

bool IsJsonInteger(const std::string& text) {
  std::size_t i = text.size() > 0 && text[0] == '-' ? 1 : 0;
  if (i == text.size()) return false;
  if (text[i] == '0') return i + 1 == text.size();
  for (; i < text.size(); ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  return true;
}

// Checks each token against the structure read so far.
class Checker {
 public:
  explicit Checker(JsonTokenReader& reader) : reader_(reader) {}

  // True once the document has ended.
  bool See(const JsonToken& t) {
    const char* type = engine::JsonTokenTypeName(t.type).data();
    FUZZ_CHECK(t.line >= 1 && t.column >= 1, "%s at %d:%d", type, t.line, t.column);
    const bool forward = t.line > line_ || (t.line == line_ && t.column > column_);
    FUZZ_CHECK(forward, "%s at %d:%d after a token at %d:%d", type, t.line, t.column, line_,
               column_);
    line_ = t.line;
    column_ = t.column;

    const bool inObject = !open_.empty() && open_.back() == '{';
    if (t.type == JsonTokenType::PropertyName) {
      FUZZ_CHECK(inObject && !afterName_, "a property name outside an object's name slot");
      afterName_ = true;
    } else if (t.IsValue()) {
      FUZZ_CHECK(!inObject || afterName_, "a value in an object without its name");
      afterName_ = false;
      if (open_.empty()) {
        FUZZ_CHECK(topValues_ == 0, "a second value after the document");
        ++topValues_;
      }
    }
    switch (t.type) {
      case JsonTokenType::StartObject:
        open_.push_back('{');
        break;
      case JsonTokenType::StartArray:
        open_.push_back('[');
        break;
      case JsonTokenType::EndObject:
      case JsonTokenType::EndArray: {
        const char expected = t.type == JsonTokenType::EndObject ? '{' : '[';
        FUZZ_CHECK(!open_.empty() && open_.back() == expected && !afterName_, "an unbalanced %s",
                   type);
        open_.pop_back();
        break;
      }
      case JsonTokenType::PropertyName:
      case JsonTokenType::String:
        FUZZ_CHECK(fuzz::IsUtf8(t.text), "a string that is not UTF-8");
        break;
      case JsonTokenType::Integer:
        FUZZ_CHECK(IsJsonInteger(t.text), "integer text '%s'", t.text.c_str());
        FUZZ_CHECK(t.number == static_cast<double>(t.integer), "integer %s as a double",
                   t.text.c_str());
        break;
      case JsonTokenType::Float:
        FUZZ_CHECK(std::isfinite(t.number) && !t.text.empty(), "float '%s'", t.text.c_str());
        break;
      case JsonTokenType::EndOfDocument:
        FUZZ_CHECK(open_.empty() && topValues_ == 1, "the end with %zu open, %d values",
                   open_.size(), topValues_);
        return true;
      case JsonTokenType::Error: {
        const auto& error = reader_.error();
        FUZZ_CHECK(error.has_value() && error->message == t.text && error->line == t.line &&
                       error->column == t.column,
                   "the error token and error() differ");
        FUZZ_CHECK(fuzz::IsPrintableLine(t.text, kMaxMessage), "message of %zu bytes: %.300s",
                   t.text.size(), t.text.c_str());
        return true;
      }
      default:
        break;
    }
    FUZZ_CHECK(reader_.depth() == static_cast<int>(open_.size()), "depth %d, %zu open",
               reader_.depth(), open_.size());
    return false;
  }

 private:
  JsonTokenReader& reader_;
  std::vector<char> open_;
  bool afterName_ = false;
  int topValues_ = 0;
  int line_ = 0;
  int column_ = 0;
};

Ending EndingOf(const JsonToken& t) { return {t.type, t.text, t.line, t.column}; }

// Every token after the end of the document repeats it.
void CheckItStays(JsonTokenReader& reader, const Ending& ending) {
  for (int i = 0; i < 2; ++i) {
    const Ending again = EndingOf(reader.Next());
    FUZZ_CHECK(
        again.type == ending.type && (ending.type != JsonTokenType::Error || again == ending),
        "the end does not stay");
  }
}

Ending ReadPlain(const std::string& text, std::size_t limit) {
  auto reader = JsonTokenReader::FromText(text, "fuzz.json");
  Checker checker(reader);
  for (std::size_t i = 0; i < limit; ++i) {
    const JsonToken t = reader.Next();
    if (checker.See(t)) {
      CheckItStays(reader, EndingOf(t));
      return EndingOf(t);
    }
  }
  FUZZ_CHECK(false, "no end after %zu tokens", limit);
  return {};
}

// Peeks before every token and skips every other value, names with theirs.
Ending ReadSkipping(const std::string& text, std::size_t limit) {
  auto reader = JsonTokenReader::FromText(text, "fuzz.json");
  bool skip = true;  // the first value is read, not skipped
  for (std::size_t i = 0; i < limit; ++i) {
    const JsonToken peeked = reader.Peek();
    if (peeked.type == JsonTokenType::PropertyName || peeked.IsValue()) {
      skip = !skip;
      if (skip) {
        reader.SkipValue();
        continue;
      }
    }
    const JsonToken t = reader.Next();
    FUZZ_CHECK(EndingOf(t) == EndingOf(peeked), "Peek and Next differ");
    if (t.type == JsonTokenType::EndOfDocument || t.type == JsonTokenType::Error)
      return EndingOf(t);
  }
  FUZZ_CHECK(false, "no end after %zu tokens while skipping", limit);
  return {};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  // Every token but the last takes at least one byte.
  const std::size_t limit = size + 2;
  const Ending plain = ReadPlain(text, limit);
  const Ending skipping = ReadSkipping(text, limit);
  FUZZ_CHECK(plain == skipping,
             "read plainly: %s at %d:%d \"%.200s\"; skipping: %s at %d:%d \"%.200s\"",
             engine::JsonTokenTypeName(plain.type).data(), plain.line, plain.column,
             plain.text.c_str(), engine::JsonTokenTypeName(skipping.type).data(), skipping.line,
             skipping.column, skipping.text.c_str());
  return 0;
}
