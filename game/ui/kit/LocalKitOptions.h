#pragma once
// How the local kit answers. The app fills this from its command line.
#include <optional>
#include <string>
#include <string_view>

namespace kit {

enum class RealNameMode { Verified, Unverified, Fail };

struct LocalKitOptions {
  bool initSucceeds = true;
  RealNameMode realName = RealNameMode::Unverified;
  // Frames between a call and its answer (at least 1: answers never arrive inside the call).
  int answerDelayFrames = 3;
  // The kit's debug log file; empty keeps the log in memory only.
  std::string debugLogPath;
};

// "ok" | "fail"
std::optional<bool> ParseKitInit(std::string_view text);
// "verified" | "unverified" | "fail"
std::optional<RealNameMode> ParseRealNameMode(std::string_view text);
const char* RealNameModeName(RealNameMode mode);

}  // namespace kit
