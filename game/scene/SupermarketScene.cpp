#include "game/scene/SupermarketScene.h"

#include <vector>

#include "engine/core/World.h"
#include "engine/core/WorldStatic.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel3D.h"
#include "engine/ui/Canvas.h"
#include "game/flow/MainCanvas.h"
#include "game/loading/Truck.h"
#include "game/scene/GoodsTemplates.h"
#include "game/scene/PlainPanel.h"
#include "game/scene/ScorePopup.h"
#include "game/scene/Store.h"
#include "game/scene/StoreLayout.h"
#include "game/scene/StoreProps.h"
#include "game/shopping/GoodsFac.h"
#include "game/ui/GamePanels.h"
#include "game/ui/PanelController.h"
#include "game/ui/SettingsPanels.h"
#include "game/ui/UiFactory.h"

using engine::Color;
using engine::MeshShape;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using engine::World;
using Velmora::Orvel::Scripts::BaseUiPanel;
using Velmora::Orvel::Scripts::GoodsFac;
using Velmora::Orvel::Scripts::Panel;
using Velmora::Orvel::Scripts::PanelController;
using Velmora::Orvel::Scripts::Truck;

namespace {

engine::WorldStatic<std::shared_ptr<Velmora::Orvel::GoodsItemConfigAsset>> builtConfig;

// Layout of the level. The camera looks at the player from kCameraOffset and keeps that
// rotation when it moves to the loading bay, so the bay marker uses the same offset.
const Vec3 kPlayerStart = store::kPlayerStart;
const Vec3 kCameraOffset{0, 13, -11};
const Vec3 kBay{45, 0, 0};
const Vec3 kTruckPosition = kBay + Vec3{0, 0, 3};
const Vec3 kTailCameraPosition = kBay + Vec3{-12, 5, -7};
const Vec3 kTailCameraEuler{14, 62, 0};

SceneObject* Solid(World& w, const char* name, SceneObject* parent, MeshShape shape, Color color, Vec3 position,
                   Vec3 size) {
  auto* o = w.CreateObject(name, parent);
  o->transform().SetLocalPosition(position);
  auto* mesh = o->AddComponent<engine::MeshRenderer>(shape, color);
  mesh->size = size;
  return o;
}

SceneObject* MakeCamera(World& w) {
  auto* camera = w.CreateObject("Main Camera");
  camera->SetTag("MainCamera");
  camera->transform().SetPosition(kPlayerStart + kCameraOffset);
  camera->transform().SetRotation(engine::LookRotation(-kCameraOffset));
  camera->AddComponent<engine::Camera>();
  return camera;
}

void MakeFloor(World& w) {
  Solid(w, "LoadingBayFloor", nullptr, MeshShape::Plane, Color::FromBytes(120, 122, 128), kBay, {24, 1, 24});
}

// The truck stands in the bay with its cargo opening towards the camera.
Truck* MakeTruck(World& w) {
  auto* truck = w.CreateObject("Truck");
  truck->SetTag("Truck");
  truck->transform().SetPosition(kTruckPosition);
  truck->transform().SetEulerAngles({0, 90, 0});
  Solid(w, "Bed", truck, MeshShape::Box, Color::FromBytes(70, 110, 170), {0, 0.9f, -1}, {2.6f, 0.3f, 5});
  Solid(w, "Cab", truck, MeshShape::Box, Color::FromBytes(200, 60, 50), {0, 1.6f, 2.3f}, {2.6f, 2.2f, 1.6f});
  const Vec3 wheels[] = {{-1.3f, 0.45f, 1.8f}, {1.3f, 0.45f, 1.8f}, {-1.3f, 0.45f, -2.4f}, {1.3f, 0.45f, -2.4f}};
  for (const auto& p : wheels) {
    auto* wheel = Solid(w, "WheelModel", truck, MeshShape::Cylinder, Color::FromBytes(30, 30, 30), p, {0.9f, 0.4f, 0.9f});
    wheel->transform().SetLocalEulerAngles({0, 0, 90});
  }
  return truck->AddComponent<Truck>();
}

// The loading-bay set, switched on while the player loads the truck.
SceneObject* MakeLoadingSet(World& w) {
  auto* set = w.CreateObject("GameTransport");
  set->transform().SetPosition(kBay);
  Solid(w, "DropZone", set, MeshShape::Plane, Color::FromBytes(240, 200, 60), {0, 0.01f, -4}, {8, 1, 4});
  set->SetActive(false);
  return set;
}

// A full-screen panel with no behaviour of its own yet, with a caption at the top.
PlainPanel* MakePlainPanel(SceneObject* canvas, Panel id, const char* name, const char* caption) {
  auto* panel = UiFactory::Element(name, canvas);
  UiFactory::AddLabel(UiFactory::Placed("Caption", panel, {0.5f, 1}, {900, 80}, {0, -60}), caption, 40,
                      UiFactory::White());
  return panel->AddComponent<PlainPanel>(id);
}

// Returns the joystick the player steers with.
engine::Joystick* MakeCanvas(World& w, SceneObject* camera, SceneObject* bayMarker, SceneObject* tailMarker,
                             SceneObject* loadingSet, Truck* truck) {
  auto* canvas = w.CreateObject("Canvas");
  auto* ui = canvas->AddComponent<engine::Canvas>();
  ui->referenceWidth = 1280;
  ui->referenceHeight = 720;

  auto* main = canvas->AddComponent<MainCanvas>();
  // The floating points shown above goods landing in the player's cart.
  main->tempScore = store::BuildScorePopupTemplate(w);
  main->mainCamera = camera;
  main->GameTransportCameraPosition = bayMarker;
  main->GameTransportTailCameraPosition = tailMarker;
  main->gameTransport = loadingSet;
  main->truck = truck;

  // The game's panels first: their creation must run before the controller hides them.
  const GamePanels game = GamePanels::Build(canvas, main);
  auto* transport = MakePlainPanel(canvas, Panel::Transport, "PanelTransport", "装车");
  auto* setting = SettingsPanels::Build(canvas, SettingsWebPages{}, &game).setting;

  auto* controller = canvas->AddComponent<PanelController>();
  // The order of this list is the order in which Show(panel, true) hides the others.
  controller->uiScripts = {game.start, game.end, game.pause, game.playing, transport, game.joy, setting};
  return game.joystick;
}

}  // namespace

std::shared_ptr<Velmora::Orvel::GoodsItemConfigAsset> SupermarketScene::goodsConfig() {
  auto* world = World::CurrentOrNull();
  return world ? builtConfig.In(*world) : nullptr;
}

void SupermarketScene::Register(World& world, std::shared_ptr<const Velmora::Orvel::GoodsCatalogue> catalogue) {
  world.RegisterScene(kName, [catalogue](World& w) { Build(w, *catalogue); });
}

void SupermarketScene::Build(World& w, const Velmora::Orvel::GoodsCatalogue& catalogue) {
  // The goods templates and both catalogues that point at them.
  auto* factory = w.CreateObject("GoodsFac")->AddComponent<GoodsFac>();
  auto& config = builtConfig.In(w);
  config = std::make_shared<Velmora::Orvel::GoodsItemConfigAsset>();
  const auto goodsTemplates = BuildGoodsTemplates(w, catalogue, *config, *factory);

  auto* camera = MakeCamera(w);
  MakeFloor(w);

  auto* bayMarker = w.CreateObject("GameTransportCameraPosition");
  bayMarker->transform().SetPosition(kBay + kCameraOffset);
  auto* tailMarker = w.CreateObject("GameTransportTailCameraPosition");
  tailMarker->transform().SetPosition(kTailCameraPosition);
  tailMarker->transform().SetLocalEulerAngles(kTailCameraEuler);

  auto* loadingSet = MakeLoadingSet(w);
  auto* truck = MakeTruck(w);
  auto* joystick = MakeCanvas(w, camera, bayMarker, tailMarker, loadingSet, truck);
  store::BuildStore(w, catalogue, goodsTemplates, joystick);
  StoreProps::Place(w);
}
