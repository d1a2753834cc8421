/*
 * Turns the catalogue's JSON text into rows in one forward pass over a token reader, checking each
 * value as it is read. Run drives a Parser whose methods each consume exactly the tokens of their
 * own construct, so the caller can carry on right behind it. The first fault throws a ParseFailure
 * that Run turns into the error text, and the half-built catalogue is dropped on the way. The
 * parser's row, kind and field members only record the position for that message, so they have to
 * be up to date before the next step that can fail.
 */
#include "game/catalogue/GoodsCatalogueLoader.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string_view>
#include <utility>

#include "engine/platform/JsonTokenReader.h"
#include "engine/platform/Log.h"
#include "engine/platform/Resources.h"

namespace Velmora::Orvel {

namespace {

using engine::JsonToken;
using engine::JsonTokenType;

// Row fields, in the order the shipped file writes them.
enum Field { Kind, Score, Reward, FieldH, FieldS, FlyTime, FlyHeight, AttachDis, AttachSpeed, Shape, Size, Colors, kFieldCount };
// The order must match Field, because ParseRow casts a position in this list to an enumerator: "H"
// stands at 3, which is FieldH.
constexpr std::array<std::string_view, kFieldCount> kFieldNames = {
    "kind", "score", "reward", "H", "S", "flyTime", "flyHeight", "attachDis", "attachSpeed", "shape", "size", "colors"};

// The cart's slot grid: 6 rows and 60 levels, so larger goods could never be placed.
constexpr int kMaxSide = 5;
constexpr int kMaxHeight = 59;
// A path from the command line may be long, but a message still ends.
constexpr std::size_t kMaxShownPath = 1024;

// A piece of the file's text as it may stand in a one-line message.
std::string Shown(std::string_view text) { return engine::Log::Printable(text); }

// The match is exact, so "h" gives -1 and ParseRow refuses it as unknown.
int FieldIndex(std::string_view name) {
  for (int i = 0; i < kFieldCount; ++i)
    if (kFieldNames[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

std::string Describe(const JsonToken& t) {
  switch (t.type) {
    case JsonTokenType::StartObject: return "an object";
    case JsonTokenType::StartArray: return "an array";
    case JsonTokenType::EndObject:
    case JsonTokenType::EndArray: return "the end of the list";
    case JsonTokenType::PropertyName: return fmt::format("field \"{}\"", Shown(t.text));
    case JsonTokenType::String: return fmt::format("\"{}\"", Shown(t.text));
    case JsonTokenType::Integer:
    case JsonTokenType::Float: return Shown(t.text);  // as written: 5.0 is not 5
    case JsonTokenType::Bool: return t.boolean ? "true" : "false";
    case JsonTokenType::Null: return "null";
    case JsonTokenType::EndOfDocument: return "the end of the file";
    case JsonTokenType::Error: return "an error";
  }
  return "?";
}

// Hex digits may be in either letter case, and alpha is 255 when it is left out. "#ff8000" gives
// 255, 128, 0, 255.
std::optional<engine::Color> ParseHexColor(std::string_view text) {
  // The length is tested first, so text[0] is never read from an empty text.
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
  int channels[4] = {0, 0, 0, 255};
  // i stands one character before each digit pair: 0, 2, 4 and, with alpha, 6. Half of it is
  // therefore the channel's index.
  for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
    int value = 0;
    for (std::size_t k = 1; k <= 2; ++k) {
      const char c = text[i + k];
      int digit;
      if (c >= '0' && c <= '9') digit = c - '0';
      else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
      else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
      else return std::nullopt;
      value = value * 16 + digit;
    }
    channels[i / 2] = value;
  }
  return engine::Color::FromBytes(channels[0], channels[1], channels[2], channels[3]);
}

// Carries the finished message from Parser::Fail to Run, which catches it, so callers of the
// loader see only the result struct.
struct ParseFailure {
  std::string message;
};

// Serves for one Parse only, since the reader is used up by it. There is no way to put a token
// back, which is why some methods take a token their caller has already read.
class Parser {
 public:
  explicit Parser(engine::JsonTokenReader reader) : reader_(std::move(reader)) {}

  GoodsCatalogue Parse() {
    GoodsCatalogue catalogue;
    catalogue.source = reader_.file();
    JsonToken t = Next();
    if (t.type != JsonTokenType::StartObject)
      Fail(t, "the catalogue must be an object {\"goods\": [...]}, got " + Describe(t));
    bool sawGoods = false;
    // The loop does not test for a field name: it relies on the reader to deliver either a name or
    // the closing brace here.
    for (t = Next(); t.type != JsonTokenType::EndObject; t = Next()) {
      // Set before the checks, so that an unknown or repeated field is named in its own message.
      field_ = t.text;
      if (t.text != "goods") Fail(t, "unknown field (the catalogue holds only \"goods\")");
      if (sawGoods) Fail(t, "repeated field");
      sawGoods = true;
      ParseGoods(catalogue);
      // Without this, a syntax error behind the list would still be blamed on "goods".
      field_.clear();
    }
    if (!sawGoods) {
      field_ = "goods";
      Fail(t, "missing field");
    }
    // Reading on past the closing brace is what catches a second value or stray text after the
    // catalogue.
    t = Next();
    if (t.type != JsonTokenType::EndOfDocument) Fail(t, "unexpected content after the catalogue");
    return catalogue;
  }

 private:
  // The one place that handles Error tokens: callers never see them, and the message gets the row
  // and field that are current at that moment.
  JsonToken Next() {
    JsonToken t = reader_.Next();
    if (t.type == JsonTokenType::Error) Fail(t, t.text);
    return t;
  }

  // Builds the place, then the row or field, then the reason. In row 3 with no kind read yet and
  // "score" just finished, the middle part is: row 3, after field "score".
  [[noreturn]] void Fail(const JsonToken& at, const std::string& reason) const {
    std::string where;
    if (row_ > 0) {
      where = fmt::format("row {}", row_);
      if (!kind_.empty()) where += fmt::format(" ({})", Shown(kind_));
      if (!field_.empty()) where += fmt::format(", field \"{}\"", Shown(field_));
      else if (!lastField_.empty()) where += fmt::format(", after field \"{}\"", Shown(lastField_));
    } else if (!field_.empty()) {
      where = fmt::format("field \"{}\"", Shown(field_));
    }
    // A file that could not be read has no place in it (line 0).
    const std::string file = engine::Log::Printable(reader_.file(), kMaxShownPath);
    const std::string place = at.line > 0 ? fmt::format("{}:{}:{}", file, at.line, at.column) : file;
    throw ParseFailure{fmt::format("{}: {}{}{}", place, where, where.empty() ? "" : ": ", reason)};
  }

  void ParseGoods(GoodsCatalogue& catalogue) {
    JsonToken t = Next();
    if (t.type != JsonTokenType::StartArray) Fail(t, "must be a list of rows [...], got " + Describe(t));
    int index = 0;
    for (t = Next(); t.type != JsonTokenType::EndArray; t = Next()) {
      row_ = ++index;
      kind_.clear();
      field_.clear();
      lastField_.clear();
      // Tested before the row is parsed and only when another entry follows, so exactly 1024 rows
      // pass and the 1025th fails at its first token.
      if (catalogue.rows.size() == kMaxGoodsCatalogueRows)
        Fail(t, fmt::format("the catalogue holds at most {} rows", kMaxGoodsCatalogueRows));
      if (t.type != JsonTokenType::StartObject) Fail(t, "a row must be an object {...}, got " + Describe(t));
      catalogue.rows.push_back(ParseRow(t));
      // Back outside the row, so that a syntax error between rows is reported for "goods" and not
      // for the row just finished.
      row_ = 0;
      kind_.clear();
      field_ = "goods";
    }
  }

  // Fields may come in any order. Repeats and gaps are both refused, so a row that is returned has
  // had each of its fields read from the file.
  GoodsCatalogueRow ParseRow(const JsonToken& start) {
    GoodsCatalogueRow row;
    row.line = start.line;
    std::array<bool, kFieldCount> seen{};
    JsonToken t;
    for (t = Next(); t.type != JsonTokenType::EndObject; t = Next()) {
      field_ = t.text;
      const int index = FieldIndex(t.text);
      if (index < 0) Fail(t, "unknown field");
      if (seen[static_cast<std::size_t>(index)]) Fail(t, "repeated field");
      seen[static_cast<std::size_t>(index)] = true;
      ReadField(static_cast<Field>(index), row);
      // A moved-from string has no guaranteed content, hence the explicit clear below: Fail falls
      // back on lastField_ only when field_ is empty.
      lastField_ = std::move(field_);
      field_.clear();
    }
    // A missing field has no token of its own, so the row's opening brace gives the place. Only
    // the first gap in Field order is reported.
    for (int i = 0; i < kFieldCount; ++i) {
      if (seen[static_cast<std::size_t>(i)]) continue;
      field_ = std::string(kFieldNames[static_cast<std::size_t>(i)]);
      Fail(start, "missing field");
    }
    return row;
  }

  // Consumes the whole value behind a field name, including the closing bracket of a list, so
  // ParseRow's next token is a name or the end of the row.
  void ReadField(Field field, GoodsCatalogueRow& row) {
    switch (field) {
      case Kind: {
        const JsonToken v = Next();
        const std::string name = ReadString(v);
        const auto kind = common::GoodItemTypeFromName(name);
        if (!kind) Fail(v, fmt::format("unknown goods kind \"{}\"", Shown(name)));
        // The name lookup can yield None as a valid enumerator, so it needs a refusal of its own.
        if (*kind == common::GoodItemType::None) Fail(v, "None is not a goods kind");
        row.kind = *kind;
        // Set only once the name is accepted; an unknown name thus appears in the reason alone and
        // not also in brackets after the row number.
        kind_ = name;
        return;
      }
      case Score: row.score = ReadInt(0, std::numeric_limits<std::int32_t>::max()); return;
      case Reward: row.reward = ReadInt(0, std::numeric_limits<std::int32_t>::max()); return;
      case FieldH: row.H = ReadInt(1, kMaxHeight); return;
      case FieldS: row.S = ReadInt(1, kMaxSide); return;
      // The third argument tells whether the lower bound itself is allowed: a flyTime of 0 is
      // refused, a flyHeight of 0 passes.
      case FlyTime: row.flyTime = ReadFloat(Next(), 0, false, 10); return;
      case FlyHeight: row.flyHeight = ReadFloat(Next(), 0, true, 20); return;
      case AttachDis: row.attachDis = ReadFloat(Next(), 0, true, 1000); return;
      case AttachSpeed: row.attachSpeed = ReadFloat(Next(), 0, true, 1000); return;
      case Shape: {
        const JsonToken v = Next();
        const std::string name = ReadString(v);
        const auto shape = engine::MeshShapeFromName(name);
        if (!shape) Fail(v, fmt::format("unknown shape \"{}\" (Box, Cylinder, Sphere, Capsule or Plane)", Shown(name)));
        row.look.shape = *shape;
        return;
      }
      case Size: ReadSize(row.look.size); return;
      case Colors: ReadColors(row.look); return;
      case kFieldCount: break;
    }
  }

  std::string ReadString(const JsonToken& v) {
    if (v.type != JsonTokenType::String) Fail(v, "must be a text in quotes, got " + Describe(v));
    return v.text;
  }

  std::int32_t ReadInt(std::int64_t min, std::int64_t max) {
    const JsonToken v = Next();
    if (v.type != JsonTokenType::Integer) Fail(v, "must be a whole number, got " + Describe(v));
    if (v.integer < min) Fail(v, fmt::format("must be at least {}, got {}", min, Describe(v)));
    if (v.integer > max) Fail(v, fmt::format("must be at most {}, got {}", max, Describe(v)));
    // The bounds that ReadField passes all fit in 32 bits, so after the two checks this cast loses
    // nothing.
    return static_cast<std::int32_t>(v.integer);
  }

  // The range holds for the value as stored: 1e-50 would be stored as 0.
  float ReadFloat(const JsonToken& v, double min, bool minIncluded, double max) {
    if (v.type != JsonTokenType::Integer && v.type != JsonTokenType::Float)
      Fail(v, "must be a number, got " + Describe(v));
    // Whole numbers are accepted too, so number has to hold the value for both token types.
    const double x = v.number;
    // This also stops NaN, which would pass the range tests below because each comparison with it
    // is false.
    if (!std::isfinite(x)) Fail(v, "must be a finite number");
    const std::string lowest = fmt::format("must be {} {}", minIncluded ? "at least" : "greater than", min);
    // Beyond the float range the value is far out of ours (and converting it is undefined).
    if (x < -std::numeric_limits<float>::max()) Fail(v, fmt::format("{}, got {}", lowest, Describe(v)));
    if (x > std::numeric_limits<float>::max()) Fail(v, fmt::format("must be at most {}, got {}", max, Describe(v)));
    // For a flyTime of 1e-50 this gives 0, which fails the test below although x itself is above
    // 0, so the message ends with "(stored as 0)".
    const float stored = static_cast<float>(x);
    if (minIncluded ? stored < min : stored <= min) {
      // Say so when the rounding, not the value written, is what falls short.
      const bool rounded = minIncluded ? x >= min : x > min;
      Fail(v, fmt::format("{}, got {}{}", lowest, Describe(v), rounded ? fmt::format(" (stored as {})", stored) : ""));
    }
    // The bounds are floats themselves, so rounding never carries a value past one.
    if (stored > max) Fail(v, fmt::format("must be at most {}, got {}", max, Describe(v)));
    return stored;
  }

  void ReadSize(engine::Vec3& size) {
    JsonToken v = Next();
    if (v.type != JsonTokenType::StartArray) Fail(v, "must be [x, y, z], got " + Describe(v));
    for (int i = 0; i < 3; ++i) {
      v = Next();
      // Without this test a list of two numbers would be reported by ReadFloat as a mistyped
      // number instead of a wrong count.
      if (v.type == JsonTokenType::EndArray) Fail(v, "must be [x, y, z]: three numbers");
      size[i] = ReadFloat(v, 0, false, 10);
    }
    v = Next();
    if (v.type != JsonTokenType::EndArray) Fail(v, "must be [x, y, z]: three numbers");
  }

  void ReadColors(GoodsLook& look) {
    JsonToken v = Next();
    if (v.type != JsonTokenType::StartArray) Fail(v, "must be a list of one or two colours, got " + Describe(v));
    int count = 0;
    for (v = Next(); v.type != JsonTokenType::EndArray; v = Next()) {
      // Counted before the entry is read, so a third one fails for its number whatever its type
      // is.
      if (++count > 2) Fail(v, "holds one or two colours, not more");
      const std::string text = ReadString(v);
      const auto color = ParseHexColor(text);
      if (!color) Fail(v, fmt::format("\"{}\" is not a colour \"#rrggbb\"", Shown(text)));
      // The first colour is the main one and the second the accent. With a single colour, accent
      // keeps the value it had on entry.
      if (count == 1) look.color = *color;
      else look.accent = *color;
    }
    // v is the closing bracket here, so the message points at the end of the empty list.
    if (count == 0) Fail(v, "must hold at least one colour");
  }

  engine::JsonTokenReader reader_;
  // Counts from 1; 0 means outside any row and makes Fail name the field alone.
  int row_ = 0;
  std::string kind_;
  std::string field_;
  std::string lastField_;  // for syntax errors between fields
};

// Sets catalogue on success and error on failure, never both, as the assignment happens only after
// Parse has returned. Other exceptions, such as a failed allocation, pass through to the caller.
GoodsCatalogueLoad Run(engine::JsonTokenReader reader) {
  GoodsCatalogueLoad result;
  try {
    result.catalogue = Parser(std::move(reader)).Parse();
  } catch (const ParseFailure& failure) {
    result.error = failure.message;
  }
  return result;
}

}  // namespace

// Without a resource root the path is relative, so it then depends on the working directory.
std::string DefaultGoodsCataloguePath() {
  const auto root = engine::Resources::Root();
  return ((root ? *root : std::filesystem::path("assets")) / "goods" / "catalogue.json").string();
}

GoodsCatalogueLoad LoadGoodsCatalogue(const std::string& path) { return Run(engine::JsonTokenReader(path)); }

GoodsCatalogueLoad ParseGoodsCatalogue(std::string text, std::string name) {
  return Run(engine::JsonTokenReader::FromText(std::move(text), std::move(name)));
}

}  // namespace Velmora::Orvel
