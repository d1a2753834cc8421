#pragma once
// A listener of the event hub: one method bound to one target. Two callbacks are equal
// exactly when they call the same method on the same target, and a callback can name its
// method and the class that declares it (for the hub's warnings).
//
//   auto cb = EventCallback::Bind<&MainCanvas::OnTransportEnd>(this);
//
// A target that is a scene component is watched: once it is destroyed the callback is
// skipped instead of calling into a dead object.
#include <memory>
#include <string_view>
#include <type_traits>

#include "engine/core/Object.h"
#include "game/framework/EventMessage.h"

namespace Velmora::Orvel::Scripts {

namespace detail {
template <auto Method>
struct MethodTag {
  static constexpr char id = 0;  // its address identifies the method
};

// The qualified name of a method pointer, read from the compiler's function signature.
template <auto Method>
std::string_view QualifiedMethodName() {
  std::string_view s = __PRETTY_FUNCTION__;
  auto start = s.find("Method = ");
  if (start == std::string_view::npos) return {};
  start += 9;
  if (start < s.size() && s[start] == '&') ++start;
  auto end = s.find_first_of(";]", start);
  return s.substr(start, end - start);
}
}  // namespace detail

class EventCallback {
 public:
  using Invoker = void (*)(void* target, const EventMessagePtr& message);

  EventCallback() = default;

  // A method of a target; an empty target gives an empty callback.
  template <auto Method, class C>
  static EventCallback Bind(C* target) {
    EventCallback cb;
    if (!target) return cb;
    cb.target_ = static_cast<void*>(target);
    // Equality looks at the whole object, however the caller's pointer was typed.
    if constexpr (std::is_polymorphic_v<C>)
      cb.object_ = dynamic_cast<const void*>(target);
    else
      cb.object_ = target;
    cb.identity_ = &detail::MethodTag<Method>::id;
    cb.invoke_ = [](void* t, const EventMessagePtr& m) { (static_cast<C*>(t)->*Method)(m); };
    cb.name_ = &detail::QualifiedMethodName<Method>;
    if constexpr (std::is_base_of_v<engine::Object, C>) {
      auto* object = static_cast<engine::Object*>(target);
      cb.life_ = object->weak_from_this();
      if (!cb.life_.expired()) cb.watchedObject_ = object;
    }
    return cb;
  }

  // A free or static function (no target).
  template <auto Function>
  static EventCallback Bind() {
    EventCallback cb;
    cb.identity_ = &detail::MethodTag<Function>::id;
    cb.invoke_ = [](void*, const EventMessagePtr& m) { Function(m); };
    cb.name_ = &detail::QualifiedMethodName<Function>;
    return cb;
  }

  bool empty() const { return invoke_ == nullptr; }
  explicit operator bool() const { return !empty(); }
  bool operator==(const EventCallback& o) const { return object_ == o.object_ && identity_ == o.identity_; }

  // False for an empty callback and for a watched target that has been destroyed. Asked
  // for every delivery, so it tests the weak reference without locking it: on the one
  // thread that runs the game, a target that is not expired now is still there for the call.
  bool callable() const {
    if (empty()) return false;
    if (!watchedObject_) return true;
    return !life_.expired() && !watchedObject_->IsDestroyed();
  }
  void operator()(const EventMessagePtr& message) const { invoke_(target_, message); }

  const void* target() const { return object_; }
  // The full name of the declaring class ("Velmora::common::Foo") and the method's name.
  std::string_view className() const;
  std::string_view methodName() const;

 private:
  void* target_ = nullptr;  // as the method expects it
  const void* object_ = nullptr;  // the most derived object, for equality
  const void* identity_ = nullptr;
  Invoker invoke_ = nullptr;
  std::string_view (*name_)() = nullptr;
  std::weak_ptr<engine::Object> life_;
  const engine::Object* watchedObject_ = nullptr;  // read only while life_ has not expired
};

}  // namespace Velmora::Orvel::Scripts
