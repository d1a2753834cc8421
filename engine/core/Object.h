#pragma once
// The common base of scene objects and components: identity, liveness and the
// shared ownership that weak handles observe.
#include <cstdint>
#include <memory>

namespace engine {

class World;

class Object : public std::enable_shared_from_this<Object> {
 public:
  virtual ~Object() = default;

  std::uint64_t instanceId() const { return id_; }
  // True once the object has been destroyed, even while something still holds it.
  bool IsDestroyed() const { return destroyed_; }

 protected:
  Object();
  // A copy is a new object: fresh id, alive.
  Object(const Object& other);
  Object& operator=(const Object&) = delete;

 private:
  friend class World;
  friend class SceneObject;
  std::uint64_t id_;
  bool destroyed_ = false;
};

}  // namespace engine
