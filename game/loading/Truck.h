#pragma once
// The truck of the loading bay. Its cargo volume (TruckCarrier) reports what enters and
// leaves it: the truck keeps those objects in `items`, makes them its children, pops up
// a "+N" or "-N" label and counts its text up or down by the goods' points. When loading
// ends (GameTransportEnd) it announces the sum of its goods' rewards with AddScore. The
// game flow controller then drives it through the drive command (motor, brake), which it
// turns into torques on its wheels every frame.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/TextLabel.h"
#include "game/framework/EventMessage.h"
#include "game/loading/TruckCarrier.h"
#include "game/loading/Wheel.h"

namespace Velmora::Orvel::Scripts {

class Truck : public engine::Component {
  ENGINE_COMPONENT(Truck)
 public:
  // Brake torque per wheel at full brake.
  static constexpr float kFullBrakeTorque = 100;
  // A brake above this brakes and cuts the drive.
  static constexpr float kBrakeThreshold = 0.05f;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnUpdate() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  // The sum of the rewards of the goods in `items` (objects that are no goods add 0), in 64
  // bits: every reward may be as large as the catalogue allows.
  std::int64_t GetScore() const;
  // What a score message and a label can hold: the sum, or the largest 32-bit number.
  static std::int32_t Shown(std::int64_t score);
  // The objects that ever collided with the truck's body, each once.
  const std::vector<engine::Handle<engine::SceneObject>>& collided() const { return _hasTriggeImpulse; }

  engine::Handle<engine::SceneObject> gameTransport;  // not read by the truck
  std::vector<engine::Handle<Wheel>> wheels;
  engine::Handle<engine::SceneObject> addScorePre;     // score label template; text on its first child
  engine::Handle<engine::SceneObject> addScorePrePos;  // parent of new score labels
  engine::Handle<engine::TextLabel> text;              // the running count

 private:
  // Count-ups of `text`, one after another; kept alive when empty.
  engine::NotCopied<engine::Sequence> mScoreSequence;

 public:
  std::int32_t newScore = 0;  // the change passed to the last count-up
  std::int64_t oldScore = 0;  // the running count, count-ups still queued included
  // Drive command, designed for 0..1 and not clamped.
  float brake = 0;
  float motor = 0;
  float maxMotor = 1000;  // drive torque per wheel at full throttle
  // Seconds the drive takes to follow `motor` from 0 to 1: a cargo that rests on the bed
  // rides off with it instead of sliding back at a sudden start. 0 follows at once.
  float motorRamp = 0;

  engine::Handle<TruckCarrier> _carrier;  // the cargo volume
  float impulse = 100;                    // read by nothing

  // Objects recorded in the cargo volume, in order of entry.
  std::vector<engine::Handle<engine::SceneObject>> items;

 private:
  std::vector<engine::Handle<engine::SceneObject>> _hasTriggeImpulse;
  float _drive = 0;  // the throttle the wheels get, following `motor` along the ramp

  void InitCarrier();
  void OnItemEnterCarrier(engine::Collider& other);
  void OnItemExitCarrier(engine::Collider& other);
  void OnGameEnd(const EventMessagePtr& obj);
  void DigitalAnimation(std::int32_t score);
  void ShowLabel(const std::string& text, bool white);
};

}  // namespace Velmora::Orvel::Scripts
