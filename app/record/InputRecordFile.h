#pragma once
// The file --record writes and --replay reads: a run's input, frame by frame.
//
//   supermarket input record 1
//   version 1.0.0
//   seed 7
//   option --real-name verified        (the options that change the game, as typed)
//   frame 0x1.1111111111111p-6         (each frame's time step, exact)
//   screen 1280 720                    (when the surface size changed)
//   touch-down 0 640 360               (the frame's input events, in order)
//   ...
//   end 3600 89ab01cd23ef4567          (frame count; FNV-1a of every byte before this line)
//
// Numbers are written as hexadecimal floats so that a replay steps by exactly the same
// times. The reader trusts nothing: a file from another version, cut short or changed
// anywhere gives one clear message instead of a game.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/input/InputEvent.h"

struct InputRecord {
  struct Frame {
    double dt = 0;
    std::optional<std::pair<int, int>> screen;  // the surface size from this frame on
    std::vector<engine::InputEvent> events;
  };
  std::string version;
  std::uint32_t seed = 0;
  std::vector<std::pair<std::string, std::string>> options;  // name, value
  std::vector<Frame> frames;
};

namespace input_record {

inline constexpr std::size_t kMaxFileBytes = 256u * 1024 * 1024;
inline constexpr std::size_t kMaxEventsPerFrame = 4096;

// The options a record keeps: what a replay must set to play the same game.
bool IsRecordedOption(std::string_view name);

std::string Write(const InputRecord& record);
// Starts the text with everything up to the first frame; Frame and End append.
std::string Header(const InputRecord& record);
void AppendFrame(std::string& out, const InputRecord::Frame& frame);
void AppendEnd(std::string& out, std::size_t frames);

struct ReadResult {
  std::optional<InputRecord> record;
  std::string error;  // one line, escaped; empty when the record was read
};
// `version`: the build's; a record of another one is refused.
ReadResult Read(std::string_view text, std::string_view version);

}  // namespace input_record
