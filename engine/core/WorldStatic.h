#pragma once
// A static field whose value belongs to a world: it survives scene loads and ends with
// the world, and every world has its own. It reads and writes like the value itself:
//
//   class MainCanvas : public engine::Component {
//     static inline engine::WorldStatic<std::string> DID;         // MainCanvas::DID = id;
//   };
//   struct INSData { static inline engine::WorldStatic<bool> isFirstInit{true}; };
//
// Plain uses reach the value of World::Current(); code that knows its world says so with
// In(world). A value is made from the initial one the first time a world asks for it.
#include <ostream>
#include <type_traits>
#include <utility>

#include "engine/core/World.h"

namespace engine {

template <class T>
class WorldStatic {
 public:
  WorldStatic() = default;
  explicit WorldStatic(T initial) : initial_(std::move(initial)) {}
  WorldStatic(const WorldStatic&) = delete;
  WorldStatic& operator=(const WorldStatic&) = delete;

  T& In(World& world) const {
    return world.store().template Get<T>(this, [this] { return initial_; });
  }
  T& value() const { return In(World::Current()); }

  operator T&() const { return value(); }
  T& operator*() const { return value(); }
  // A handle or pointer value goes straight on to its target.
  decltype(auto) operator->() const {
    if constexpr (requires(T& t) { t.operator->(); } || std::is_pointer_v<T>)
      return value();
    else
      return &value();
  }
  template <class U>
    requires std::is_assignable_v<T&, U&&>
  WorldStatic& operator=(U&& v) {
    value() = std::forward<U>(v);
    return *this;
  }
  explicit operator bool() const
    requires std::is_constructible_v<bool, const T&>
  {
    return static_cast<bool>(value());
  }

  // The members the game's statics use, passed on to the value.
  auto get() const
    requires requires(const T& t) { t.get(); }
  {
    return value().get();
  }
  bool empty() const
    requires requires(const T& t) { t.empty(); }
  {
    return value().empty();
  }
  void clear() const
    requires requires(T& t) { t.clear(); }
  {
    value().clear();
  }
  auto size() const
    requires requires(const T& t) { t.size(); }
  {
    return value().size();
  }
  auto c_str() const
    requires requires(const T& t) { t.c_str(); }
  {
    return value().c_str();
  }

  template <class U>
    requires(!std::is_same_v<std::remove_cvref_t<U>, WorldStatic>)
  friend auto operator==(const WorldStatic& a, const U& b) -> decltype(std::declval<const T&>() == b) {
    return a.value() == b;
  }
  template <class U>
    requires(!std::is_same_v<std::remove_cvref_t<U>, WorldStatic>)
  friend auto operator+(const U& a, const WorldStatic& b) -> decltype(a + std::declval<const T&>()) {
    return a + b.value();
  }
  template <class U>
    requires(!std::is_same_v<std::remove_cvref_t<U>, WorldStatic>)
  friend auto operator+(const WorldStatic& a, const U& b) -> decltype(std::declval<const T&>() + b) {
    return a.value() + b;
  }
  friend std::ostream& operator<<(std::ostream& os, const WorldStatic& s)
    requires requires(std::ostream& o, const T& t) { o << t; }
  {
    return os << s.value();
  }

 private:
  T initial_{};
};

}  // namespace engine
