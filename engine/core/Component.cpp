/*
 * Ties a component to its object and, through it, to the world's change feed, lifecycle calls and
 * routine scheduler. All of that goes through owner_: the plain accessors throw DeadHandleError
 * when it is null, while the enabling, routine and delayed-call methods test it first and do
 * without.
 */
#include "engine/core/Component.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"

namespace engine {

// Only the enabled flag is carried over. The owner, lifecycle flags and settings count start at
// their defaults, so a copy begins unattached and uncreated.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

SceneObject& Component::sceneObject() const {
  if (!owner_) throw DeadHandleError(std::string(TypeName()) + " is not attached to a live object");
  return *owner_;
}

Transform& Component::transform() const { return sceneObject().transform(); }
World& Component::world() const { return sceneObject().world(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Watchers hear of the change even when the return below skips the callbacks, as for a component
  // not yet created.
  if (owner_) owner_->transform().NoticeWatchers(change::kActivation);
  if (!owner_ || IsDestroyed() || !created_ || !owner_->activeInHierarchy()) return;
  if (enabled)
    owner_->world().Enabled(*this);
  else
    owner_->world().Disabled(*this);
}

void Component::SettingsWritten() {
  ++settingsVersion_;
  if (owner_) owner_->transform().NoticeWatchers(change::kSettings);
}

bool Component::isActiveAndEnabled() const {
  return owner_ && enabled_ && !IsDestroyed() && owner_->activeInHierarchy();
}

namespace {
std::function<bool()> AliveWhileActive(const Component& c) {
  std::weak_ptr<const Object> weak = c.shared_from_this();
  // Holds the component weakly, so a waiting routine does not keep it alive. The enabled flag is
  // not consulted, and attached() comes first because sceneObject() throws without an owner.
  return [weak] {
    auto p = weak.lock();
    if (!p || p->IsDestroyed()) return false;
    auto* comp = static_cast<const Component*>(p.get());
    return comp->attached() && comp->sceneObject().activeInHierarchy();
  };
}
std::function<bool()> AliveWhileExists(const Component& c) {
  std::weak_ptr<const Object> weak = c.shared_from_this();
  return [weak] {
    auto p = weak.lock();
    return p && !p->IsDestroyed();
  };
}
}  // namespace

RoutineId Component::StartRoutine(Routine routine, std::string label) {
  if (!owner_ || IsDestroyed() || !owner_->activeInHierarchy()) {
    Log::Warning(std::string(TypeName()) + ": a routine cannot start on an inactive object");
    return 0;
  }
  if (label.empty()) label = TypeName();
  return world().routines().Start(std::move(routine), this, AliveWhileActive(*this), std::move(label));
}

void Component::StopRoutine(RoutineId id) {
  if (owner_) world().routines().Stop(id);
}

void Component::StopAllRoutines() {
  if (owner_) world().routines().StopOwner(this);
}

void Component::CallLater(double seconds, std::function<void()> fn, std::string label) {
  // Unlike a routine, a delayed call is accepted on an inactive object and outlasts deactivation;
  // its test is AliveWhileExists.
  if (!owner_ || IsDestroyed()) return;
  world().routines().CallLater(seconds, this, AliveWhileExists(*this), std::move(fn),
                               label.empty() ? std::string(TypeName()) : std::move(label));
}

void Component::CancelCalls(const std::string& label) {
  if (owner_) world().routines().CancelCalls(this, label);
}

bool Component::IsCallPending(const std::string& label) const {
  return owner_ && world().routines().HasPendingCall(this, label);
}

}  // namespace engine
