#pragma once
// The animation state of a character or element: named bool and float parameters, hand
// goals, and the small procedural motions this engine draws with (see AnimationSystem).
// Disabling the component stops its motions and its hand-goal pass.
//
// Procedural motions, each only when its parts exist:
//   - walk: while the float "walk" is above 0 (or the bool "walk" is true), descendants
//     named "LeftLeg"/"RightLeg" swing about their x axis, "LeftArm"/"RightArm" against
//     them; at rest they ease back to their pose.
//   - hands: after the hand-goal callbacks, an arm ("LeftArm"/"RightArm") with a position
//     weight above 0 reaches for its goal, by that weight. An arm with a child
//     "LeftForearm" (elbow) holding a "LeftHand" (wrist) bends at the elbow so that the
//     hand lands on the goal when it is within reach; the hand also takes the goal's
//     rotation by the rotation weight. A single-bone arm turns its hanging axis (-y)
//     towards the goal.
//   - clip: a transform track played on the object while enabled (a pulse, a sway),
//     from its start each time the controller is enabled or its object activated.
#include <map>
#include <string>
#include <string_view>

#include "engine/anim/HandGoal.h"
#include "engine/anim/TransformTrack.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace engine {

class AnimationController : public Component {
  ENGINE_COMPONENT(AnimationController)
 public:
  // --- parameters (unknown names read as false / 0) --------------------------------------
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  bool HasBool(std::string_view name) const;
  bool HasFloat(std::string_view name) const;

  // --- hand goals --------------------------------------------------------------------------
  void SetHandPosition(Hand hand, const Vec3& position) { Goal(hand).position = position; }
  void SetHandRotation(Hand hand, const Quat& rotation) { Goal(hand).rotation = rotation; }
  void SetHandPositionWeight(Hand hand, float weight);
  void SetHandRotationWeight(Hand hand, float weight);
  const HandGoal& handGoal(Hand hand) const { return hands_[static_cast<int>(hand)]; }

  // --- procedural motion settings ------------------------------------------------------------
  float walkSwingDegrees = 30;  // at full walk
  float walkFullAt = 0.2f;      // the "walk" value that gives the full swing
  float walkStepsPerSecond = 2; // leg swings per second
  TransformTrack clip;
  bool loopClip = true;
  // What the pass does while nothing draws the world (a run without a display): the
  // motions only pose what is drawn, so a controller may skip them, hand goals included.
  enum class Culling { AlwaysAnimate, WhenNotDrawn };
  Culling culling = Culling::AlwaysAnimate;

  float walkPhase() const { return walkPhase_; }
  float clipTime() const { return clipTime_; }

  void OnEnable() override;
  void OnDisable() override;

  // The animation pass for this controller (AnimationSystem calls it each frame).
  void Animate(float deltaTime);
  void ApplyHandGoals();

 private:
  struct Limb {
    Handle<SceneObject> object;
    Quat rest{1, 0, 0, 0};
    bool found = false;
  };
  HandGoal& Goal(Hand hand) { return hands_[static_cast<int>(hand)]; }
  static void AimOneBone(SceneObject& arm, const HandGoal& goal);
  static void ReachTwoBones(SceneObject& arm, SceneObject& forearm, SceneObject& wrist, const HandGoal& goal);
  Limb& FindLimb(int index);
  void PoseWalk(float deltaTime);

  std::map<std::string, bool, std::less<>> bools_;
  std::map<std::string, float, std::less<>> floats_;
  HandGoal hands_[2];
  float walkPhase_ = 0;
  float walkAmount_ = 0;  // eased 0..1
  float clipTime_ = 0;
  NotCopied<Limb> limbs_[4];  // left leg, right leg, left arm, right arm
};

}  // namespace engine
