#pragma once
// A walk through the settings that a tester would do, through the scripted input only:
// from the start screen it opens the settings, turns the sound and the music off, opens
// both agreement pages of the kit (and closes them), the personal-information page, the
// three web pages of the privacy settings, turns the music and the sound on again, and
// closes the panel. Each step is logged; call BeforeFrame() once
// before each frame until finished().
#include <functional>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

class SettingsTour {
 public:
  explicit SettingsTour(engine::World& world, int fingerId = 2);

  void BeforeFrame();
  // Every step tapped and settled.
  bool finished() const { return finished_; }
  // A step whose target did not show up in time; the tour stops there.
  bool failed() const { return failed_; }

 private:
  struct Step {
    std::string what;
    std::function<engine::SceneObject*()> target;  // nullptr while it is not there yet
  };
  void Build();

  engine::World& world_;
  int finger_;
  std::vector<Step> steps_;
  std::size_t step_ = 0;
  int wait_ = 0;         // frames before the next look
  int waited_ = 0;       // frames spent looking for this step's target
  bool lift_ = false;    // the finger is down and comes up next frame
  bool failed_ = false;
  bool finished_ = false;
};
