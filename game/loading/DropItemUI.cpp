/*
 * Shows one kind and its count, as a sprite, as a model drawn on the icon or as a copied 3D
 * object. ItemList fills it, and OnPointerDown writes the kind back into that list, which uses it
 * to decide what a drag takes out. Label, icon, model root and list are handles that may be empty,
 * and the code then does without them.
 */
#include "game/loading/DropItemUI.h"

#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"

namespace Velmora::Orvel::Scripts {

void DropItemUI::SetCount(std::int32_t value) {
  count = value;
  if (auto* label = txt_count.get()) label->text = std::to_string(value);
}

void DropItemUI::SetIcon2d(std::int32_t newCount, common::GoodItemType newType, const std::string& spr) {
  if (auto* image = img_Icon.get(); image && !spr.empty())
    image->sprite = spr;
  else
    engine::Log::Warning(ToString(newType) + "无法设置图标！");
  SetCount(newCount);
  type = newType;
}

void DropItemUI::SetIconModel(const std::string& model) {
  if (auto* image = img_Icon.get()) image->model = model;
}

void DropItemUI::SetIcon3d(std::int32_t newCount, common::GoodItemType newType, const engine::SceneObject* icon) {
  SetCount(newCount);
  if (newType == type) {
    if (auto* model = currShowModel.get()) model->SetActive(true);
    return;
  }
  type = newType;
  if (auto* model = currShowModel.get()) model->SetActive(false);
  if (!icon) return;
  auto* parent = modelRoot ? &modelRoot->sceneObject() : nullptr;
  engine::SceneObject* copy = world().Instantiate(*icon, parent);
  // Stored before the null check, so a failed copy leaves shownModel() null instead of giving the
  // hidden model of the former kind.
  currShowModel = copy;
  if (!copy) return;
  const int layer = engine::Layers::NameToLayer(kModelLayer);
  if (layer >= 0) copy->SetLayer(layer);
  ResetGoLayer(*copy);
  // The model is only looked at: no physics, no ray hits.
  for (auto* collider : copy->GetComponents<engine::Collider>()) collider->SetEnabled(false);
  copy->transform().SetLocalPosition({0, 0, 0});
  copy->transform().SetLocalScale({modelScale, modelScale, modelScale});
}

void DropItemUI::ResetGoLayer(engine::SceneObject& go) {
  const int layer = engine::Layers::NameToLayer(kModelLayer);
  // A negative index means that the layer name is not known; the children then keep their layers.
  if (layer < 0) return;
  for (auto* child : go.children()) child->SetLayer(layer);
}

void DropItemUI::OnPointerDown(const engine::PointerEvent&) {
  if (auto* list = _list.get()) list->selected = type;
}

}  // namespace Velmora::Orvel::Scripts
