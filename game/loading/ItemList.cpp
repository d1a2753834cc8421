/*
 * Lists the goods still to be loaded and lets a drag take them out into the scene. Setting goods
 * fixes a render callback and a count, from which RenderItemList fills pooled entries. A press on
 * an entry stores its kind in selected; the drag handlers then drive a state machine that scrolls
 * until the pointer is above the list, holds an object over the surface below the pointer, and on
 * release gives it physics and lowers the count. With no goods left GameTransportEnd is raised, at
 * once on the first frame or after a wait.
 */
#include "game/loading/ItemList.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/Console.h"
#include "game/framework/GlobalEventHandler.h"
#include "game/framework/Utils.h"
#include "game/loading/DropItemUI.h"

namespace Velmora::Orvel::Scripts {

using common::GoodItemType;
using common::GoodsData;

namespace {
constexpr float kRayLength = 100;  // world units
constexpr float kCopyMass = 0.5f;
constexpr float kEndWait = 2;  // seconds from the last release to the end of loading

// The model the goods template draws, so that the icon shows what a drag drops.
std::string ModelOf(const engine::SceneObject* prefab) {
  if (!prefab) return {};
  for (const auto* mesh : prefab->GetComponents<engine::MeshRenderer>())
    if (!mesh->model.empty()) return mesh->model;
  return {};
}
}  // namespace

ItemList::ItemList() = default;
ItemList::ItemList(const ItemList& other) = default;
ItemList::~ItemList() = default;

// --- filling ---------------------------------------------------------------------------

void ItemList::SetGoodsInfo(const std::vector<common::GoodInfo>& list) {
  GoodsList counted;
  for (const auto& info : list) {
    // The search keeps kinds in order of first appearance: A, B, A becomes A with 2 and B with 1.
    auto it = std::find_if(counted.begin(), counted.end(), [&](const GoodsData& d) { return d.type == info.goodsType; });
    if (it == counted.end())
      counted.push_back({info.goodsType, 1});
    else
      ++it->count;
  }
  SetGoodsData(std::move(counted));
}

void ItemList::SetGoodsData(std::shared_ptr<GoodsList> goodsList) {
  if (!goodsList) goodsList = std::make_shared<GoodsList>();
  // Shared, not copied: OnExitHold lowers the counts in this list, and whoever passed it in sees
  // that.
  _goodsDatas = goodsList;
  // Bound to this very list, as it was handed over.
  itemRender = [this, list = goodsList](DropItemUI& entry, std::int32_t index) {
    // In range because _itemCount is taken from this list's size; a change of size must be
    // followed by SetItemCount.
    const GoodsData d = (*list)[static_cast<std::size_t>(index)];
    try {
      const GoodItemConfig* row = config ? config->GetGoodsConfig(d.type) : nullptr;
      // Caught just below, so a missing catalogue and a missing row end in the same log line and
      // the entry stays in the list.
      if (!row) throw std::runtime_error("no catalogue row");
      entry.SetIcon2d(d.count, d.type, row->icon);
      entry.SetIconModel(ModelOf(row->prefab.get()));
    } catch (const std::exception&) {
      engine::Log::Error(ToString(d.type) + " 图标无法设置！");
    }
  };
  SetItemCount(static_cast<std::int32_t>(goodsList->size()));
}

// Redraws even when the number is unchanged, which OnExitHold relies on when only the count within
// a row has changed.
void ItemList::SetItemCount(std::int32_t value) {
  _itemCount = value;
  RenderItemList();
}

// --- rendering -------------------------------------------------------------------------

void ItemList::RenderItemList() {
  // Shown entries go back to the pool and are taken out again, so new objects are made only when
  // it runs short. Starting with an empty pool, going from 3 rows to 2 leaves one entry over,
  // which DisableMiscPoolItem hides at the end; hiding before the refill would switch reused
  // entries off and on.
  ClearItemList();
  for (std::int32_t i = 0; i < _itemCount; ++i) {
    DropItemUI* entry = Pop();
    if (!entry) continue;
    if (!entry->sceneObject().activeSelf()) entry->sceneObject().SetActive(true);
    _items.emplace_back(entry);
    if (itemRender) itemRender(*entry, i);
  }
  DisableMiscPoolItem();
  // Entries take their places in the frame they change, not in the next one.
  if (auto* c = content.get())
    if (auto* layout = c->GetComponent<engine::LayoutGroup>()) layout->Arrange();
}

void ItemList::ClearItemList() {
  for (auto& entry : _items) _pool.push_back(entry);
  _items.clear();
}

DropItemUI* ItemList::Pop() {
  while (!_pool.empty()) {
    engine::Handle<DropItemUI> entry = _pool.front();
    _pool.erase(_pool.begin());
    if (entry) return entry.get();  // an entry destroyed from outside is dropped
  }
  engine::SceneObject* tmpl = templateUI.get();
  if (!tmpl) return nullptr;
  engine::SceneObject* copy = world().Instantiate(*tmpl, content.get());
  auto* entry = copy ? copy->GetComponent<DropItemUI>() : nullptr;
  if (entry) entry->SetList(this);
  return entry;
}

void ItemList::DisableMiscPoolItem() {
  for (auto& entry : _pool)
    if (auto* e = entry.get(); e && e->sceneObject().activeSelf()) e->sceneObject().SetActive(false);
}

std::vector<DropItemUI*> ItemList::shownEntries() const {
  std::vector<DropItemUI*> out;
  for (auto& entry : _items)
    if (auto* e = entry.get()) out.push_back(e);
  return out;
}

std::size_t ItemList::pooledEntryCount() const { return _pool.size(); }

std::vector<engine::SceneObject*> ItemList::heldCopies() const {
  std::vector<engine::SceneObject*> out;
  for (auto& copy : CopyCurrentHoldList)
    if (auto* c = copy.get()) out.push_back(c);
  return out;
}

// --- set-up and drags ------------------------------------------------------------------

void ItemList::OnFirstFrame() {
  if (auto* rect = sceneObject().GetComponent<engine::RectTransform>()) listHeight = rect->rect().height;
  InitFsm();
  if (!_goodsDatas || _goodsDatas->empty())
    common::GlobalEventHandler::TriggerEvent(world(), common::GlobalEvt::GameTransportEnd, nullptr, EventPriority::Medium);
}

void ItemList::InitFsm() {
  auto fsm = std::make_unique<ListFsm<ScrollState>>();
  fsm->AddStata(ScrollState::Scrolling).AddStayCallBack([this](const engine::PointerEvent& e) { OnScrollList(e); });
  fsm->AddStata(ScrollState::HoldItem)
      .AddEnterCallBack([this](const engine::PointerEvent& e) { OnEnterHold(e); })
      .AddStayCallBack([this](const engine::PointerEvent& e) { OnStayHold(e); })
      .AddExitCallBack([this](const engine::PointerEvent& e) { OnExitHold(e); });
  // The selection must be cleared after OnExitHold, which uses it to find the row to lower.
  fsm->AddStata(ScrollState::Idle).AddEnterCallBack([this](const engine::PointerEvent&) {
    selected = GoodItemType::None;
  });
  *_listFsm = std::move(fsm);
}

void ItemList::OnBeginDrag(const engine::PointerEvent& event) {
  if (*_listFsm) (*_listFsm)->ChangeState(ScrollState::Scrolling, event);
}

void ItemList::OnDrag(const engine::PointerEvent& event) {
  if (*_listFsm) (*_listFsm)->Tick(event);
}

void ItemList::OnEndDrag(const engine::PointerEvent& event) {
  if (*_listFsm) (*_listFsm)->ChangeState(ScrollState::Idle, event);
}

void ItemList::OnScrollList(const engine::PointerEvent& event) {
  // With listHeight 300, a pointer at y = 300 still scrolls and one at 301 takes goods out.
  // Nothing leads from HoldItem back to Scrolling, so returning over the list keeps the hold until
  // the drag ends.
  if (event.position.y > listHeight && selected != GoodItemType::None) {
    (*_listFsm)->ChangeState(ScrollState::HoldItem, event);
    // The drag that takes the goods out also puts them under the finger, so that they do
    // not wait at their template's place until the finger moves on.
    if (currentHold) OnStayHold(event);
  }
}

void ItemList::OnEnterHold(const engine::PointerEvent&) {
  if (selected == GoodItemType::None) return;
  const GoodItemConfig* row = nullptr;
  if (!config || !config->TryGetConfig(selected, row)) throw std::runtime_error("读取配置表失败:" + ToString(selected));
  engine::SceneObject* prefab = row->prefab.get();
  // The state is then HoldItem with nothing held; OnStayHold and OnExitHold leave goods and counts
  // alone.
  if (!prefab) {
    Console::LogWarning("预制体尚未配置：" + ToString(selected));
    return;
  }
  engine::SceneObject* hold = world().Instantiate(*prefab);
  currentHold = hold;
  if (!hold) return;
  const engine::Vec3 p = hold->transform().position();
  if (auto* l = line.get()) {
    l->SetPositions({p - engine::Vec3{0, offsetH, 0}, p});
    l->SetEnabled(true);
  }
  if (!CopyCurrentHoldList.empty()) return;

  std::int32_t c = 0;
  if (_goodsDatas)
    for (const auto& d : *_goodsDatas)
      if (d.type == selected) {
        c = d.count;
        break;
      }
  // The held object is the first of the n, so the loop starts at 1. With CountReduce 3, a count of
  // 5 gives two copies, a count of 2 gives one and a count of 1 none.
  const std::int32_t n = CountReduce < c ? CountReduce : c;
  for (std::int32_t i = 1; i < n; ++i) {
    engine::SceneObject* copy = world().Instantiate(*prefab);
    if (!copy) continue;
    copy->SetParent(hold, true);
    copy->transform().SetPosition({0, 0, 0});
    const float r1 = Utils::GetRandom(0.0f, 0.5f);
    auto* box = copy->GetComponent<engine::BoxCollider>();
    const float h = box ? box->size.value().y : 0;
    const float s = copy->transform().lossyScale().y;
    const float r2 = Utils::GetRandom(0.0f, 0.5f);
    // The step upward is the scaled box height plus 2, which leaves a gap between copies: height 1
    // at scale 1 gives y = 3 for i = 1 and 6 for i = 2. Without a box the step is 2. The random x
    // and z keep the stack from being straight.
    copy->transform().SetPosition({r1, (h * s + 2) * static_cast<float>(i), r2});
    CopyCurrentHoldList.emplace_back(copy);
  }
}

void ItemList::OnStayHold(const engine::PointerEvent& event) {
  engine::Vec3 q;
  // With no surface under the pointer the object stays at its last place.
  if (!PointToWorldPos(event, q)) return;
  auto* hold = currentHold.get();
  if (!hold) return;
  const engine::Vec3 up{0, offsetH, 0};
  hold->transform().SetPosition(q + up);
  if (auto* l = line.get()) l->SetPositions({q, q + up});
}

engine::Camera* ItemList::UICamera() {
  if (!uiCamera) uiCamera = engine::Camera::Main(world());
  return uiCamera.get();
}

bool ItemList::PointToWorldPos(const engine::PointerEvent& event, engine::Vec3& position) {
  position = {0, 0, 0};
  engine::Camera* camera = UICamera();
  if (!camera) return false;
  const engine::Ray ray = camera->ScreenPointToRay({event.position.x, event.position.y, 0});
  // itemLayer is a bit mask of layers to leave out. If the ray could hit the held object, each
  // move would lift it by offsetH above itself.
  auto hit = world().Service<engine::PhysicsWorld>().Raycast(ray, kRayLength, engine::kAllLayers & ~itemLayer,
                                                             engine::QueryTriggers::UseDefault);
  if (!hit) return false;
  position = hit->point;
  return true;
}

void ItemList::OnExitHold(const engine::PointerEvent&) {
  if (auto* l = line.get()) l->SetEnabled(false);
  if (auto* hold = currentHold.get()) {
    auto* body = hold->GetComponent<engine::RigidBody>();
    if (!body) body = hold->AddComponent<engine::RigidBody>();
    body->isKinematic = false;
    if (auto* box = hold->GetComponent<engine::BoxCollider>()) box->SetEnabled(true);
    for (auto& handle : CopyCurrentHoldList) {
      engine::SceneObject* copy = handle.get();
      if (!copy) continue;
      // Detached before physics takes over, so that the copies fall on their own and not as parts
      // of the held object.
      copy->SetParent(nullptr, true);
      auto* copyBody = copy->GetComponent<engine::RigidBody>();
      if (!copyBody) copyBody = copy->AddComponent<engine::RigidBody>();
      if (auto* box = copy->GetComponent<engine::BoxCollider>()) box->SetEnabled(true);
      copyBody->isKinematic = false;
      copyBody->mass = kCopyMass;
      copyBody->interpolate = true;
    }
    // OnEnterHold makes no copies while this list has entries, so it has to be emptied for the
    // next drag.
    CopyCurrentHoldList.clear();
    if (_goodsDatas) {
      auto it = std::find_if(_goodsDatas->begin(), _goodsDatas->end(),
                             [&](const GoodsData& d) { return d.type == selected; });
      if (it != _goodsDatas->end()) {
        // Follows the number dropped: with CountReduce 3, a count of 5 leaves 2, while a count of
        // 2 gives -1 and its row goes.
        const std::int32_t c = it->count - CountReduce;
        if (c <= 0)
          _goodsDatas->erase(it);
        else
          *it = GoodsData{it->type, c};
        SetItemCount(static_cast<std::int32_t>(_goodsDatas->size()));
      }
    }
  }
  currentHold = nullptr;
  if (!_goodsDatas || _goodsDatas->empty()) StartRoutine(waitSecond(), "waitSecond");
}

engine::Routine ItemList::waitSecond() {
  float timer = kEndWait;
  while (true) {
    // Counts down before the first wait: with frames of 0.5 s the timer reads 1.5, 1, 0.5 and 0,
    // and the event goes out on the fourth pass.
    timer -= world().clock().frameDeltaTime();
    if (timer <= 0) {
      common::GlobalEventHandler::TriggerEvent(world(), common::GlobalEvt::GameTransportEnd, nullptr, EventPriority::Medium);
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

}  // namespace Velmora::Orvel::Scripts
