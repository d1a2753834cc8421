#pragma once
// Shows what the checkout desk has scored, from the hub's AddScore events, and what it
// reported when it was done (GameTransport).
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/TextLabel.h"
#include "game/framework/EventMessage.h"

class DeskScoreBoard : public engine::Component {
  ENGINE_COMPONENT(DeskScoreBoard)
 public:
  engine::Handle<engine::TextLabel> label;
  int items = 0;
  std::int64_t score = 0;  // every message may carry the largest 32-bit score

  // The hub goes with the scene and skips listeners that are gone: nothing to take back.
  void OnCreate() override;

 private:
  void OnAddScore(const Velmora::Orvel::Scripts::EventMessagePtr& message);
  void OnDone(const Velmora::Orvel::Scripts::EventMessagePtr& message);
  void Show(const std::string& tail);
};
