#pragma once
// Object templates kept for the editor's replace tool; nothing uses them while the game runs.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace Velmora::Orvel {

class ReplaceInspector : public engine::Component {
  ENGINE_COMPONENT(ReplaceInspector)
 public:
  std::vector<engine::Handle<engine::SceneObject>> prefabs;
};

}  // namespace Velmora::Orvel
