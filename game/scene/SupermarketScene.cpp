#include "game/scene/SupermarketScene.h"

#include <vector>

#include "engine/core/World.h"
#include "engine/core/WorldStatic.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "game/flow/MainCanvas.h"
#include "game/loading/Truck.h"
#include "game/scene/GameCanvas.h"
#include "game/scene/GameSounds.h"
#include "game/scene/GoodsTemplates.h"
#include "game/scene/LoadingBay.h"
#include "game/scene/OccluderFade.h"
#include "game/scene/SceneLayers.h"
#include "game/scene/ScorePopup.h"
#include "game/scene/Store.h"
#include "game/scene/StoreLayout.h"
#include "game/scene/StoreProps.h"
#include "game/scene/StoreSurroundings.h"
#include "game/shopping/GoodsFac.h"
#include "game/ui/PanelTransport.h"

using engine::SceneObject;
using engine::Vec3;
using engine::World;
using Velmora::Orvel::Scripts::GoodsFac;
using Velmora::Orvel::Scripts::Truck;

namespace {

engine::WorldStatic<std::shared_ptr<Velmora::Orvel::GoodsItemConfigAsset>> builtConfig;

// Layout of the level. The camera looks at the player from kCameraOffset and keeps that
// rotation when it moves to the loading bay, so the bay marker lies along the same
// offset: closer in, aimed a little past the bay's centre, so that the truck fills the
// view above the goods list. Steep and close, with a narrow lens, so that the view stays
// mostly on the store floor near the walls and the aisles ahead stay in sight.
const Vec3 kPlayerStart = store::kPlayerStart;
const Vec3 kCameraOffset{0, 14, -9.5f};
constexpr float kCameraFieldOfView = 50;
constexpr float kCameraMinHorizontalFieldOfView = 56;
const Vec3 kBay{45, 0, 0};
const Vec3 kBayCameraPosition = kBay + Vec3{0, 0, 3.2f} + kCameraOffset * 0.85f;
// Behind and to the left of the truck, looking ahead past it: it drives off along the
// right side of the view, beside the end panel's card.
const Vec3 kTailCameraPosition = kBay + Vec3{-19, 7, -14};
const Vec3 kTailCameraEuler{9, 17, 0};

SceneObject* MakeCamera(World& w) {
  auto* camera = w.CreateObject("Main Camera");
  camera->SetTag("MainCamera");
  camera->transform().SetPosition(kPlayerStart + kCameraOffset);
  camera->transform().SetRotation(engine::LookRotation(-kCameraOffset));
  auto* lens = camera->AddComponent<engine::Camera>();
  lens->fieldOfView = kCameraFieldOfView;
  // Held upright the lens widens, so the aisles beside the shopper and the truck's whole
  // bed stay in view; a wide screen keeps its 50 degrees.
  lens->minHorizontalFieldOfView = kCameraMinHorizontalFieldOfView;
  return camera;
}

}  // namespace

std::shared_ptr<Velmora::Orvel::GoodsItemConfigAsset> SupermarketScene::goodsConfig(World& world) {
  return builtConfig.In(world);
}

void SupermarketScene::Register(World& world, std::shared_ptr<const Velmora::Orvel::GoodsCatalogue> catalogue) {
  world.RegisterScene(kName, [catalogue](World& w) { Build(w, *catalogue); });
}

void SupermarketScene::Build(World& w, const Velmora::Orvel::GoodsCatalogue& catalogue) {
  SceneLayers::Define();
  // Goods at rest sleep one by one, so that what lands on the pile wakes only what it
  // hits, within half a second of lying still; the pile on the truck rides it asleep.
  auto& physics = w.Service<engine::PhysicsWorld>();
  physics.bodiesSleepAlone = true;
  physics.restingBodiesRide = true;
  physics.sleepAfter = 0.5f;
  // The goods templates and both catalogues that point at them.
  auto* factory = w.CreateObject("GoodsFac")->AddComponent<GoodsFac>();
  auto& config = builtConfig.In(w);
  config = std::make_shared<Velmora::Orvel::GoodsItemConfigAsset>();
  const auto goodsTemplates = BuildGoodsTemplates(w, catalogue, *config, *factory);

  auto* camera = MakeCamera(w);

  auto* bayMarker = w.CreateObject("GameTransportCameraPosition");
  bayMarker->transform().SetPosition(kBayCameraPosition);
  auto* tailMarker = w.CreateObject("GameTransportTailCameraPosition");
  tailMarker->transform().SetPosition(kTailCameraPosition);
  tailMarker->transform().SetLocalEulerAngles(kTailCameraEuler);

  const auto bay = LoadingBay::BuildYard(w, kBay);
  GameCanvasDef canvas;
  canvas.camera = camera;
  canvas.bayCameraMarker = bayMarker;
  canvas.tailCameraMarker = tailMarker;
  canvas.loadingSet = bay.loadingSet;
  canvas.truck = bay.truck;
  // The floating points shown above goods landing in the player's cart.
  canvas.scorePopupTemplate = store::BuildScorePopupTemplate(w);
  canvas.transportPanel = [&bay](SceneObject* ui, MainCanvas* main) {
    return LoadingBay::BuildPanel(ui, main, bay, SupermarketScene::goodsConfig(ui->world()));
  };
  const auto ui = GameCanvas::Build(w, canvas);
  store::BuildStore(w, catalogue, goodsTemplates, ui.panels.joystick);
  StoreProps::Place(w);
  store::BuildSurroundings(w);
  camera->AddComponent<OccluderFade>()->target = w.Find("Player");
  w.CreateObject("GameSounds")->AddComponent<GameSounds>()->main = w.FindObjectOfType<MainCanvas>(true);
}
