#pragma once
// Hears the final score on the game's event hub for the run's summary. The app adds one
// to every load of the scene.
#include <functional>

#include "engine/core/Component.h"
#include "game/framework/EventMessage.h"

class ScoreProbe : public engine::Component {
  ENGINE_COMPONENT(ScoreProbe)
 public:
  void OnCreate() override;

  // Called with the score of every AddScore event that carries one.
  std::function<void(int)> onScore;

 private:
  void Heard(const Velmora::Orvel::Scripts::EventMessagePtr& message);
};
