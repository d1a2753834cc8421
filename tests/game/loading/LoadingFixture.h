#pragma once
// A small loading scene for the tests: a floor under a camera that looks straight down
// (screen x runs along world x, screen y along world z), goods templates for Cola,
// Chips1 and Cube made by the game's own builder from their rows of the game's catalogue,
// and the game's goods list along the bottom of a 1280x720 canvas, built as the
// Transport panel builds it. Input goes through the scripted source, as a player's would;
// the hub's deliveries of the end of loading are noted with their frames.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiSystem.h"
#include "game/catalogue/GoodsCatalogue.h"
#include "game/catalogue/GoodsCatalogueLoader.h"
#include "game/framework/GlobalEventHandler.h"
#include "game/loading/DropItemUI.h"
#include "game/loading/ItemList.h"
#include "game/scene/GoodsTemplates.h"
#include "game/scene/LoadingBay.h"
#include "game/scene/SceneLayers.h"
#include "game/shopping/GoodsFac.h"
#include "support/Gestures.h"

namespace loading_test {

using Velmora::common::GoodItemType;
using Velmora::Orvel::Scripts::DropItemUI;
using Velmora::Orvel::Scripts::ItemList;

// Counts the hub's deliveries of one event, by frame.
class EventEar : public engine::Component {
  ENGINE_COMPONENT(EventEar)
 public:
  Velmora::common::GlobalEvt key = Velmora::common::GlobalEvt::GameTransportEnd;
  std::vector<std::uint64_t> frames;
  std::vector<Velmora::Orvel::Scripts::EventMessagePtr> messages;
  void OnCreate() override {
    Velmora::common::GlobalEventHandler::AddListener(
        key, Velmora::Orvel::Scripts::EventCallback::Bind<&EventEar::Heard>(this));
  }

 private:
  void Heard(const Velmora::Orvel::Scripts::EventMessagePtr& m) {
    frames.push_back(world().clock().frameCount());
    messages.push_back(m);
  }
};

// The game's catalogue cut down to `kinds`, in that order.
inline Velmora::Orvel::GoodsCatalogue CatalogueOf(std::initializer_list<GoodItemType> kinds) {
  auto load = Velmora::Orvel::LoadGoodsCatalogue(Velmora::Orvel::DefaultGoodsCataloguePath());
  if (!load.catalogue) ADD_FAILURE() << load.error;
  Velmora::Orvel::GoodsCatalogue out;
  for (GoodItemType kind : kinds)
    if (load.catalogue)
      for (const auto& row : load.catalogue->rows)
        if (row.kind == kind) out.rows.push_back(row);
  EXPECT_EQ(out.rows.size(), kinds.size()) << "a kind the tests use left the catalogue";
  return out;
}

class LoadingFixture : public testing::Test {
 protected:
  static constexpr double kFrame = 0.25;  // exact in binary: timers add up exactly
  static constexpr float kListHeight = LoadingBay::kListHeight;
  static constexpr float kCameraHeight = 30;

  void SetUp() override {
    SceneLayers::Define();
    world.Service<engine::Input>();
    world.Service<engine::UiSystem>();
    world.Service<engine::TweenSystem>();
    world.Service<engine::PhysicsWorld>();
    catalogue = CatalogueOf({GoodItemType::Cola, GoodItemType::Chips1, GoodItemType::Cube});
  }

  // Builds and loads the scene; `extra` adds to it before it starts.
  void Load(std::function<void(engine::World&)> extra = {}) {
    world.RegisterScene("loading", [this, extra](engine::World& w) {
      Build(w);
      if (extra) extra(w);
    });
    world.LoadScene("loading");
  }

  void Build(engine::World& w) {
    config = std::make_shared<Velmora::Orvel::GoodsItemConfigAsset>();
    auto* fac = w.CreateObject("GoodsFac")->AddComponent<Velmora::Orvel::Scripts::GoodsFac>();
    BuildGoodsTemplates(w, catalogue, *config, *fac);

    auto* floor = w.CreateObject("Floor");
    auto* box = floor->AddComponent<engine::BoxCollider>();
    box->size = {200, 1, 200};
    box->center = {0, -0.5f, 0};

    auto* cam = w.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, kCameraHeight, 0});
    cam->transform().SetRotation(engine::LookRotation({0, -1, 0}, {0, 0, 1}));
    camera = cam->AddComponent<engine::Camera>();

    auto* lineObject = w.CreateObject("GuideLine");
    line = lineObject->AddComponent<engine::LineRenderer>();
    line->SetEnabled(false);

    auto* canvasObject = w.CreateObject("Canvas");
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->referenceWidth = 1280;
    canvas->referenceHeight = 720;
    canvasObject->AddComponent<engine::RectTransform>();
    LoadingBay::Yard yard;
    yard.guideLine = lineObject;
    list = LoadingBay::BuildList(canvasObject, yard, config);

    ear = w.CreateObject("Ear")->AddComponent<EventEar>();
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Step(kFrame);
  }
  engine::ScriptedInputSource& input() { return world.Service<engine::Input>().scripted(); }

  // The screen point straight above a point of the floor.
  engine::Vec2 ScreenOver(engine::Vec3 p) {
    const engine::Vec3 s = camera->WorldToScreenPoint(p);
    return {s.x, s.y};
  }
  engine::Vec2 EntryCentre(std::size_t i) {
    auto entries = list->shownEntries();
    const auto r = entries.at(i)->sceneObject().GetComponent<engine::RectTransform>()->WorldRect();
    return {r.centerX(), r.centerY()};
  }
  // Press at `from`, move in steps through `path` (one frame each), and keep holding.
  test_support::Gestures finger() {
    return test_support::Gestures(input(), [this](int n) { Step(n); });
  }
  void PressAndMove(engine::Vec2 from, std::initializer_list<engine::Vec2> path) { finger().PressAndMove(from, path); }
  void Lift() { finger().Lift(); }
  // A whole hold: from an entry up out of the list and over to a floor point, then let go.
  void Hold(std::size_t entry, engine::Vec3 floorPoint) {
    const engine::Vec2 at = EntryCentre(entry);
    const engine::Vec2 to = ScreenOver(floorPoint);
    PressAndMove(at, {{at.x, at.y + 30}, {at.x, kListHeight + 60}, to});
    Lift();
  }
  std::vector<Velmora::common::GoodsData> Records() { return list->goodsDatas() ? *list->goodsDatas() : std::vector<Velmora::common::GoodsData>{}; }

  engine::LogCapture log;
  engine::World world;
  Velmora::Orvel::GoodsCatalogue catalogue;
  std::shared_ptr<Velmora::Orvel::GoodsItemConfigAsset> config;
  engine::Camera* camera = nullptr;
  engine::LineRenderer* line = nullptr;
  ItemList* list = nullptr;
  EventEar* ear = nullptr;
};

}  // namespace loading_test
