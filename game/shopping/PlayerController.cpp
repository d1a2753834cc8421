#include "game/shopping/PlayerController.h"

#include <fmt/format.h>

#include "engine/core/World.h"
#include "engine/platform/Log.h"

void PlayerController::OnCreate() {
  goodsIndex = -1;
  if (auto* stackTemplate = playerCartHinge.get()) {
    auto* root = world().Instantiate(*stackTemplate);
    if (!root) return;  // the copy destroyed itself while it was being created
    root->SetName(fmt::format("Player_{}", playerIndex));
    if (auto* holder = sceneObject().FindChild("CartSaveGoods")) {
      root->SetParent(holder, true);
      root->transform().SetLocalPosition({0, 0, 0});
    } else {
      engine::Log::Warning(fmt::format("{} 缺少子物体 CartSaveGoods", sceneObject().name()));
    }
    TempPlayerCartHinge = root;
  }
}
