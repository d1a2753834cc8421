#pragma once
// One entry of the goods list: a kind shown as a 2D icon or as a 3D model on the UI,
// with a count. Pressing it selects its kind in its list; whether the press turns into
// taking goods out is the list's business.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/loading/ItemList.h"
#include "game/shopping/GoodItemType.h"

namespace Velmora::Orvel::Scripts {

class DropItemUI : public engine::Component, public engine::PointerDownHandler {
  ENGINE_COMPONENT(DropItemUI)
 public:
  static constexpr const char* kModelLayer = "3DUI";

  std::int32_t Count() const { return count; }
  // Stores the count and shows it on txt_count.
  void SetCount(std::int32_t value);

  // Shows `type` with the sprite `spr` (a resource path; empty for none) and the count.
  // Without an image or a sprite a warning is logged; count and kind change all the same.
  void SetIcon2d(std::int32_t count, common::GoodItemType type, const std::string& spr);
  // Shows `type` with a copy of `icon` under modelRoot and the count. A kind asked for
  // again keeps its model; another kind hides the model it had (kept, not destroyed) and
  // gets a new one.
  void SetIcon3d(std::int32_t count, common::GoodItemType type, const engine::SceneObject* icon);
  // The model drawn on the icon image instead of its sprite, so the entry shows what lands;
  // empty keeps the sprite.
  void SetIconModel(const std::string& model);
  void SetList(ItemList* list) { _list = list; }

  void OnPointerDown(const engine::PointerEvent& event) override;

  engine::SceneObject* shownModel() const { return currShowModel.get(); }

 private:
  // Puts the direct children of `go` on the "3DUI" layer.
  void ResetGoLayer(engine::SceneObject& go);

  std::int32_t count = 0;

 public:
  engine::Handle<engine::RectTransform> modelRoot;  // parent of the 3D models

 private:
  engine::Handle<engine::SceneObject> currShowModel;

 public:
  float modelScale = 120;
  engine::Handle<engine::TextLabel> txt_count;
  engine::Handle<engine::Image> img_Icon;
  engine::Handle<ItemList> _list;  // set by the list that made the entry
  common::GoodItemType type = common::GoodItemType::None;
};

}  // namespace Velmora::Orvel::Scripts
