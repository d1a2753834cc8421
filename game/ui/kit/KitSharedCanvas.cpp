#include "game/ui/kit/KitSharedCanvas.h"

#include "engine/core/Handle.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace kit {

engine::SceneObject* KitSharedCanvas::Get(engine::World& world) {
  // A handle per process is enough: a canvas of a world that is gone tests false.
  static engine::Handle<engine::SceneObject> shared;
  if (auto* canvas = shared.get(); canvas && &canvas->world() == &world) return canvas;
  auto* root = world.CreateObject(kName);
  world.MarkSurvivesLoad(root);
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->referenceWidth = 1280;
  canvas->referenceHeight = 720;
  canvas->sortingOrder = kSortingOrder;
  root->AddComponent<engine::RectTransform>()->StretchToParent();
  shared = root;
  return root;
}

}  // namespace kit
