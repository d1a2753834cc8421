#pragma once
// The outcome of loading a packaged resource: the value, or why there is none.
#include <optional>
#include <string>
#include <utility>

namespace engine {

template <class T>
class ResourceResult {
 public:
  static ResourceResult Ok(T value) {
    ResourceResult r;
    r.value_ = std::move(value);
    return r;
  }
  static ResourceResult Fail(std::string error) {
    ResourceResult r;
    r.error_ = std::move(error);
    return r;
  }

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  // Throws std::bad_optional_access on a failed result.
  const T& value() const { return value_.value(); }
  T& value() { return value_.value(); }
  const T* operator->() const { return &value_.value(); }
  const std::string& error() const { return error_; }

 private:
  std::optional<T> value_;
  std::string error_;
};

}  // namespace engine
