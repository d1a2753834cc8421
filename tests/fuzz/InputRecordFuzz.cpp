// Any bytes through the input record reader (--replay). A refused file carries one
// printable line; an accepted one writes back to a file the reader accepts again with the
// same frames and events, so what a replay plays is exactly what the file says.
//
// An input starting with '#' is a record without its end line: the harness appends the
// right one, so that the fuzzer reaches past the check into the lines themselves.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/record/InputRecordFile.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

bool SameEvent(const engine::InputEvent& a, const engine::InputEvent& b) {
  return a.type == b.type && a.key == b.key && a.button == b.button && a.fingerId == b.fingerId &&
         a.position.x == b.position.x && a.position.y == b.position.y;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  if (!text.empty() && text[0] == '#') {
    text.erase(0, 1);
    std::size_t frames = 0;
    for (std::size_t at = 0; at != std::string::npos; at = text.find('\n', at), at += at != std::string::npos)
      frames += text.compare(at, 6, "frame ") == 0;
    input_record::AppendEnd(text, frames);
  }
  const auto read = input_record::Read(text, "1.0.0");
  if (!read.record) {
    FUZZ_CHECK(fuzz::IsPrintableLine(read.error, 400), "error is not one printable line: %s", read.error.c_str());
    return 0;
  }
  FUZZ_CHECK(read.error.empty(), "an accepted record carries an error: %s", read.error.c_str());
  const InputRecord& record = *read.record;
  for (const auto& frame : record.frames) {
    FUZZ_CHECK(std::isfinite(frame.dt) && frame.dt >= 0 && frame.dt <= 1, "frame time %g", frame.dt);
    FUZZ_CHECK(frame.events.size() <= input_record::kMaxEventsPerFrame, "%zu events", frame.events.size());
    for (const auto& e : frame.events)
      FUZZ_CHECK(std::isfinite(e.position.x) && std::isfinite(e.position.y) && e.button >= 0 && e.button <= 2 &&
                     static_cast<int>(e.key) >= 0 && static_cast<int>(e.key) < engine::kKeyCount,
                 "an event outside its ranges");
  }
  const auto again = input_record::Read(input_record::Write(record), "1.0.0");
  FUZZ_CHECK(again.record, "the record written back is refused: %s", again.error.c_str());
  FUZZ_CHECK(again.record->seed == record.seed && again.record->options == record.options &&
                 again.record->frames.size() == record.frames.size(),
             "the record written back differs");
  for (std::size_t f = 0; f < record.frames.size(); ++f) {
    const auto& a = record.frames[f];
    const auto& b = again.record->frames[f];
    FUZZ_CHECK(a.dt == b.dt && a.screen == b.screen && a.events.size() == b.events.size(), "frame %zu differs", f);
    for (std::size_t i = 0; i < a.events.size(); ++i) FUZZ_CHECK(SameEvent(a.events[i], b.events[i]), "event differs");
  }
  return 0;
}
