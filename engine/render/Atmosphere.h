#pragma once
// What a camera shows around and behind the scene: a sky gradient instead of the flat
// clear colour, and distance fog that fades far meshes into the horizon. Set per camera
// (a scene has one main camera); the defaults suit a bright indoor store.
#include "engine/render/Color.h"

namespace engine {

struct Atmosphere {
  // Drawn where no mesh is, by cameras that clear to a colour; off shows backgroundColor.
  bool sky = true;
  Color skyTop = Color::FromBytes(118, 166, 224);
  Color skyHorizon = Color::FromBytes(222, 232, 240);
  Color skyBottom = Color::FromBytes(176, 180, 186);
  bool fog = true;
  Color fogColor = Color::FromBytes(222, 232, 240);
  float fogStart = 45.0f;  // metres from the camera where fog begins
  float fogEnd = 160.0f;   // and where it hides everything
};

}  // namespace engine
