/*
 * Drives JsonTokenReader as a pull parser: each Next call hands out one token with its type,
 * value, line and column, until EndOfDocument or Error, and both of these repeat on further calls.
 * Text comes either from memory through FromText or from a file on disk, where a leading mark
 * selects the decoding. On failure the last token carries the message and error() holds the file,
 * line and column. Most tests collect tokens with ReadAll and then compare the list or its last
 * entry.
 */
#include "engine/platform/JsonTokenReader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace engine {
namespace {

using T = JsonTokenType;

// The token that ends the run is kept, so back() is either EndOfDocument or Error and the result
// is never empty. The guard stops a reader that makes no progress from looping forever.
std::vector<JsonToken> ReadAll(JsonTokenReader& reader) {
  std::vector<JsonToken> out;
  for (int guard = 0; guard < 1000000; ++guard) {
    out.push_back(reader.Next());
    if (out.back().type == T::EndOfDocument || out.back().type == T::Error) break;
  }
  return out;
}

// Writes the given bytes to disk and deletes the file when the object goes out of scope, so it has
// to be declared before the reader that uses its path.
class TempFile {
 public:
  explicit TempFile(const std::string& bytes) {
    // The object's own address goes into the name, so two TempFile objects alive at once in one
    // process cannot share a file.
    path_ = std::filesystem::temp_directory_path() /
            ("json_reader_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".json");
    // Binary mode keeps marks and line ends byte for byte, and the temporary stream is closed at
    // the end of this statement, before a reader opens the file.
    std::ofstream(path_, std::ios::binary) << bytes;
  }
  ~TempFile() { std::filesystem::remove(path_); }
  std::string path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

TEST(JsonTokenReader, YieldsTokensWithLinesAndColumns) {
  auto reader = JsonTokenReader::FromText(
      "{\n"
      "  \"name\": \"苹果\",\n"
      "  \"count\": -12, \"price\": 2.5e1,\n"
      "  \"tags\": [true, false, null, {}],\n"
      "  \"w\": 0\n"
      "}\n");
  struct Expected {
    T type;
    int line, column;
  };
  const std::vector<Expected> expected = {
      {T::StartObject, 1, 1}, {T::PropertyName, 2, 3}, {T::String, 2, 11},
      {T::PropertyName, 3, 3}, {T::Integer, 3, 12},   {T::PropertyName, 3, 17}, {T::Float, 3, 26},
      {T::PropertyName, 4, 3}, {T::StartArray, 4, 11}, {T::Bool, 4, 12},        {T::Bool, 4, 18},
      {T::Null, 4, 25},        {T::StartObject, 4, 31}, {T::EndObject, 4, 32},  {T::EndArray, 4, 33},
      {T::PropertyName, 5, 3}, {T::Integer, 5, 8},     {T::EndObject, 6, 1},    {T::EndOfDocument, 7, 1},
  };
  auto tokens = ReadAll(reader);
  // The sizes must match before the loop indexes both lists. On a mismatch the last token's text
  // shows the parse error, if there was one.
  ASSERT_EQ(tokens.size(), expected.size()) << tokens.back().text;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(tokens[i].type, expected[i].type) << "token " << i;
    EXPECT_EQ(tokens[i].line, expected[i].line) << "token " << i;
    EXPECT_EQ(tokens[i].column, expected[i].column) << "token " << i;
  }
  EXPECT_EQ(tokens[1].text, "name");
  EXPECT_EQ(tokens[2].text, "苹果");
  EXPECT_EQ(tokens[4].integer, -12);
  EXPECT_DOUBLE_EQ(tokens[6].number, 25.0);
  EXPECT_TRUE(tokens[9].boolean);
  EXPECT_FALSE(tokens[10].boolean);
  EXPECT_FALSE(reader.error().has_value());
  EXPECT_EQ(reader.Next().type, T::EndOfDocument);  // stays at the end
}

TEST(JsonTokenReader, IntegersAndFloatsAreKeptApart) {
  struct Case {
    std::string text;
    T type;
    double value;
  };
  // A fraction or an exponent makes a number a Float even when its value is whole, as in 1.0 and
  // 1e2. The number field is filled for both types.
  const std::vector<Case> cases = {
      {"0", T::Integer, 0},      {"-0", T::Integer, 0},     {"9007199254740993", T::Integer, 9007199254740993.0},
      {"1.0", T::Float, 1.0},    {"1e2", T::Float, 100},    {"-0.25E-2", T::Float, -0.0025},
  };
  for (const Case& c : cases) {
    auto reader = JsonTokenReader::FromText("[" + c.text + "]");
    // Consumes the opening bracket so that the following call returns the number.
    reader.Next();
    JsonToken t = reader.Next();
    EXPECT_EQ(t.type, c.type) << c.text;
    EXPECT_DOUBLE_EQ(t.number, c.value) << c.text;
    EXPECT_EQ(t.text, c.text) << "a number keeps its text as written";
  }
  // 9007199254740993 is 2^53 + 1, the first positive whole number a double cannot hold. Going
  // through a double would give ...992.
  auto big = JsonTokenReader::FromText("9007199254740993");
  EXPECT_EQ(big.Next().integer, 9007199254740993LL);  // exact, not through a double
}

TEST(JsonTokenReader, StringEscapesAreDecoded) {
  auto reader = JsonTokenReader::FromText(R"(["a\"b\\c\/\n\t", "\u00e9\u4e2d", "\ud83d\ude00"])");
  reader.Next();
  EXPECT_EQ(reader.Next().text, "a\"b\\c/\n\t");
  EXPECT_EQ(reader.Next().text, "é中");
  EXPECT_EQ(reader.Next().text, "\xF0\x9F\x98\x80");
}

TEST(JsonTokenReader, ByteOrderMarkIsSkippedAndNotCounted) {
  // The three mark bytes take up no column, so the brace right after them is still at column 1.
  TempFile file("\xEF\xBB\xBF{\"a\": 1}");
  JsonTokenReader reader(file.path());
  JsonToken first = reader.Next();
  EXPECT_EQ(first.type, T::StartObject);
  EXPECT_EQ(first.column, 1);
  EXPECT_EQ(reader.Next().text, "a");
  EXPECT_EQ(reader.Next().integer, 1);
  EXPECT_EQ(reader.Next().type, T::EndObject);
  EXPECT_EQ(reader.Next().type, T::EndOfDocument);
}

TEST(JsonTokenReader, Utf16MarkSwitchesTheDecoding) {
  // {"k":"é"} in UTF-16 little endian, after its mark.
  std::string bytes = "\xFF\xFE";
  // Each 16-bit unit is written low byte first, which matches the FF FE mark.
  for (char16_t u : std::u16string(u"{\"k\":\"é\"}")) {
    bytes += static_cast<char>(u & 0xFF);
    bytes += static_cast<char>(u >> 8);
  }
  TempFile file(bytes);
  JsonTokenReader reader(file.path());
  auto tokens = ReadAll(reader);
  // The five tokens are the object start, the name, the string, the object end and the end of the
  // document.
  ASSERT_EQ(tokens.size(), 5u) << tokens.back().text;
  EXPECT_EQ(tokens[1].text, "k");
  EXPECT_EQ(tokens[2].text, "é");
}

TEST(JsonTokenReader, SyntaxErrorsSayWhereAndWhy) {
  struct Case {
    std::string text;
    int line, column;
    std::string fragment;
  };
  // The position names the place that explains the error best. A trailing comma is reported at the
  // closing bracket after it, an unclosed string at its opening quote, a bad escape at its
  // backslash, and a missing brace one column past the last character. Columns count characters
  // and not bytes: in the case with 中 the @ is at 7, although it is the ninth byte.
  const std::vector<Case> cases = {
      {"", 1, 1, "ends where a value was expected"},
      {"{\"a\" 1}", 1, 6, "expected ':'"},
      {"{\"a\": 1,}", 1, 9, "trailing comma"},
      {"[1, 2,]", 1, 7, "trailing comma"},
      {"[1 2]", 1, 4, "expected ',' or ']'"},
      {"{\n  \"a\": tru\n}", 2, 8, "unknown word 'tru'"},
      {"{a: 1}", 1, 2, "property name in double quotes"},
      {"[\"abc", 1, 2, "not closed"},
      {"[\"a\nb\"]", 1, 4, "control character"},
      {"[01]", 1, 2, "'01' is not a number"},
      {"[1.]", 1, 2, "not a number"},
      {"[99999999999999999999]", 1, 2, "out of range"},
      {"{\"a\": [1, 2}", 1, 12, "expected ',' or ']'"},
      {"{\"a\": 1", 1, 8, "missing '}'"},
      {"{} []", 1, 4, "after the end of the document"},
      {"[\"\\x\"]", 1, 3, "unknown escape"},
      {"[\"\\ud800\"]", 1, 3, "surrogate"},
      {"[\"\xC3(\"]", 1, 3, "invalid UTF-8"},
      {"[\xE4\xB8\xAD]", 1, 2, "expected a value"},
      {"[\"中\", @]", 1, 7, "'@'"},
      // A number runs to the next separator, so its whole text is named.
      {"{\"H\": 0x10}", 1, 7, "'0x10' is not a number"},
      {"[12abc]", 1, 2, "'12abc' is not a number"},
      {"[-Infinity]", 1, 2, "'-Infinity' is not a number"},
  };
  for (const Case& c : cases) {
    auto reader = JsonTokenReader::FromText(c.text, "data.json");
    // Reading on to the end matters because many of these texts yield several good tokens before
    // the error.
    JsonToken last = ReadAll(reader).back();
    ASSERT_EQ(last.type, T::Error) << c.text;
    ASSERT_TRUE(reader.error().has_value()) << c.text;
    EXPECT_EQ(reader.error()->line, c.line) << c.text << ": " << last.text;
    EXPECT_EQ(reader.error()->column, c.column) << c.text << ": " << last.text;
    EXPECT_NE(last.text.find(c.fragment), std::string::npos) << c.text << ": " << last.text;
    EXPECT_EQ(reader.error()->file, "data.json");
    EXPECT_EQ(reader.Next().type, T::Error) << "an error stays";
  }
}

TEST(JsonTokenReader, LinesEndAtLfCrLfOrCr) {
  for (const std::string& eol : std::vector<std::string>{"\n", "\r\n", "\r"}) {
    auto reader = JsonTokenReader::FromText("{" + eol + "  \"a\": 1," + eol + eol + "  \"b\": x" + eol + "}");
    auto tokens = ReadAll(reader);
    // The object start, name a, its value, name b and then the error for x.
    ASSERT_EQ(tokens.size(), 5u);
    EXPECT_EQ(tokens[1].line, 2);
    EXPECT_EQ(tokens[1].column, 3);
    ASSERT_TRUE(reader.error());
    EXPECT_EQ(reader.error()->line, 4);
    EXPECT_EQ(reader.error()->column, 8);
  }
}

// Messages quote the file only in short, printable pieces.
TEST(JsonTokenReader, ErrorTextQuotesAShortPieceOfTheFile) {
  // The three texts reach different messages: an unknown word, an integer out of range and a
  // malformed number, each with a token about 100000 characters long.
  for (const std::string& text : std::vector<std::string>{"[" + std::string(100000, 'a') + "]", "[" + std::string(100000, '1') + "]",
                                 "[1." + std::string(100000, '5') + "e]"}) {
    auto reader = JsonTokenReader::FromText(text);
    const JsonToken last = ReadAll(reader).back();
    ASSERT_EQ(last.type, T::Error);
    // The limit leaves room for the wording and position around the quoted piece, and the "..."
    // below marks where the piece was cut.
    EXPECT_LT(last.text.size(), 400u) << last.text.substr(0, 100);
    EXPECT_NE(last.text.find("..."), std::string::npos) << last.text.substr(0, 100);
  }
}

TEST(JsonTokenReader, ErrorTextNamesFileLineAndColumn) {
  auto reader = JsonTokenReader::FromText("{\n\"a\": }", "goods.json");
  ReadAll(reader);
  ASSERT_TRUE(reader.error());
  EXPECT_EQ(reader.error()->ToString(), "goods.json:2:6: expected a value, found '}'");
}

TEST(JsonTokenReader, MissingFileIsAnErrorResult) {
  // A file that cannot be opened does not throw here; the failure shows up as an Error token from
  // the first Next.
  JsonTokenReader reader("/nonexistent/folder/file.json");
  JsonToken t = reader.Next();
  EXPECT_EQ(t.type, T::Error);
  ASSERT_TRUE(reader.error());
  // With no position to report, the text has only the path and the message, without line and
  // column.
  EXPECT_EQ(reader.error()->ToString(), "/nonexistent/folder/file.json: cannot open the file");

  JsonTokenReader folder(std::filesystem::temp_directory_path().string());
  EXPECT_EQ(folder.Next().type, T::Error);
  EXPECT_NE(folder.error()->message.find("folder"), std::string::npos);
}

TEST(JsonTokenReader, PeekAndSkipValue) {
  auto reader = JsonTokenReader::FromText(R"({"skip": {"deep": [1, {"x": []}]}, "keep": 3, "list": [1, [2], 3]})");
  EXPECT_EQ(reader.Next().type, T::StartObject);
  // Peek returns the coming token without consuming it, so a second call gives the same name and
  // SkipValue still starts there.
  EXPECT_EQ(reader.Peek().text, "skip");
  EXPECT_EQ(reader.Peek().text, "skip");
  EXPECT_TRUE(reader.SkipValue());  // the name and its whole value
  // The skipped value opened and closed its own nested levels, which leaves just the outer object
  // open.
  EXPECT_EQ(reader.depth(), 1);
  EXPECT_EQ(reader.Next().text, "keep");
  EXPECT_EQ(reader.Next().integer, 3);
  EXPECT_EQ(reader.Next().text, "list");
  EXPECT_EQ(reader.Next().type, T::StartArray);
  // Inside an array a skip covers one element, whether plain or nested: first the 1, then the
  // whole [2].
  EXPECT_TRUE(reader.SkipValue());
  EXPECT_TRUE(reader.SkipValue());
  EXPECT_EQ(reader.Next().integer, 3);
  EXPECT_FALSE(reader.SkipValue());  // at the end of the array: nothing consumed
  EXPECT_EQ(reader.Next().type, T::EndArray);
  EXPECT_EQ(reader.Next().type, T::EndObject);
  EXPECT_EQ(reader.Next().type, T::EndOfDocument);
}

// Damaged files must end in a clean error (or parse), never in a crash or a hang.
TEST(JsonTokenReader, DamagedDocumentsEndCleanly) {
  // The sound document mixes a mark, multi-byte text, nested values, three number forms, literals
  // and escapes, so that random edits hit many branches of the reader.
  const std::string good =
      "\xEF\xBB\xBF{\"goods\": [{\"kind\": \"苹果\", \"size\": [0.3, 1e-2, 7], \"ok\": true, \"x\": null,"
      " \"esc\": \"\\u4e2d\\n\\ud83d\\ude00\"}]}";
  // Mostly characters with a meaning in JSON, plus bytes that break UTF-8 when they stand alone.
  const std::string alphabet = "{}[]:,\"\\-+.eE0123456789tfnu \n\xC3\xA9\xFF";
  std::uint32_t state = 12345;
  // A small generator with a fixed start value, so that each run damages the texts in the same way
  // and a failure can be repeated. The low 8 bits are dropped because they repeat after few steps
  // in a generator of this kind.
  auto next = [&] {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  };
  int errors = 0;
  for (int round = 0; round < 3000; ++round) {
    std::string text = good;
    const int edits = 1 + static_cast<int>(next() % 4);
    for (int e = 0; e < edits; ++e) {
      const std::size_t at = next() % text.size();
      switch (next() % 3) {
        case 0: text[at] = alphabet[next() % alphabet.size()]; break;
        // Removes one to three bytes; erase stops at the end of the text if fewer are left.
        case 1: text.erase(at, 1 + next() % 3); break;
        default: text.insert(at, 1, alphabet[next() % alphabet.size()]); break;
      }
      // The next edit takes a remainder by text.size(), which must not be zero.
      if (text.empty()) text = "[";
    }
    auto reader = JsonTokenReader::FromText(text, "damaged.json");
    JsonToken last = ReadAll(reader).back();
    ASSERT_TRUE(last.type == T::EndOfDocument || last.type == T::Error) << text;
    if (last.type == T::Error) {
      ++errors;
      ASSERT_TRUE(reader.error());
      EXPECT_GE(reader.error()->line, 1);
      EXPECT_GE(reader.error()->column, 1);
      EXPECT_FALSE(reader.error()->message.empty());
    }
  }
  // Some edits leave valid JSON, for example one digit replaced by another, so the count is
  // compared with a third of the 3000 rounds and not with all of them.
  EXPECT_GT(errors, 1000);  // the damage is mostly detected
}

TEST(JsonTokenReader, DeepNestingNeedsNoRecursion) {
  const int depth = 20000;
  // Gives 20000 opening and 20000 closing tokens plus the end, 40001 in all and well below the
  // guard in ReadAll.
  auto reader = JsonTokenReader::FromText(std::string(depth, '[') + std::string(depth, ']'));
  auto tokens = ReadAll(reader);
  EXPECT_EQ(tokens.back().type, T::EndOfDocument);
}

}  // namespace
}  // namespace engine
