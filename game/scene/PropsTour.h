#pragma once
// What a person would try in the props scene, played through the scripted input only, on
// a fixed schedule of game time: a drag over the scene (touch notifications), walking,
// running and jumping with the character, the truck timeline, the scrollbar and its reset
// button, the kit's login dialog, and the camera timeline. Each action is logged; call
// BeforeFrame() once before each frame until finished().
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/World.h"

class PropsTour {
 public:
  explicit PropsTour(engine::World& world, int fingerId = 3);

  void BeforeFrame();
  bool finished() const { return next_ >= actions_.size(); }

 private:
  struct Action {
    double at;  // seconds of game time after the first frame
    std::string what;
    std::function<void()> act;
  };
  void Build();
  // The centre of a UI element of the scene's canvas, by its path under "Canvas".
  bool CentreOf(const char* path, engine::Vec2& at) const;
  void TapAt(engine::Vec2 at);

  engine::World& world_;
  int finger_;
  std::vector<Action> actions_;
  std::size_t next_ = 0;
  double startedAt_ = -1;
  bool lift_ = false;
};
