/*
 * Turns a priority into its enumerator name, returned as a string literal that callers need not
 * free.
 */
#include "game/framework/EventPriority.h"

namespace Velmora::Orvel::Scripts {

const char* ToString(EventPriority priority) {
  switch (priority) {
    case EventPriority::High: return "High";
    case EventPriority::Medium: return "Medium";
    case EventPriority::Low: return "Low";
  }
  return "?";
}

}  // namespace Velmora::Orvel::Scripts
