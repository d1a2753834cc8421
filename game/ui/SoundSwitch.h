#pragma once
// A button of the game-settings page that turns the sound effects or the music on and
// off. The setting lives in Global (0 = on) for the life of the process, so the caption
// shows it again after a restart.
#include <string>

#include "engine/core/Component.h"

class SoundSwitch : public engine::Component {
  ENGINE_COMPONENT(SoundSwitch)
 public:
  enum class Kind { Sound, Music };
  Kind kind = Kind::Sound;

  void OnFirstFrame() override;
  void Toggle();
  bool on() const;
  // The button's text for the setting as it stands ("音效：开").
  static std::string Caption(engine::World& world, Kind kind);

 private:
  void ShowState();
};
