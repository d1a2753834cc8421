#pragma once
// The payload of hub events. Listeners get the very object that was raised, shared, so a
// listener may keep it past the delivery.
#include <any>
#include <memory>
#include <string>

namespace Velmora::Orvel::Scripts {

class EventMessage {
 public:
  EventMessage() = default;
  explicit EventMessage(std::any value) : data(std::move(value)) {}
  virtual ~EventMessage() = default;

  // The default text form: the class name.
  virtual std::string ToString() const { return "EventMessage"; }

  std::any data;  // empty after construction
};

using EventMessagePtr = std::shared_ptr<EventMessage>;

}  // namespace Velmora::Orvel::Scripts
