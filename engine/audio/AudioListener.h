#pragma once
// The ears of the world: sources are heard from this object's position, panned along its
// right axis. Put it on the main camera; the latest one enabled is heard from.
#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Component {
  ENGINE_COMPONENT(AudioListener)
 public:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
