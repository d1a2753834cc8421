/*
 * Maps each hub event to its enumerator's spelling; a value outside the four, such as 7, yields
 * "?".
 */
#include "game/framework/GlobalEvt.h"

namespace Velmora::common {

const char* ToString(GlobalEvt evt) {
  switch (evt) {
    case GlobalEvt::AddScore: return "AddScore";
    case GlobalEvt::GameTransport: return "GameTransport";
    case GlobalEvt::GameTransportEnd: return "GameTransportEnd";
    case GlobalEvt::DragEnd: return "DragEnd";
  }
  return "?";
}

}  // namespace Velmora::common
