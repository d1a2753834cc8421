#pragma once
// Weak handles to scene objects and components. A handle tests false once its target is
// destroyed; using a dead handle throws DeadHandleError. When an object hierarchy is
// copied, handles inside the copy that point into the copied hierarchy are redirected
// to the copies (see World::Instantiate).
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Object.h"

namespace engine {

class DeadHandleError : public std::logic_error {
 public:
  explicit DeadHandleError(const std::string& what) : std::logic_error(what) {}
};

class HandleBase;

namespace detail {
// While an object hierarchy is being copied, every handle constructed is recorded here.
struct HandleRecorder {
  std::unordered_set<HandleBase*> handles;
};
extern thread_local HandleRecorder* gHandleRecorder;
}  // namespace detail

class HandleBase {
 public:
  // The game runs on one thread: while the weak pointer has not expired, the object it
  // observes is the one `raw_` points to, and reading it needs no lock (a lock costs two
  // atomic read-modify-writes, and handles are read in every hot loop).
  bool alive() const { return !target_.expired() && !raw_->IsDestroyed(); }
  explicit operator bool() const { return alive(); }
  Object* object() const { return alive() ? raw_ : nullptr; }
  void Reset() {
    target_.reset();
    raw_ = nullptr;
  }

  // Redirects this handle when its target is a key of `map`.
  void Remap(const std::unordered_map<const Object*, std::shared_ptr<Object>>& map);

 protected:
  HandleBase() = default;
  explicit HandleBase(const std::shared_ptr<Object>& target) : target_(target), raw_(target.get()) { Record(); }
  HandleBase(const HandleBase& o) : target_(o.target_), raw_(o.raw_) { Record(); }
  HandleBase(HandleBase&& o) noexcept : target_(std::move(o.target_)), raw_(o.raw_) { Record(); }
  HandleBase& operator=(const HandleBase& o) {
    target_ = o.target_;
    raw_ = o.raw_;
    return *this;
  }
  HandleBase& operator=(HandleBase&& o) noexcept {
    target_ = std::move(o.target_);
    raw_ = o.raw_;
    return *this;
  }
  ~HandleBase() {
    if (detail::gHandleRecorder) detail::gHandleRecorder->handles.erase(this);
  }
  [[noreturn]] static void ThrowDead(const std::type_info& type);

  std::weak_ptr<Object> target_;
  Object* raw_ = nullptr;  // what target_ observes

 private:
  void Record() {
    if (detail::gHandleRecorder) detail::gHandleRecorder->handles.insert(this);
  }
};

template <class T>
class Handle : public HandleBase {
  static_assert(std::is_base_of_v<Object, T>, "handles point at scene objects and components");

 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) : HandleBase(target ? target->shared_from_this() : std::shared_ptr<Object>()) {}
  Handle(const T* target) : Handle(const_cast<T*>(target)) {}
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Handle(const Handle<U>& other) : Handle(other.get()) {}

  // The target, or nullptr when it is gone.
  T* get() const { return static_cast<T*>(object()); }
  T* operator->() const { return Checked(); }
  T& operator*() const { return *Checked(); }

  bool operator==(const Handle& o) const { return Same(o); }
  bool operator==(const T* p) const { return get() == p; }

 private:
  T* Checked() const {
    T* p = get();
    if (!p) ThrowDead(typeid(T));
    return p;
  }
  bool Same(const Handle& o) const {
    return !target_.owner_before(o.target_) && !o.target_.owner_before(target_);
  }
};

}  // namespace engine
