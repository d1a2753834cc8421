#pragma once
// A log line that may be written every frame with the same text (a query that polls): the
// first is written, the repeats are counted, and "<text> (N more times)" is written when
// the text changes or once a second, so the log says the same without flooding.
#include <string>
#include <string_view>

#include "engine/platform/Log.h"

namespace engine {

class RepeatedLine {
 public:
  RepeatedLine() = default;
  RepeatedLine(const RepeatedLine&) = default;
  RepeatedLine& operator=(const RepeatedLine&) = default;
  ~RepeatedLine() { Flush(); }
  // `now`: seconds on any steady clock (the world's unscaled time).
  void Write(LogLevel level, std::string_view text, double now);
  // Writes the count of repeats not yet written.
  void Flush();

 private:
  std::string last_;
  LogLevel level_ = LogLevel::Info;
  bool any_ = false;
  int repeats_ = 0;
  double since_ = 0;  // when the last line for this text was written
};

}  // namespace engine
