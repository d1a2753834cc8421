#pragma once
// Behaviour attached to a scene object. The world calls the lifecycle callbacks in the
// order written down in World.h. Every concrete component names itself with
// ENGINE_COMPONENT(ClassName), which also makes it copyable with its object.
//
// Fields that refer to other objects or components are Handle<T>; they are redirected
// when the hierarchy that holds both is copied. Library resources (a physics body, a
// GPU buffer) are not copied: wrap them in NotCopied<T>.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/ComponentKind.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"
#include "engine/time/RoutineScheduler.h"

namespace engine {

class SceneObject;
class Transform;
class World;
class Collider;    // engine/physics
struct Collision;  // engine/physics

// The frame callbacks a component type overrides; the world walks each callback only
// over the components that have it.
enum FrameCallback : std::uint8_t {
  kCallsPhysicsStep = 1,
  kCallsFirstFrame = 2,
  kCallsUpdate = 4,
  kCallsAfterUpdate = 8,
  kCallsEveryFrameCallback = 15,
  kCallsHandGoals = 16,  // OnHandGoals, asked by the animation pass
  kCallsEverything = 31,
};

class Component : public Object {
 public:
  Component() = default;
  Component(const Component& other);
  ~Component() override = default;

  SceneObject& sceneObject() const;
  Transform& transform() const;
  World& world() const;
  bool attached() const { return owner_ != nullptr; }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  // A setting that a module keeps a copy of was written: the world's change feed lists it
  // (SettingField calls it).
  void SettingsWritten();
  // Counts those writes: a module that kept a copy at one count has nothing to compare
  // while the count stays.
  std::uint32_t settingsVersion() const { return settingsVersion_; }

  virtual const char* TypeName() const = 0;
  virtual std::shared_ptr<Component> Clone() const = 0;
  // ENGINE_COMPONENT answers for its type; a type without it is walked for every callback.
  virtual std::uint8_t FrameCallbacks() const { return kCallsEverything; }
  // What it is (ComponentKind.h), set from its type when attached or copied.
  ComponentKinds kinds() const { return kinds_; }

  // Lifecycle. OnCreate runs once when the object is first active (even if the component
  // is disabled); OnFirstFrame once before the first OnUpdate.
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnFirstFrame() {}
  virtual void OnUpdate() {}
  virtual void OnAfterUpdate() {}
  virtual void OnPhysicsStep() {}
  virtual void OnDestroy() {}
  // Physics contacts (engine/physics calls them after the simulation step).
  virtual void OnTriggerEnter(Collider& other) {}
  virtual void OnTriggerExit(Collider& other) {}
  virtual void OnCollisionEnter(const Collision& collision) {}
  // The animation pass, once per animated layer (engine/anim calls it).
  virtual void OnHandGoals(int layer) {}

  // Routines end with this component: stopping, deactivation or destruction.
  RoutineId StartRoutine(Routine routine, std::string label = {});
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  // Delayed calls, dropped when the component is gone.
  void CallLater(double seconds, std::function<void()> fn, std::string label = {});
  template <class C>
  void Invoke(void (C::*method)(), double seconds, std::string label = {}) {
    C* self = static_cast<C*>(this);
    CallLater(seconds, [self, method] { (self->*method)(); }, std::move(label));
  }
  void CancelCalls(const std::string& label = {});
  bool IsCallPending(const std::string& label = {}) const;

 private:
  friend class World;
  friend class SceneObject;
  SceneObject* owner_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool enabledNotified_ = false;  // OnEnable ran and OnDisable has not
  bool destroying_ = false;       // its OnDisable/OnDestroy have begun
  bool walked_ = false;           // in the world's frame walks (templates' are not)
  std::uint8_t frameCallbacks_ = 0;  // FrameCallbacks(), read once when registered
  ComponentKinds kinds_ = 0;
  std::uint32_t settingsVersion_ = 0;
  std::uint64_t order_ = 0;

 protected:
  // For ENGINE_COMPONENT's Clone: a copy is of the class that made it.
  static void SetKinds(Component& c, ComponentKinds kinds) { c.kinds_ = kinds; }

};

// A member that is default-constructed in copies instead of copied.
template <class T>
class NotCopied {
 public:
  NotCopied() = default;
  NotCopied(const NotCopied&) : value_() {}
  NotCopied& operator=(const NotCopied&) { return *this; }
  T& operator*() { return value_; }
  const T& operator*() const { return value_; }
  T* operator->() { return &value_; }
  const T* operator->() const { return &value_; }

 private:
  T value_{};
};

namespace detail {
// A member pointer still of type `void (Component::*)()` names Component's own empty
// callback: neither the type nor any of its bases overrides it. A subclass that lacks its
// own ENGINE_COMPONENT (not `exactType`) may override anything, so it gets every walk.
template <class PhysicsStep, class FirstFrame, class Update, class AfterUpdate, class HandGoals>
constexpr std::uint8_t OverriddenFrameCallbacks(bool exactType, PhysicsStep, FirstFrame, Update, AfterUpdate,
                                                HandGoals) {
  using Own = void (Component::*)();
  if (!exactType) return kCallsEverything;
  return static_cast<std::uint8_t>((std::is_same_v<PhysicsStep, Own> ? 0 : kCallsPhysicsStep) |
                                   (std::is_same_v<FirstFrame, Own> ? 0 : kCallsFirstFrame) |
                                   (std::is_same_v<Update, Own> ? 0 : kCallsUpdate) |
                                   (std::is_same_v<AfterUpdate, Own> ? 0 : kCallsAfterUpdate) |
                                   (std::is_same_v<HandGoals, void (Component::*)(int)> ? 0 : kCallsHandGoals));
}
}  // namespace detail

}  // namespace engine

#define ENGINE_COMPONENT(ClassName)                                                              \
 public:                                                                                         \
  static constexpr const char* kTypeName = #ClassName;                                           \
  const char* TypeName() const override { return kTypeName; }                                    \
  std::shared_ptr<::engine::Component> Clone() const override {                                  \
    auto copy = std::make_shared<ClassName>(*this);                                              \
    SetKinds(*copy, ::engine::KindsOf<ClassName>());                                             \
    return copy;                                                                                 \
  }                                                                                              \
  std::uint8_t FrameCallbacks() const override {                                                 \
    return ::engine::detail::OverriddenFrameCallbacks(                                           \
        typeid(*this) == typeid(ClassName), &ClassName::OnPhysicsStep, &ClassName::OnFirstFrame, \
        &ClassName::OnUpdate, &ClassName::OnAfterUpdate, &ClassName::OnHandGoals);               \
  }                                                                                              \
                                                                                                 \
 private:
