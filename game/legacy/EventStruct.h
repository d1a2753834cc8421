#pragma once
// The older notification centre: one listener chain per GameEvent, delivered at once
// (no frame delay, unlike the event hub). It lives as long as the world the game runs in;
// scene loads do not clear it, so a component that registers removes its listeners when
// it goes. Using it without a world is an error (std::logic_error).
#include <cstddef>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/legacy/EventCallBack.h"
#include "game/legacy/EventListenerDelegate.h"
#include "game/legacy/GameEvent.h"

namespace engine {
class World;
}

// Raised by Dispath when a listener fails; the listener's error is nested inside.
class EventDispatchError : public std::runtime_error {
 public:
  explicit EventDispatchError(const std::string& what) : std::runtime_error(what) {}
};

class EventStruct {
 public:
  EventStruct() = delete;

  // The same listener may be added more than once; it then runs once per registration.
  // Each has a form for the world in hand and one for callers with none (World::Current).
  static void RegisterListener(engine::World& world, GameEvent type, const EventListenerDelegate& listener);
  static void RegisterListener(GameEvent type, const EventListenerDelegate& listener);
  // Removes the most recent registration of `listener`. An event keeps its (possibly
  // empty) entry once it has one.
  static void RemoveListener(engine::World& world, GameEvent type, const EventListenerDelegate& listener);
  static void RemoveListener(GameEvent type, const EventListenerDelegate& listener);
  static void RemoveAllListeners();
  // Runs the chain of evt.Type() with evt, in registration order. Changes made by a
  // listener apply from the next dispatch.
  static void Dispath(engine::World& world, EventCallBack& evt);
  static void Dispath(engine::World& world, EventCallBack&& evt) { Dispath(world, evt); }
  static void Dispath(EventCallBack& evt);
  static void Dispath(EventCallBack&& evt) { Dispath(evt); }

  // Registrations of that event (0 also when it has no entry).
  static std::size_t ListenerCount(GameEvent type);

 private:
  using Chain = std::vector<EventListenerDelegate>;
  // A world's chains, kept in its store.
  static std::map<GameEvent, Chain>& notifications(engine::World& world);
  static std::map<GameEvent, Chain>& notifications();
};
