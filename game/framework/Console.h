#pragma once
// Static logging front: forwards any value's text form to the platform log, unchanged
// and unfiltered, at the three levels.
#include <string>

#include "engine/platform/Log.h"
#include "game/framework/TextOf.h"

namespace Velmora::Orvel::Scripts {

class Console {
 public:
  template <class T>
  static void Log(const T& message) {
    engine::Log::Info(TextOf(message));
  }
  template <class T>
  static void LogWarning(const T& message) {
    engine::Log::Warning(TextOf(message));
  }
  template <class T>
  static void LogError(const T& message) {
    engine::Log::Error(TextOf(message));
  }
};

}  // namespace Velmora::Orvel::Scripts
