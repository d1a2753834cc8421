#include "game/ui/kit/KitDialogTemplate.h"

#include "engine/core/Handle.h"
#include "engine/core/WorldStatic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModal.h"
#include "game/ui/kit/Dialog.h"
#include "game/ui/kit/KitWidgets.h"

namespace kit {

namespace {

engine::SceneObject* Build(engine::World& world) {
  auto* root = world.CreateTemplate("KitDialog");
  root->AddComponent<engine::RectTransform>()->StretchToParent();
  KitWidgets::Fill(root, {0, 0, 0, 0.5f});  // the game waits behind the dialog
  root->AddComponent<engine::UiModal>();
  auto* card = KitWidgets::Placed("Card", root, {0.5f, 0.5f}, {640, 320}, {0, 40});
  KitWidgets::Fill(card, engine::UiColor::FromBytes(252, 252, 250));
  auto* title = KitWidgets::Label(KitWidgets::Placed("Title", card, {0.5f, 1}, {580, 160}, {0, -100}), "", 32,
                                  engine::UiColor::FromBytes(40, 40, 40));
  title->wrap = true;
  auto* ok = KitWidgets::MakeButton("OKButton", card, {0.5f, 0}, {220, 72}, {-130, 64}, "确定",
                                    engine::UiColor::FromBytes(46, 125, 220));
  auto* cancel = KitWidgets::MakeButton("CanelButton", card, {0.5f, 0}, {220, 72}, {130, 64}, "取消",
                                        engine::UiColor::FromBytes(150, 150, 150));
  auto* dialog = root->AddComponent<Dialog>();
  dialog->Title = title;
  dialog->OKButton = ok;
  dialog->CanelButton = cancel;
  return root;
}

}  // namespace

engine::SceneObject* KitDialogTemplate::Get(engine::World& world) {
  static engine::WorldStatic<engine::Handle<engine::SceneObject>> templates;
  engine::Handle<engine::SceneObject>& made = templates.In(world);
  if (auto* t = made.get()) return t;
  auto* t = Build(world);
  made = t;
  return t;
}

}  // namespace kit
