#pragma once
// The lines beneath the end panel's score: how many goods the cart collected, how many
// the truck took, how many were lost on the way, and the best score since the program
// started. It hears the final score through the event hub, as the end panel does.
#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/WorldStatic.h"
#include "engine/ui/TextLabel.h"
#include "game/flow/MainCanvas.h"
#include "game/framework/EventCallback.h"
#include "game/framework/EventMessage.h"

class EndSummary : public engine::Component {
  ENGINE_COMPONENT(EndSummary)
 public:
  struct Counts {
    int collected = 0, loaded = 0, lost = 0;
  };

  engine::Handle<engine::TextLabel> Collected, Loaded, Lost, Best;
  engine::Handle<MainCanvas> main;

  // Kept in memory across restarts, like MainCanvas.Score; never written to disk.
  static inline engine::WorldStatic<std::optional<std::int64_t>> BestScore;

  // The counts of the game that `main` runs: the goods gathered from the cart, those
  // recorded in the truck, and the difference.
  static Counts CountsOf(const MainCanvas* main);
  // A whole-number score carried by the message, if any.
  static std::optional<std::int64_t> ScoreOf(const Velmora::Orvel::Scripts::EventMessagePtr& message);

  // Must run at scene load, like the end panel's: the listener fills the lines later.
  void OnCreate() override;
  void Fill(std::optional<std::int64_t> score);

 private:
  void OnScore(const Velmora::Orvel::Scripts::EventMessagePtr& message);
};
