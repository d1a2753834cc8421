/*
 * Poses a character from code in two passes: Animate swings the limbs for walking and then lays a
 * clip over that pose, and ApplyHandGoals bends the arms toward hand targets. The second pass
 * starts from the rotations it finds, and PoseWalk rewrites the arms from their rest rotation, so
 * ApplyHandGoals must follow Animate within a frame or its result is lost. Both passes share the
 * limb cache filled by FindLimb. Named bools and floats steer the walk, and the clip's clock
 * restarts on every enable.
 */
#include "engine/anim/AnimationController.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// The order matters: the sign table in PoseWalk and the arm lookup in ApplyHandGoals index into
// it, with the left arm at 2 and the right at 3.
constexpr const char* kLimbNames[4] = {"LeftLeg", "RightLeg", "LeftArm", "RightArm"};
constexpr int kLeftArm = 2;

// The shortest rotation turning direction `from` onto direction `to` (both unit length).
Quat FromTo(const Vec3& from, const Vec3& to) {
  const float d = glm::dot(from, to);
  if (d > 0.99999f) return Quat(1, 0, 0, 0);
  // Opposite directions have a zero cross product, so any perpendicular axis serves for the half
  // turn; kUp steps in when `from` lies along kRight.
  if (d < -0.99999f) {
    Vec3 axis = glm::cross(kRight, from);
    if (glm::length(axis) < 1e-4f) axis = glm::cross(kUp, from);
    return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
  }
  const Vec3 axis = glm::cross(from, to);
  // Normalizing (1 + cos, cross) gives the half-angle quaternion without trigonometry. At 90
  // degrees it is (1, axis) / sqrt 2, which is cos 45 and sin 45.
  return glm::normalize(Quat(1 + d, axis.x, axis.y, axis.z));
}

}  // namespace

void AnimationController::SetBool(std::string_view name, bool value) {
  auto it = bools_.find(name);
  if (it == bools_.end())
    bools_.emplace(std::string(name), value);
  else
    it->second = value;
}

// A name never set reads as false; HasBool tells the two cases apart.
bool AnimationController::GetBool(std::string_view name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

void AnimationController::SetFloat(std::string_view name, float value) {
  auto it = floats_.find(name);
  if (it == floats_.end())
    floats_.emplace(std::string(name), value);
  else
    it->second = value;
}

float AnimationController::GetFloat(std::string_view name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}

bool AnimationController::HasBool(std::string_view name) const { return bools_.find(name) != bools_.end(); }
bool AnimationController::HasFloat(std::string_view name) const { return floats_.find(name) != floats_.end(); }

void AnimationController::SetHandPositionWeight(Hand hand, float weight) { Goal(hand).positionWeight = Clamp01(weight); }
void AnimationController::SetHandRotationWeight(Hand hand, float weight) { Goal(hand).rotationWeight = Clamp01(weight); }

void AnimationController::OnEnable() {
  clipTime_ = 0;  // enabling (or showing the object) plays the clip from its start
  world().Service<AnimationSystem>().Register(*this);
}
void AnimationController::OnDisable() {
  // Looks the system up without requiring it, so disabling also works when there is none.
  if (auto* a = world().FindService<AnimationSystem>()) a->Unregister(*this);
}

AnimationController::Limb& AnimationController::FindLimb(int index) {
  Limb& limb = *limbs_[index];
  // A found limb whose handle has gone empty is forgotten whole, so a replacement gets its own
  // rest rotation.
  if (limb.found && !limb.object) limb = Limb{};  // destroyed: look again
  if (!limb.found) {
    if (SceneObject* o = sceneObject().FindDescendant(kLimbNames[index])) {
      limb.object = Handle<SceneObject>(o);
      // Whatever rotation the limb has when first found becomes the base of every later swing. A
      // limb not found is searched for again on each call.
      limb.rest = o->transform().localRotation();
      limb.found = true;
    }
  }
  return limb;
}

void AnimationController::Animate(float deltaTime) {
  PoseWalk(deltaTime);
  if (!clip.empty()) {
    const float duration = clip.duration();
    clipTime_ += deltaTime;
    // With a duration of 2, a time of 2.1 wraps to 0.1 when looping and otherwise stays at 2,
    // which holds the last pose.
    if (duration > 0 && clipTime_ > duration) clipTime_ = loopClip ? std::fmod(clipTime_, duration) : duration;
    clip.Apply(clipTime_, transform());
  }
}

void AnimationController::PoseWalk(float deltaTime) {
  const float walk = std::max(GetFloat("walk"), GetBool("walk") ? walkFullAt : 0.0f);
  const float target = walk > 0 ? std::clamp(walkFullAt > 0 ? walk / walkFullAt : 1.0f, 0.0f, 1.0f) : 0.0f;
  // Ease in and out over about a fifth of a second, so starting and stopping do not snap.
  walkAmount_ = MoveTowards(walkAmount_, target, deltaTime * 5);
  if (walkAmount_ > 0) {
    // One step is half a sine cycle, so 2 steps per second complete a full swing each second.
    walkPhase_ = std::fmod(walkPhase_ + deltaTime * walkStepsPerSecond * glm::pi<float>(), 2 * glm::pi<float>());
  } else {
    // Starting again from phase 0, where the sine is 0, lets the next walk leave from the rest
    // pose.
    walkPhase_ = 0;
  }
  const float swing = std::sin(walkPhase_) * walkSwingDegrees * walkAmount_;
  const float signs[4] = {1, -1, -1, 1};  // each arm swings with the opposite leg
  for (int i = 0; i < 4; ++i) {
    Limb& limb = FindLimb(i);
    if (!limb.object) continue;
    limb.object->transform().SetLocalRotation(limb.rest * AngleAxis(swing * signs[i], kRight));
  }
}

void AnimationController::ApplyHandGoals() {
  for (int hand = 0; hand < 2; ++hand) {
    const HandGoal& goal = hands_[hand];
    // A zero position weight skips the hand entirely, its rotation goal included.
    if (goal.positionWeight <= 0) continue;
    Limb& arm = FindLimb(kLeftArm + hand);
    if (!arm.object) continue;
    const std::string side = hand == 0 ? "Left" : "Right";
    SceneObject* forearm = arm.object->FindChild(side + "Forearm");
    SceneObject* wrist = forearm ? forearm->FindChild(side + "Hand") : nullptr;
    if (wrist)
      ReachTwoBones(*arm.object, *forearm, *wrist, goal);
    else
      AimOneBone(*arm.object, goal);
  }
}

void AnimationController::AimOneBone(SceneObject& arm, const HandGoal& goal) {
  Transform& t = arm.transform();
  const Vec3 toGoal = goal.position - t.position();
  // A goal at the shoulder gives no direction to normalize.
  if (glm::length(toGoal) < 1e-5f) return;
  const Quat current = t.rotation();
  // The arm is taken to hang along its local -Y.
  const Vec3 hanging = glm::normalize(current * Vec3(0, -1, 0));
  const Quat aimed = FromTo(hanging, glm::normalize(toGoal)) * current;
  t.SetRotation(Slerp(current, aimed, goal.positionWeight));
}

// Shoulder, elbow and wrist in a triangle whose far corner is the goal; the elbow stays
// on the side it already bends to (or below the line, from a straight arm).
void AnimationController::ReachTwoBones(SceneObject& arm, SceneObject& forearm, SceneObject& wrist,
                                        const HandGoal& goal) {
  Transform& upper = arm.transform();
  Transform& lower = forearm.transform();
  Transform& hand = wrist.transform();
  const Vec3 shoulder = upper.position();
  const Vec3 elbow = lower.position();
  const Vec3 wristAt = hand.position();
  const float a = glm::distance(shoulder, elbow);
  const float b = glm::distance(elbow, wristAt);
  const Vec3 toGoal = goal.position - shoulder;
  const float reach = glm::length(toGoal);
  if (a < 1e-5f || b < 1e-5f || reach < 1e-5f) return;
  const Vec3 dir = toGoal / reach;
  // Keeps the triangle solvable: two bones of 0.3 allow distances from 0.0001 to 0.5999.
  const float d = std::clamp(reach, std::abs(a - b) + 1e-4f, a + b - 1e-4f);
  // The part of the elbow's offset perpendicular to the goal line, which is the side it bends to.
  Vec3 bend = (elbow - shoulder) - dir * glm::dot(elbow - shoulder, dir);
  if (glm::length(bend) < 1e-4f) bend = Vec3(0, -1, 0) + dir * dir.y;
  // Reaching straight up or down leaves nothing of the downward direction, so the arm's own -Z
  // decides.
  if (glm::length(bend) < 1e-4f) bend = upper.rotation() * Vec3(0, 0, -1);
  bend = glm::normalize(bend);
  // Law of cosines for the shoulder angle. With a, b and d all 0.3 the cosine is 0.5, putting the
  // elbow 0.15 along the line and about 0.26 to the side. Out of reach, the arm goes straight.
  const float cosA = reach >= a + b ? 1.0f : std::clamp((a * a + d * d - b * b) / (2 * a * d), -1.0f, 1.0f);
  const Vec3 elbowGoal = shoulder + dir * (a * cosA) + bend * (a * std::sqrt(1 - cosA * cosA));

  // Each turn below carries what hangs from the bone with it: the bones further down are
  // followed by that turn rather than worked out from the hierarchy again.
  const Quat upperNow = upper.rotation();
  const Quat lowerBefore = lower.rotation();
  const Quat handBefore = hand.rotation();
  const Quat upperAimed = FromTo(glm::normalize(elbow - shoulder), glm::normalize(elbowGoal - shoulder)) * upperNow;
  const Quat upperSet = Slerp(upperNow, upperAimed, goal.positionWeight);
  upper.SetRotation(upperSet);
  // The world-space turn really made, after weighting, not the full aim.
  const Quat upperTurn = upperSet * glm::conjugate(upperNow);
  const Vec3 elbowNow = shoulder + upperTurn * (elbow - shoulder);
  const Vec3 toWrist = upperTurn * (wristAt - elbow);
  // Measured from where the elbow ended up, since a partial weight leaves it short of elbowGoal.
  const Vec3 toTarget = goal.position - elbowNow;
  Quat lowerTurn{1, 0, 0, 0};
  if (glm::length(toWrist) > 1e-5f && glm::length(toTarget) > 1e-5f) {
    const Quat lowerNow = glm::normalize(upperTurn * lowerBefore);
    const Quat lowerAimed = FromTo(glm::normalize(toWrist), glm::normalize(toTarget)) * lowerNow;
    const Quat lowerSet = Slerp(lowerNow, lowerAimed, goal.positionWeight);
    lower.SetRotation(lowerSet);
    lowerTurn = lowerSet * glm::conjugate(lowerNow);
  }
  if (goal.rotationWeight > 0) {
    // The upper arm's turn applies first, then the forearm's, so the blend starts from the
    // orientation the hand was carried to.
    const Quat handNow = glm::normalize(lowerTurn * upperTurn * handBefore);
    hand.SetRotation(Slerp(handNow, goal.rotation, goal.rotationWeight));
  }
}

}  // namespace engine
