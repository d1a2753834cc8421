#pragma once
// The payload of hub events. Listeners get the very object that was raised, shared, so a
// listener may keep it past the delivery.
#include <any>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/TypeName.h"

namespace Velmora::Orvel::Scripts {

class EventMessage {
 public:
  EventMessage() = default;
  explicit EventMessage(std::any value) : data(std::move(value)) {}
  virtual ~EventMessage() = default;

  // The default text form: the name of the message's own class, also for a class that
  // derives from this one without a text form of its own.
  virtual std::string ToString() const { return engine::SimpleTypeName(typeid(*this)); }

  std::any data;  // empty after construction
};

using EventMessagePtr = std::shared_ptr<EventMessage>;

}  // namespace Velmora::Orvel::Scripts
