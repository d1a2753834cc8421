#pragma once
// A listener of the notification centre: one callable with an identity, so that it can
// be removed again. Two delegates are equal when they call the same method on the same
// target (or the same function, or carry the same key).
//
//   auto d = EventListenerDelegate::Bind<&TouchCounter::OnTouchDown>(this);
//   EventStruct::RegisterListener(GameEvent::TOUCH_DOWN, d);
//
// The centre outlives scenes: a delegate bound to a scene component is skipped once that
// component is destroyed, instead of calling into a dead object.
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"

class EventCallBack;

class EventListenerDelegate {
 public:
  EventListenerDelegate() = default;

  template <auto Method, class C>
  static EventListenerDelegate Bind(C* target) {
    EventListenerDelegate d;
    if (!target) return d;
    d.identity_ = &Tag<Method>::id;
    if constexpr (std::is_polymorphic_v<C>)
      d.target_ = dynamic_cast<const void*>(target);
    else
      d.target_ = target;
    if constexpr (std::is_base_of_v<engine::Object, C>) d.life_ = static_cast<engine::Object*>(target)->weak_from_this();
    d.watched_ = !d.life_.expired();
    d.call_ = [target](EventCallBack& evt) { (target->*Method)(evt); };
    return d;
  }

  template <auto Function>
  static EventListenerDelegate Bind() {
    EventListenerDelegate d;
    d.identity_ = &Tag<Function>::id;
    d.call_ = [](EventCallBack& evt) { Function(evt); };
    return d;
  }

  // Any callable, known by `key` (e.g. the address of whoever registers it).
  static EventListenerDelegate Keyed(const void* key, std::function<void(EventCallBack&)> fn) {
    EventListenerDelegate d;
    if (!key || !fn) return d;
    d.identity_ = key;
    d.call_ = std::move(fn);
    return d;
  }

  bool empty() const { return !call_; }
  explicit operator bool() const { return !empty(); }
  bool operator==(const EventListenerDelegate& o) const { return identity_ == o.identity_ && target_ == o.target_; }

  // Whether calling would reach a live target.
  bool callable() const {
    if (empty()) return false;
    if (!watched_) return true;
    auto alive = life_.lock();
    return alive && !alive->IsDestroyed();
  }
  void operator()(EventCallBack& evt) const {
    if (callable()) call_(evt);
  }

 private:
  template <auto F>
  struct Tag {
    static constexpr char id = 0;  // its address names the method or function
  };

  const void* identity_ = nullptr;
  const void* target_ = nullptr;
  std::function<void(EventCallBack&)> call_;
  std::weak_ptr<engine::Object> life_;
  bool watched_ = false;
};
