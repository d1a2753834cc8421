/*
 * Forwards the makers to the TweenSystem of the chosen world, while setters and queries work
 * directly on the state that copies of a handle share. Each of them tests state_ first, so an
 * empty handle ignores setters and answers false or 0.
 */
#include "engine/tween/Tween.h"

#include "engine/core/World.h"
#include "engine/tween/TweenState.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

namespace {
// A target's tween runs in the target's world; a dead target's ends quietly in any.
World& WorldOf(const Handle<SceneObject>& target) {
  if (SceneObject* o = target.get()) return o->world();
  return World::Current();
}
}  // namespace

Tween Tween::Move(Handle<SceneObject> target, const Vec3& position, float duration) {
  // Looked up before the call below hands `target` over.
  World& world = WorldOf(target);
  return world.Service<TweenSystem>().Move(std::move(target), position, duration);
}

Tween Tween::Rotate(Handle<SceneObject> target, const Vec3& eulerDegrees, float duration) {
  World& world = WorldOf(target);
  return world.Service<TweenSystem>().Rotate(std::move(target), eulerDegrees, duration);
}

Tween Tween::Number(float from, float to, float duration, std::function<void(float)> onUpdate) {
  return World::Current().Service<TweenSystem>().Number(from, to, duration, std::move(onUpdate));
}

Tween& Tween::SetEase(Ease ease) {
  if (state_) state_->ease = ease;
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> onComplete) {
  if (state_) state_->onComplete = std::move(onComplete);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void(float)> onUpdate) {
  if (state_) state_->onUpdate = std::move(onUpdate);
  return *this;
}

Tween& Tween::SetLink(Handle<Object> owner) {
  if (state_) {
    state_->link = std::move(owner);
    // Tells a lost link from one never set: LinkGone() needs both this flag and a dead handle, so
    // linking to an object already gone counts as lost.
    state_->hasLink = true;
  }
  return *this;
}

void Tween::Kill() {
  if (state_) state_->Kill();
}

// Also false once the system's TweenCore is gone, because Running() checks the weak pointer to it.
bool Tween::IsActive() const { return state_ && state_->Running(); }
bool Tween::IsComplete() const { return state_ && state_->completed; }
float Tween::duration() const { return state_ ? state_->duration : 0.0f; }

}  // namespace engine
