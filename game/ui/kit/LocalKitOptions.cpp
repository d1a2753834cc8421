/*
 * Translates option words into settings and a mode back into its word. Matching is exact, so "OK"
 * gives no value, which keeps an unknown word apart from a valid "fail".
 */
#include "game/ui/kit/LocalKitOptions.h"

namespace kit {

std::optional<bool> ParseKitInit(std::string_view text) {
  if (text == "ok") return true;
  if (text == "fail") return false;
  return std::nullopt;
}

std::optional<RealNameMode> ParseRealNameMode(std::string_view text) {
  if (text == "verified") return RealNameMode::Verified;
  if (text == "unverified") return RealNameMode::Unverified;
  if (text == "fail") return RealNameMode::Fail;
  return std::nullopt;
}

// Returns the same words that ParseRealNameMode accepts; change both together.
const char* RealNameModeName(RealNameMode mode) {
  switch (mode) {
    case RealNameMode::Verified: return "verified";
    case RealNameMode::Unverified: return "unverified";
    case RealNameMode::Fail: return "fail";
  }
  return "?";
}

}  // namespace kit
