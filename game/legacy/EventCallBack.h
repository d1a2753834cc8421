#pragma once
// The record the notification centre hands to its listeners: an event type, optional
// arguments and an optional sender. Every listener of one dispatch gets the same record.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "game/legacy/EventSender.h"
#include "game/legacy/GameEvent.h"

class EventCallBack {
 public:
  // Shared between a record and its clones: a change to an element shows in both.
  using Arguments = std::shared_ptr<std::vector<std::any>>;

  explicit EventCallBack(GameEvent type) : type(type) {}
  EventCallBack(GameEvent type, EventSender sender) : type(type), sender(std::move(sender)) {}
  EventCallBack(GameEvent type, Arguments args, EventSender sender)
      : arguments(std::move(args)), type(type), sender(std::move(sender)) {}
  virtual ~EventCallBack() = default;

  const Arguments& Params() const { return arguments; }
  void SetParams(Arguments args) { arguments = std::move(args); }
  GameEvent Type() const { return type; }
  void SetType(GameEvent value) { type = value; }
  const EventSender& Sender() const { return sender; }
  void SetSender(EventSender value) { sender = std::move(value); }

  // "<TYPE> [ <sender or null> ] "; the arguments are left out.
  virtual std::string ToString() const;
  // Same type and sender, and the very same arguments array.
  EventCallBack Clone() const { return EventCallBack(type, arguments, sender); }

 protected:
  Arguments arguments;
  GameEvent type;
  EventSender sender;
};
