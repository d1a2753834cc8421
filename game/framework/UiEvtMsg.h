/*
 * An event message that adds one integer, zero until it is set.
 */
#pragma once
#include <cstdint>

#include "game/framework/EventMessage.h"

namespace Velmora::common {

class UiEvtMsg : public Velmora::Orvel::Scripts::EventMessage {
 public:
  std::int32_t score = 0;
};

}  // namespace Velmora::common
