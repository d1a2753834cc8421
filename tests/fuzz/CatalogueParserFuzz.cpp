// Any bytes through the goods catalogue parser. A refused file carries one printable line
// that names the file; an accepted one keeps every stored value inside the ranges the
// loader documents. Either way nothing is logged.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/platform/Log.h"
#include "game/catalogue/GoodsCatalogueLoader.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

using Velmora::common::GoodItemType;
using Velmora::Orvel::GoodsCatalogueRow;

// A message quotes at most a few short pieces of the file (200 bytes each, at most four
// times as long once escaped).
constexpr std::size_t kMaxMessage = 4096;

// The upper bound always belongs to the range; the lower one only when lowIncluded is set. A
// flyTime of 0 therefore fails, while a flyHeight of 0 passes. NaN and infinities fail.
bool InRange(float value, float low, bool lowIncluded, float high) {
  return std::isfinite(value) && (lowIncluded ? value >= low : value > low) && value <= high;
}

bool IsChannel(float c) { return std::isfinite(c) && c >= 0 && c <= 1; }

bool IsColor(const engine::Color& c) {
  return IsChannel(c.r) && IsChannel(c.g) && IsChannel(c.b) && IsChannel(c.a);
}

// Stops the run at the first value out of range; the index serves only the message.
void CheckRow(const GoodsCatalogueRow& row, std::size_t index) {
  const int kind = static_cast<int>(row.kind);
  // Compared as an integer, so a value outside the enum is caught too. None itself is refused.
  FUZZ_CHECK(kind >= 0 && kind < static_cast<int>(GoodItemType::None), "row %zu: kind %d", index,
             kind);
  FUZZ_CHECK(row.score >= 0 && row.reward >= 0, "row %zu: score %d, reward %d", index, row.score,
             row.reward);
  FUZZ_CHECK(row.H >= 1 && row.H <= 59 && row.S >= 1 && row.S <= 5, "row %zu: H %d, S %d", index,
             row.H, row.S);
  FUZZ_CHECK(InRange(row.flyTime, 0, false, 10), "row %zu: flyTime %g", index, row.flyTime);
  FUZZ_CHECK(InRange(row.flyHeight, 0, true, 20), "row %zu: flyHeight %g", index, row.flyHeight);
  FUZZ_CHECK(InRange(row.attachDis, 0, true, 1000), "row %zu: attachDis %g", index, row.attachDis);
  FUZZ_CHECK(InRange(row.attachSpeed, 0, true, 1000), "row %zu: attachSpeed %g", index,
             row.attachSpeed);
  const int shape = static_cast<int>(row.look.shape);
  FUZZ_CHECK(shape >= 0 && shape < engine::kMeshShapeCount, "row %zu: shape %d", index, shape);
  for (int axis = 0; axis < 3; ++axis)
    FUZZ_CHECK(InRange(row.look.size[axis], 0, false, 10), "row %zu: size %g", index,
               row.look.size[axis]);
  // The accent is optional and is checked only when present.
  FUZZ_CHECK(IsColor(row.look.color) && (!row.look.accent || IsColor(*row.look.accent)),
             "row %zu: colour", index);
  FUZZ_CHECK(row.line >= 1, "row %zu: line %d", index, row.line);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // One capture serves the whole run and is never cleared. It need not be, since a single logged
  // line aborts the run just below.
  static const auto log = std::make_unique<engine::LogCapture>();

  // Built with an explicit size, so zero bytes inside the input are kept and no terminator is
  // needed.
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto load = Velmora::Orvel::ParseGoodsCatalogue(text, "fuzz.json");
  // The macro evaluates its message arguments only after the condition has failed, so front() is
  // never called on an empty list.
  FUZZ_CHECK(log->Lines().empty(), "the parser logged: %s", log->Lines().front().text.c_str());

  if (!load.ok()) {
    FUZZ_CHECK(load.error.rfind("fuzz.json:", 0) == 0, "the message does not name the file: %.300s",
               load.error.c_str());
    // Also refuses an empty message.
    FUZZ_CHECK(fuzz::IsPrintableLine(load.error, kMaxMessage), "message of %zu bytes: %.300s",
               load.error.size(), load.error.c_str());
    // A refused file is a normal outcome. The catalogue is dereferenced only past this point.
    return 0;
  }
  const auto& catalogue = *load.catalogue;
  FUZZ_CHECK(load.error.empty(), "an accepted file with a message: %.300s", load.error.c_str());
  FUZZ_CHECK(catalogue.source == "fuzz.json", "source %s", catalogue.source.c_str());
  FUZZ_CHECK(catalogue.rows.size() <= Velmora::Orvel::kMaxGoodsCatalogueRows, "%zu rows",
             catalogue.rows.size());
  // Below any valid line, as CheckRow demands at least 1. Equal lines are allowed, so two rows may
  // start on the same one.
  int lastLine = 0;
  for (std::size_t i = 0; i < catalogue.rows.size(); ++i) {
    const GoodsCatalogueRow& row = catalogue.rows[i];
    CheckRow(row, i);
    FUZZ_CHECK(row.line >= lastLine, "row %zu starts at line %d, before its predecessor", i,
               row.line);
    lastLine = row.line;
    // Look-up by kind must give this row or an earlier one. If rows 2 and 5 shared a kind, finding
    // row 2 for both would pass, but finding row 5 for row 2 would not.
    FUZZ_CHECK(catalogue.Find(row.kind) != nullptr && catalogue.Find(row.kind) <= &row,
               "row %zu: look-up", i);
  }
  return 0;
}
