#pragma once
// Object templates kept for the editor's rebuild tool; nothing uses them while the game runs.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace Velmora::Orvel {

class RemakePrefab : public engine::Component {
  ENGINE_COMPONENT(RemakePrefab)
 public:
  std::vector<engine::Handle<engine::SceneObject>> prefabs;
};

}  // namespace Velmora::Orvel
