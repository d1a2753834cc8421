/*
 * Gives each panel id its enumerator name as a string literal; a value outside 0 to 6 falls
 * through to "?".
 */
#include "game/framework/Panel.h"

namespace Velmora::Orvel::Scripts {

const char* ToString(Panel panel) {
  switch (panel) {
    case Panel::Main: return "Main";
    case Panel::End: return "End";
    case Panel::Pause: return "Pause";
    case Panel::Playing: return "Playing";
    case Panel::Transport: return "Transport";
    case Panel::Joy: return "Joy";
    case Panel::Setting: return "Setting";
  }
  return "?";
}

}  // namespace Velmora::Orvel::Scripts
