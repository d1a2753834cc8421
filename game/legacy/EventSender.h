#pragma once
// Who raised a notification: any value, or nothing. It keeps the value's own text form,
// so that a record can name its sender without knowing its type.
#include <any>
#include <cstddef>
#include <string>
#include <type_traits>
#include <utility>

#include "game/framework/TextOf.h"

class EventSender {
 public:
  EventSender() = default;
  EventSender(std::nullptr_t) {}
  template <class T, class = std::enable_if_t<!std::is_same_v<std::decay_t<T>, EventSender> &&
                                              !std::is_same_v<std::decay_t<T>, std::nullptr_t>>>
  EventSender(T value) : value_(std::move(value)), text_(&TextFor<std::decay_t<T>>) {}

  bool has_value() const { return value_.has_value(); }
  explicit operator bool() const { return has_value(); }
  const std::any& value() const { return value_; }
  // The value's text form; "null" without a value.
  std::string ToString() const { return text_ ? text_(value_) : std::string("null"); }

 private:
  template <class T>
  static std::string TextFor(const std::any& value) {
    return Velmora::Orvel::Scripts::TextOf(std::any_cast<const T&>(value));
  }

  std::any value_;
  std::string (*text_)(const std::any&) = nullptr;
};
