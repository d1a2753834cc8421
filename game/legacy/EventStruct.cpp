/*
 * Keeps listener chains in a per-world map that registration, removal and dispatch look up through
 * notifications(). The forms without a world forward to those with one, so the checks and the
 * logging stand in one place. Dispatch runs the chain at once and stops at the first listener that
 * throws, so those after it do not get that event.
 */
#include "game/legacy/EventStruct.h"

#include <exception>

#include "engine/core/WorldStatic.h"
#include "engine/platform/Log.h"

namespace {
engine::WorldStatic<std::map<GameEvent, std::vector<EventListenerDelegate>>> byWorld;
}

std::map<GameEvent, EventStruct::Chain>& EventStruct::notifications(engine::World& world) { return byWorld.In(world); }
std::map<GameEvent, EventStruct::Chain>& EventStruct::notifications() { return byWorld.value(); }

void EventStruct::RegisterListener(GameEvent type, const EventListenerDelegate& listener) {
  RegisterListener(engine::World::Current(), type, listener);
}
void EventStruct::RemoveListener(GameEvent type, const EventListenerDelegate& listener) {
  RemoveListener(engine::World::Current(), type, listener);
}
void EventStruct::Dispath(EventCallBack& evt) { Dispath(engine::World::Current(), evt); }

void EventStruct::RegisterListener(engine::World& world, GameEvent type, const EventListenerDelegate& listener) {
  if (listener.empty()) {
    engine::Log::Error("registerObserver: listener不能为空");
    return;
  }
  engine::Log::Info(std::string("NotifacitionCenter: 添加监视") + ToString(type));
  // operator[] makes the chain on the first registration; the lookups elsewhere use find, so they
  // leave no entry behind.
  notifications(world)[type].push_back(listener);
}

void EventStruct::RemoveListener(engine::World& world, GameEvent type, const EventListenerDelegate& listener) {
  if (listener.empty()) {
    engine::Log::Error("removeObserver: listener不能为空");
    return;
  }
  engine::Log::Info(std::string("NotifacitionCenter: 移除监视") + ToString(type));
  auto& chains = notifications(world);
  auto it = chains.find(type);
  if (it == chains.end()) {
    engine::Log::Info("NotifacitionCenter: 移除监视 已经移除了");
    return;
  }
  Chain& chain = it->second;
  for (auto r = chain.rbegin(); r != chain.rend(); ++r) {
    if (*r == listener) {
      // base() lies one element further on, hence the std::next. With [A, B, A] and A to remove, r
      // stands on index 2, index 2 is erased and [A, B] is left. The erase invalidates r, so the
      // loop must end here.
      chain.erase(std::next(r).base());
      break;
    }
  }
}

void EventStruct::RemoveAllListeners() { notifications().clear(); }

std::size_t EventStruct::ListenerCount(GameEvent type) {
  auto it = notifications().find(type);
  return it == notifications().end() ? 0 : it->second.size();
}

void EventStruct::Dispath(engine::World& world, EventCallBack& evt) {
  auto& chains = notifications(world);
  auto it = chains.find(evt.Type());
  if (it == chains.end() || it->second.empty()) return;
  // A copy: listeners may register or remove while the chain runs.
  const Chain chain = it->second;
  for (const auto& listener : chain) {
    try {
      listener(evt);
    } catch (...) {
      std::string message = "unknown error";
      try {
        // Thrown again to sort out its type: a std::exception has a what() to quote, other types
        // keep "unknown error".
        throw;
      } catch (const std::exception& e) {
        message = e.what();
      } catch (...) {
      }
      // C++ keeps no stack trace of the listener's error: its place stays empty.
      std::throw_with_nested(
          EventDispatchError(std::string("Error dispatching event") + ToString(evt.Type()) + ": " + message + " "));
    }
  }
}
