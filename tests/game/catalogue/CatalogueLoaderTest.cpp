/*
 * Checks that goods catalogue JSON is either read into rows or refused with a one-line message
 * giving the file, line, column and field. The tests build their documents from two valid rows:
 * Replace changes one piece of a row, File wraps the rows into a document, and ParseGoodsCatalogue
 * reads it under a made-up file name. Since File puts one row on each line, the expected line
 * numbers follow from a row's place in the list. The last test loads the shipped catalogue from
 * disk instead and checks its contents as a whole.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "game/catalogue/GoodsCatalogueLoader.h"

using Velmora::common::GoodItemType;
using Velmora::Orvel::GoodsCatalogueLoad;
using Velmora::Orvel::LoadGoodsCatalogue;
using Velmora::Orvel::ParseGoodsCatalogue;

namespace {
// Both sample rows must stay free of line breaks, though the literal is split in two here, because
// the tests work out line numbers from one row per line. This row has two colours, so it gives a
// main colour and an accent.
const std::string kCola =
    R"({"kind": "Cola", "score": 6, "reward": 7, "H": 1, "S": 1, "flyTime": 0.4, "flyHeight": 2, "attachDis": 0.3, )"
    R"("attachSpeed": 8, "shape": "Cylinder", "size": [0.28, 0.5, 0.28], "colors": ["#c81010", "#f4f4f4"]})";
// Has a single colour, hence no accent. Many cases below search this text for exact pieces such as
// "S": 2, so a changed value or spacing here must be carried over to them.
const std::string kChips =
    R"({"kind": "Chips1", "score": 8, "reward": 8, "H": 1, "S": 2, "flyTime": 0.5, "flyHeight": 2.5, "attachDis": 0.3, )"
    R"("attachSpeed": 8, "shape": "Box", "size": [0.45, 0.6, 0.2], "colors": ["#FFD21F"]})";

// Row i, counted from 0, lands on line i + 3 and starts at column 5: the opening brace and the
// "goods" line come first, and each row is indented by four spaces.
std::string File(const std::vector<std::string>& rows) {
  std::string text = "{\n  \"goods\": [\n";
  // The last row gets no comma, as JSON allows none before the closing bracket.
  for (std::size_t i = 0; i < rows.size(); ++i) text += "    " + rows[i] + (i + 1 < rows.size() ? ",\n" : "\n");
  return text + "  ]\n}\n";
}

// Changes the first match only. A piece that is not found fails the test but returns the row
// unchanged, so a stale search text shows up here and not merely as a puzzling result later.
std::string Replace(std::string row, const std::string& from, const std::string& to) {
  const auto at = row.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) row.replace(at, from.size(), to);
  return row;
}
}  // namespace

// A repeated kind is accepted and every row is kept in file order; only Find has to choose between
// them. A kind with no row is no error either, and Find gives null for it.
TEST(CatalogueLoader, ReadsRowsInOrderWithRepeatsAndGaps) {
  // The second Cola row differs in its score, 60 against 6, so the check on Find can tell which of
  // the two it returned.
  const GoodsCatalogueLoad load = ParseGoodsCatalogue(File({kCola, kChips, Replace(kCola, "\"score\": 6", "\"score\": 60")}), "mini.json");
  ASSERT_TRUE(load.ok()) << load.error;
  const auto& rows = load.catalogue->rows;
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].kind, GoodItemType::Cola);
  EXPECT_EQ(rows[0].score, 6);
  EXPECT_EQ(rows[0].reward, 7);
  EXPECT_FLOAT_EQ(rows[0].flyTime, 0.4f);
  EXPECT_EQ(rows[0].look.shape, engine::MeshShape::Cylinder);
  EXPECT_FLOAT_EQ(rows[0].look.size.y, 0.5f);
  ASSERT_TRUE(rows[0].look.accent.has_value());
  // The first colour in the list becomes the main one: "#c81010" is read as the bytes c8, 10, 10.
  // The second becomes the accent.
  EXPECT_EQ(rows[0].look.color, engine::Color::FromBytes(0xc8, 0x10, 0x10));
  EXPECT_EQ(rows[0].line, 3);
  EXPECT_EQ(rows[1].S, 2);
  EXPECT_FALSE(rows[1].look.accent.has_value());
  EXPECT_EQ(rows[1].look.color, engine::Color::FromBytes(0xff, 0xd2, 0x1f));
  EXPECT_EQ(load.catalogue->Find(GoodItemType::Cola)->score, 6);  // the first row wins
  EXPECT_EQ(load.catalogue->Find(GoodItemType::Tvinkies), nullptr);
  EXPECT_EQ(load.catalogue->source, "mini.json");
}

// Each case puts one faulty row between two good ones, which shows that a single fault refuses the
// whole catalogue and that the position belongs to the faulty row, not to the start or end of the
// file.
TEST(CatalogueLoader, EveryFaultNamesTheFileTheLineAndTheField) {
  struct Case {
    std::string row;      // replaces the second row (line 4)
    std::string message;  // the whole expected text after "bad.json:4:"
  };
  // The kind appears in brackets after the row number only once it has been read, so faults in the
  // kind itself, or a row that is no object, give the number alone. For the single-precision
  // cases, 1e-50 and 1e-46 both become 0 as a float and fail the lower bound, while 1e39 is beyond
  // the float range and fails the upper one.
  const std::vector<Case> cases = {
      {Replace(kChips, "\"Chips1\"", "\"Chips9\""), R"(row 2, field "kind": unknown goods kind "Chips9")"},
      {Replace(kChips, "\"Chips1\"", "\"None\""), R"(row 2, field "kind": None is not a goods kind)"},
      {Replace(kChips, "\"flyTime\": 0.5", "\"flyTime\": 0"), R"(row 2 (Chips1), field "flyTime": must be greater than 0, got 0)"},
      {Replace(kChips, "\"H\": 1", "\"H\": 0"), R"(row 2 (Chips1), field "H": must be at least 1, got 0)"},
      {Replace(kChips, "\"S\": 2", "\"S\": 6"), R"(row 2 (Chips1), field "S": must be at most 5, got 6)"},
      {Replace(kChips, "\"score\": 8", "\"score\": \"8\""), R"(row 2 (Chips1), field "score": must be a whole number, got "8")"},
      {Replace(kChips, "\"reward\": 8", "\"reward\": 8.5"), R"(row 2 (Chips1), field "reward": must be a whole number, got 8.5)"},
      {Replace(kChips, "\"shape\": \"Box\"", "\"shape\": \"Cone\""), R"(row 2 (Chips1), field "shape": unknown shape "Cone" (Box, Cylinder, Sphere, Capsule or Plane))"},
      {Replace(kChips, "[0.45, 0.6, 0.2]", "[0.45, 0.6]"), R"(row 2 (Chips1), field "size": must be [x, y, z]: three numbers)"},
      {Replace(kChips, "[0.45, 0.6, 0.2]", "[0.45, -1, 0.2]"), R"(row 2 (Chips1), field "size": must be greater than 0, got -1)"},
      {Replace(kChips, "[\"#FFD21F\"]", "[\"yellow\"]"), R"(row 2 (Chips1), field "colors": "yellow" is not a colour "#rrggbb")"},
      {Replace(kChips, "[\"#FFD21F\"]", "[]"), R"(row 2 (Chips1), field "colors": must hold at least one colour)"},
      {Replace(kChips, "[\"#FFD21F\"]", "[\"#000000\", \"#111111\", \"#222222\"]"), R"(row 2 (Chips1), field "colors": holds one or two colours, not more)"},
      {Replace(kChips, "\"score\": 8, ", "\"score\": 8, \"price\": 3, "), R"(row 2 (Chips1), field "price": unknown field)"},
      {Replace(kChips, "\"score\": 8, ", "\"score\": 8, \"score\": 9, "), R"(row 2 (Chips1), field "score": repeated field)"},
      {Replace(kChips, "\"reward\": 8, ", ""), R"(row 2 (Chips1), field "reward": missing field)"},
      {"[1, 2]", R"(row 2: a row must be an object {...}, got an array)"},
      // Numbers are quoted as written.
      {Replace(kChips, "\"reward\": 8", "\"reward\": 8.0"), R"(row 2 (Chips1), field "reward": must be a whole number, got 8.0)"},
      {Replace(kChips, "\"H\": 1", "\"H\": 0x10"), R"(row 2 (Chips1), field "H": '0x10' is not a number)"},
      {Replace(kChips, "\"S\": 2", "\"S\": 1e1"), R"(row 2 (Chips1), field "S": must be a whole number, got 1e1)"},
      // The range holds for the value as stored, in single precision.
      {Replace(kChips, "\"flyTime\": 0.5", "\"flyTime\": 1e-50"),
       R"(row 2 (Chips1), field "flyTime": must be greater than 0, got 1e-50 (stored as 0))"},
      {Replace(kChips, "[0.45, 0.6, 0.2]", "[0.45, 0.6, 1e-46]"),
       R"(row 2 (Chips1), field "size": must be greater than 0, got 1e-46 (stored as 0))"},
      {Replace(kChips, "\"flyHeight\": 2.5", "\"flyHeight\": 1e39"), R"(row 2 (Chips1), field "flyHeight": must be at most 20, got 1e39)"},
  };
  for (const auto& c : cases) {
    const GoodsCatalogueLoad load = ParseGoodsCatalogue(File({kCola, c.row, kCola}), "bad.json");
    EXPECT_FALSE(load.ok()) << c.row;
    EXPECT_FALSE(load.catalogue.has_value());
    const std::string prefix = "bad.json:4:";
    // rfind with start 0 can match only at the very beginning, so this tests for a prefix.
    ASSERT_EQ(load.error.rfind(prefix, 0), 0u) << load.error;
    // Searching from behind "bad.json:4:", 11 characters in, makes the first ": " the one that
    // ends the column number. The column itself is not compared, so cases need not state it.
    const auto afterColumn = load.error.find(": ", prefix.size());
    // Has to stop the test: npos + 2 would wrap round to 1 and the next line would compare the
    // wrong piece.
    ASSERT_NE(afterColumn, std::string::npos) << load.error;
    EXPECT_EQ(load.error.substr(afterColumn + 2), c.message) << load.error;
  }
}

TEST(CatalogueLoader, SyntaxAndShapeErrorsOfTheWholeFileAreReportedToo) {
  // Must exist before the first parse, since the check at the end covers every load in this test.
  engine::LogCapture log;
  // Drops the comma after "H": 1, so the parser meets "S" where a comma or brace should stand.
  // With no field to blame, the message names the last one read.
  const GoodsCatalogueLoad syntax = ParseGoodsCatalogue(File({kCola, Replace(kChips, "\"H\": 1,", "\"H\": 1")}), "s.json");
  EXPECT_EQ(syntax.error.rfind("s.json:4:", 0), 0u) << syntax.error;
  EXPECT_NE(syntax.error.find("row 2 (Chips1), after field \"H\": "), std::string::npos) << syntax.error;

  EXPECT_EQ(ParseGoodsCatalogue("[]", "a.json").error, "a.json:1:1: the catalogue must be an object {\"goods\": [...]}, got an array");
  EXPECT_EQ(ParseGoodsCatalogue("{\n}", "b.json").error, "b.json:2:1: field \"goods\": missing field");
  // An unknown field is reported where its name starts, here the quote at column 15. The wrong
  // value in the next check is reported where the value starts, at column 11.
  EXPECT_EQ(ParseGoodsCatalogue("{\"goods\": [], \"extra\": 1}", "c.json").error,
            "c.json:1:15: field \"extra\": unknown field (the catalogue holds only \"goods\")");
  EXPECT_EQ(ParseGoodsCatalogue("{\"goods\": {}}", "d.json").error, "d.json:1:11: field \"goods\": must be a list of rows [...], got an object");
  EXPECT_TRUE(ParseGoodsCatalogue("{\"goods\": []}", "e.json").ok());  // an empty catalogue is allowed

  // A file that cannot be read has no position in it.
  EXPECT_EQ(LoadGoodsCatalogue("/nonexistent/catalogue.json").error, "/nonexistent/catalogue.json: cannot open the file");
  EXPECT_TRUE(log.Lines().empty());  // the caller reports; the loader logs nothing
}

// A message is one line of bounded length whatever the file holds: its pieces of the
// file's text are escaped and cut.
TEST(CatalogueLoader, FileTextInMessagesIsEscapedAndCut) {
  // A name of 1048576 characters. Its case looks only for the first few, as the rest has to be cut
  // for the message to stay under the length limit below.
  const std::string longName(1 << 20, 'x');
  struct Case {
    std::string row;
    std::string fragment;  // in the message, as printed
  };
  const std::vector<Case> cases = {
      {Replace(kChips, "\"Chips1\"", R"("Chips\u001b[2J1")"), R"(unknown goods kind "Chips\x1b[2J1")"},
      {Replace(kChips, "\"Chips1\"", R"("Chips\n1")"), R"(unknown goods kind "Chips\x0a1")"},
      {Replace(kChips, "\"Chips1\"", R"("Chi\u0000ps1")"), R"(unknown goods kind "Chi\x00ps1")"},
      {Replace(kChips, "\"Chips1\"", R"("Chips\u009b1")"), R"(unknown goods kind "Chips\u009b1")"},
      {Replace(kChips, "\"Chips1\"", "\"" + longName + "\""), "unknown goods kind \"xxx"},
      {Replace(kChips, "\"score\": 8, ", R"("sc\rore": 8, )"), R"(field "sc\x0dore": unknown field)"},
      {Replace(kChips, "\"score\": 8", R"("score": "8\n")"), R"(must be a whole number, got "8\x0a")"},
      {Replace(kChips, "\"Box\"", R"("Box\u2028")"), R"(unknown shape "Box\u2028")"},
      {Replace(kChips, "\"#FFD21F\"", R"("#FFD21F\t")"), R"("#FFD21F\x09" is not a colour)"},
      {Replace(kChips, "\"reward\": 8", "\"reward\": " + std::string(100000, '7')), "the integer 777"},
  };
  for (const auto& c : cases) {
    const GoodsCatalogueLoad load = ParseGoodsCatalogue(File({kCola, c.row}), "bad.json");
    ASSERT_FALSE(load.ok());
    const std::string& e = load.error;
    EXPECT_NE(e.find(c.fragment), std::string::npos) << e.substr(0, 300);
    // Failure output is limited to 300 characters, so that a message that was not cut does not
    // flood the test log.
    EXPECT_LT(e.size(), 600u) << e.substr(0, 300);
    // Without the cast, bytes from 0x80 up would be negative where char is signed and would fail
    // wrongly. The check also rules out line breaks, which lie below 0x20.
    for (const char ch : e) EXPECT_GE(static_cast<unsigned char>(ch), 0x20) << e.substr(0, 300);
  }
}

// Every row becomes object templates that live with the scene: a catalogue beyond the
// bound is refused at its first row too many.
TEST(CatalogueLoader, RowsBeyondTheBoundAreRefused) {
  const std::size_t bound = Velmora::Orvel::kMaxGoodsCatalogueRows;
  // Repeating one row is enough, because repeated kinds are allowed and only the number of rows
  // counts.
  const GoodsCatalogueLoad full = ParseGoodsCatalogue(File(std::vector<std::string>(bound, kCola)), "full.json");
  ASSERT_TRUE(full.ok()) << full.error;
  EXPECT_EQ(full.catalogue->rows.size(), bound);

  const GoodsCatalogueLoad over = ParseGoodsCatalogue(File(std::vector<std::string>(bound + 1, kCola)), "over.json");
  EXPECT_FALSE(over.ok());
  EXPECT_EQ(over.error, fmt::format("over.json:{}:5: row {}: the catalogue holds at most {} rows", bound + 3, bound + 1, bound));
}

TEST(CatalogueLoader, TheShippedCatalogueHoldsEveryKindOnceWithPlayableValues) {
  engine::LogCapture log;
  const GoodsCatalogueLoad load = LoadGoodsCatalogue(Velmora::Orvel::DefaultGoodsCataloguePath());
  ASSERT_TRUE(load.ok()) << load.error;
  EXPECT_TRUE(log.Lines().empty());
  const auto& rows = load.catalogue->rows;
  // Together with the count per kind below, this proves that no kind is missing. It must stop the
  // test on failure, since the kind is used as an index into a list of this size.
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(Velmora::common::kGoodItemKindCount));
  std::vector<int> seen(rows.size(), 0);
  // Relies on the kinds being numbered from 0 to the kind count minus 1.
  for (const auto& row : rows) ++seen[static_cast<std::size_t>(row.kind)];
  for (std::size_t k = 0; k < seen.size(); ++k) EXPECT_EQ(seen[k], 1) << ToString(static_cast<GoodItemType>(k));

  // Bigger goods take more cells, and no two kinds look alike.
  const auto* milk = load.catalogue->Find(GoodItemType::SM_Prop_Milk_01);
  const auto* chair = load.catalogue->Find(GoodItemType::gamingChairA);
  // A product of 1 means both S and H are 1, as the loader refuses an H below 1. The chair must
  // exceed 4, so S = 2 with H = 1, giving 2 * 2 * 1 = 4, would not be enough.
  EXPECT_EQ(milk->S * milk->S * milk->H, 1);
  EXPECT_GT(chair->S * chair->S * chair->H, 4);
  for (std::size_t i = 0; i < rows.size(); ++i)
    for (std::size_t j = i + 1; j < rows.size(); ++j) {
      // Two looks clash only if shape, size, colour and accent all match; one difference is
      // enough. Two missing accents count as equal.
      const auto& a = rows[i].look;
      const auto& b = rows[j].look;
      EXPECT_FALSE(a.shape == b.shape && a.size == b.size && a.color == b.color && a.accent == b.accent)
          << ToString(rows[i].kind) << " looks like " << ToString(rows[j].kind);
    }
}
