#pragma once
// One raised event on its way to delivery. Records are owned by the hub that made them
// and recycled through its pool.
#include <fmt/format.h>

#include <string>
#include <type_traits>

#include "game/framework/EventMessage.h"
#include "game/framework/EventPriority.h"

namespace Velmora::Orvel::Scripts {

// Text form of an event key: an enumeration by its name when a ToString for it can be
// found, otherwise by its number.
template <class T>
std::string EventKeyText(const T& key) {
  if constexpr (requires { ToString(key); }) {
    return std::string(ToString(key));
  } else if constexpr (std::is_enum_v<T>) {
    return std::to_string(static_cast<long long>(key));
  } else if constexpr (std::is_arithmetic_v<T>) {
    return std::to_string(key);
  } else if constexpr (std::is_convertible_v<const T&, std::string>) {
    return std::string(key);
  } else {
    return "?";
  }
}

template <class T>
class EventBuffering {
 public:
  virtual ~EventBuffering() = default;

  // "(evt,message,priority)"; an empty message is empty text.
  virtual std::string ToString() const {
    return fmt::format("({},{},{})", EventKeyText(evt), message ? message->ToString() : std::string(),
                       Velmora::Orvel::Scripts::ToString(priority));
  }

  float invokeTime = 0.0f;  // seconds of scaled game time
  T evt{};
  EventPriority priority = EventPriority::Medium;
  EventMessagePtr message;

  // Where the record is, so that the duplicate checks of the hub and its pool cost one
  // test instead of a walk over the container. Kept by those containers' owners only.
  bool inPool = false;
  bool pending = false;
  bool queued = false;
};

}  // namespace Velmora::Orvel::Scripts
