#pragma once
// The goods list of the loading phase: one entry (DropItemUI) per kind with its count.
// A drag that starts on the list and rises above its height takes goods of the selected
// kind out: a new goods item made from the catalogue, with up to CountReduce - 1 copies
// stacked above it. They hover offsetH above whatever surface is under the finger, with
// a guide line down to it, and fall under physics when the finger lifts; the kind's count
// then drops by CountReduce. Two seconds after the last kind has left the list it raises
// GameTransportEnd on the hub (at once, before its first frame, when it got no goods).
//
// Entries are pooled: made from templateUI under content once, then only hidden, shown
// and refilled. The list does not scroll its entries; a scroll view on the same object
// does, from the same drags.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/PointerHandlers.h"
#include "game/framework/ListFsm.h"
#include "game/shopping/GoodInfo.h"
#include "game/shopping/GoodsData.h"
#include "game/shopping/GoodsItemConfigAsset.h"

namespace Velmora::Orvel::Scripts {

class DropItemUI;

class ItemList : public engine::Component,
                 public engine::BeginDragHandler,
                 public engine::DragHandler,
                 public engine::EndDragHandler {
  ENGINE_COMPONENT(ItemList)
 public:
  // The phases of one drag on the list.
  enum class ScrollState : std::int32_t { Scrolling = 0, HoldItem = 1, Idle = 2 };
  using GoodsList = std::vector<common::GoodsData>;

  ItemList();
  ItemList(const ItemList& other);
  ~ItemList() override;

  // Counts the descriptions per kind, in order of first occurrence, and shows them.
  void SetGoodsInfo(const std::vector<common::GoodInfo>& list);
  // Shows these kinds and counts. The list keeps working on this very list: holds lower
  // its counts and remove its records.
  void SetGoodsData(std::shared_ptr<GoodsList> goodsList);
  void SetGoodsData(GoodsList goodsList) { SetGoodsData(std::make_shared<GoodsList>(std::move(goodsList))); }

  std::int32_t ItemCount() const { return _itemCount; }
  // Stores the number of entries and renders the list.
  void SetItemCount(std::int32_t value);

  // What the list shows and holds, for the panel and for tests.
  const std::shared_ptr<GoodsList>& goodsDatas() const { return _goodsDatas; }
  std::vector<DropItemUI*> shownEntries() const;
  std::size_t pooledEntryCount() const;
  engine::SceneObject* heldItem() const { return currentHold.get(); }
  std::vector<engine::SceneObject*> heldCopies() const;
  float ListHeight() const { return listHeight; }

  void OnBeginDrag(const engine::PointerEvent& event) override;
  void OnDrag(const engine::PointerEvent& event) override;
  void OnEndDrag(const engine::PointerEvent& event) override;
  void OnFirstFrame() override;

  std::shared_ptr<const GoodsItemConfigAsset> config;  // icons and goods templates
  // Camera of the pointer rays; the scene's main camera at first use when unset.
  engine::Handle<engine::Camera> uiCamera;
  engine::Handle<engine::SceneObject> templateUI;  // the entry template (with a DropItemUI)
  engine::Handle<engine::SceneObject> content;     // where entries are made
  // Fills entry number index; set by SetGoodsData.
  std::function<void(DropItemUI& entry, std::int32_t index)> itemRender;

 private:
  std::int32_t _itemCount = 0;
  std::vector<engine::Handle<DropItemUI>> _pool;   // idle entries, reused from the front
  std::vector<engine::Handle<DropItemUI>> _items;  // shown: entry i shows record i

  // Screen pixels from the bottom edge above which a drag takes goods out; the height
  // of the list's own rectangle from its first frame on.
  float listHeight = 100;

 public:
  common::GoodItemType selected = common::GoodItemType::None;  // the kind last pressed

 private:
  engine::Handle<engine::SceneObject> currentHold;
  std::vector<engine::Handle<engine::SceneObject>> CopyCurrentHoldList;

 public:
  std::int32_t CountReduce = 5;  // most goods a hold takes, and what a release takes off
  // Layers the pointer ray passes through: the goods' own, so it does not stop at them.
  engine::LayerMask itemLayer = 0;
  engine::Handle<engine::LineRenderer> line;  // the guide line
  float offsetH = 3;                          // hover height above the surface

 private:
  std::shared_ptr<GoodsList> _goodsDatas;

 public:
  engine::Handle<engine::SceneObject> Truck;  // not read by the list

 private:
  engine::Camera* UICamera();
  void InitFsm();
  void OnScrollList(const engine::PointerEvent& event);
  void OnEnterHold(const engine::PointerEvent& event);
  void OnStayHold(const engine::PointerEvent& event);
  void OnExitHold(const engine::PointerEvent& event);
  bool PointToWorldPos(const engine::PointerEvent& event, engine::Vec3& position);
  DropItemUI* Pop();
  void RenderItemList();
  void ClearItemList();
  void DisableMiscPoolItem();
  engine::Routine waitSecond();

  // Made before the first frame; a copy of the list makes its own.
  engine::NotCopied<std::unique_ptr<ListFsm<ScrollState>>> _listFsm;
};

}  // namespace Velmora::Orvel::Scripts
