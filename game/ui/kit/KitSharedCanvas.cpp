#include "game/ui/kit/KitSharedCanvas.h"

#include "engine/core/Handle.h"
#include "engine/core/WorldStatic.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace kit {

engine::SceneObject* KitSharedCanvas::Get(engine::World& world) {
  static engine::WorldStatic<engine::Handle<engine::SceneObject>> canvases;
  engine::Handle<engine::SceneObject>& shared = canvases.In(world);
  if (auto* canvas = shared.get()) return canvas;
  auto* root = world.CreateObject(kName);
  world.MarkSurvivesLoad(root);
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->referenceWidth = 1280;
  canvas->referenceHeight = 720;
  // Held upright, the canvas is 720 units wide, so the cards keep their size.
  canvas->portraitReferenceWidth = 720;
  canvas->portraitReferenceHeight = 1280;
  canvas->sortingOrder = kSortingOrder;
  root->AddComponent<engine::RectTransform>()->StretchToParent();
  shared = root;
  return root;
}

}  // namespace kit
