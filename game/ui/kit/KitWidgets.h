#pragma once
// The few UI pieces the kit draws by itself (its dialog), in the kit's own plain look.
// The kit sits below the game's panels and cannot use their factory.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiDrawList.h"

namespace kit {

class KitWidgets {
 public:
  // An element stretched over its parent.
  static engine::SceneObject* Element(const std::string& name, engine::SceneObject* parent);
  // A fixed-size element at one anchor point of its parent.
  static engine::SceneObject* Placed(const std::string& name, engine::SceneObject* parent, engine::Vec2 anchor,
                                     engine::Vec2 size, engine::Vec2 position = {0, 0});
  static void Fill(engine::SceneObject* object, engine::UiColor color, bool catchesPointer = true);
  static engine::TextLabel* Label(engine::SceneObject* object, const std::string& text, float fontSize,
                                  engine::UiColor color);
  static engine::Button* MakeButton(const std::string& name, engine::SceneObject* parent, engine::Vec2 anchor,
                                    engine::Vec2 size, engine::Vec2 position, const std::string& caption,
                                    engine::UiColor fill);
};

}  // namespace kit
