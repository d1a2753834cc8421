#pragma once
// A score display of the loading phase: asked to recount, it reads the truck's score and
// counts its text from the total it showed last to the new one over one second. Nothing
// in the game asks it to: the truck's own count and the end panel are what players see.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/TextLabel.h"
#include "game/framework/EventMessage.h"
#include "game/loading/Truck.h"

class GameTransport : public engine::Component {
  ENGINE_COMPONENT(GameTransport)
 public:
  void OnCreate() override;

  // Shaped as a hub listener; the message is not read. No operation of the game calls it.
  void CalculateScore(const Velmora::Orvel::Scripts::EventMessagePtr& obj);

  engine::Handle<Velmora::Orvel::Scripts::Truck> truck;
  engine::Handle<engine::TextLabel> text;

 private:
  // Queues a count-up from oldScore to newScore after those queued before.
  void DigitalAnimation();

  engine::NotCopied<engine::Sequence> mScoreSequence;

 public:
  std::int64_t newScore = 0;  // the score read by the last recount
  std::int64_t oldScore = 0;  // where the last queued count-up ends
};
