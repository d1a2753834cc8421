#pragma once
// A short message shown for a few seconds near the bottom of the screen, over every
// canvas but not over a dialog or page (see UiModal). A new message replaces the one
// showing and fades in; the same message again only restarts its time, so a message
// raised every frame stays put instead of flickering. Time runs on the unscaled clock, so
// a paused game (time scale near 0) still clears its toasts.
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class World;

class Toast : public Component {
  ENGINE_COMPONENT(Toast)
 public:
  static constexpr double kDefaultSeconds = 2.0;
  static constexpr double kFadeInSeconds = 0.15;

  UiColor textColor{1, 1, 1, 1};
  UiColor backgroundColor{0, 0, 0, 0.7f};

  void Show(std::string message, double seconds = kDefaultSeconds);
  void Hide();
  bool IsShowing() const;
  const std::string& message() const { return message_; }
  // Unscaled time at which the message showing now first appeared.
  double shownSince() const { return since_; }

  // The world's toast display: the first active one, or a new one on an object "Toast"
  // that survives scene loads.
  static Toast& Of(World& world);

  void AppendTo(UiDrawList& list, float screenWidth, float screenHeight) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::string message_;
  double until_ = -1;
  double since_ = -1;
};

}  // namespace engine
