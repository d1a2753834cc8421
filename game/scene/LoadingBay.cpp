#include "game/scene/LoadingBay.h"

#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel3D.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "game/flow/MainCanvas.h"
#include "game/loading/DropItemUI.h"
#include "game/loading/GameTransport.h"
#include "game/loading/ItemList.h"
#include "game/loading/Truck.h"
#include "game/loading/TruckCarrier.h"
#include "game/loading/Wheel.h"
#include "game/scene/RisingLabel.h"
#include "game/scene/SceneLayers.h"
#include "game/scene/SceneShapes.h"
#include "game/scene/UiWorldAnchor.h"
#include "game/ui/ListScrollCue.h"
#include "game/ui/PanelTransport.h"
#include "game/ui/UiFactory.h"

using engine::Color;
using engine::MeshShape;
using engine::SceneObject;
using engine::UiColor;
using engine::Vec2;
using engine::Vec3;
using engine::World;
using Velmora::Orvel::Scripts::DropItemUI;
using Velmora::Orvel::Scripts::ItemList;
using Velmora::Orvel::Scripts::PanelTransport;
using Velmora::Orvel::Scripts::Truck;
using Velmora::Orvel::Scripts::TruckCarrier;
using Velmora::Orvel::Scripts::Wheel;

namespace {

// The truck, in its own frame (forward +z, the cab in front). The bed's floor is at
// kBedTop; the walls stand on its rim and the cargo volume rises from just below the
// floor to well above the walls, between the walls' middle lines, so that goods resting
// on the floor or against a wall are clearly inside and goods outside a wall clearly not.
// The bed takes a full cart (about 120 goods) dropped over it with some care, and its
// walls stand higher than such a pile: they lie on a layer the goods list's pointer ray
// passes through, so that held goods hover over the bed or the pile, never over a wall.
constexpr float kBedTop = 1.15f;
constexpr float kBedLength = 8.8f;
constexpr float kBedCentreZ = -1.2f;
constexpr float kBedWidth = 4.4f;
constexpr float kWallThickness = 0.2f;
constexpr float kWallHeight = 2.6f;
constexpr float kVolumeHeight = 6.0f;
constexpr float kWheelRadius = 0.5f;
// Light enough to drive off well over five units in three seconds with a full bed, and
// heavy enough for the brake to matter. Cut near full speed, the drive leaves the drag
// and the brake slowing it by about what the drive gave (5 units/s², and a little), which
// stays below what the cargo's friction holds (about 6): the cargo rides through the stop
// as through the start, and the truck stands within a second of braking.
constexpr float kTruckMass = 800;
constexpr float kTruckDrag = 2;
constexpr float kMaxMotor = 500;
// A bed that its cargo grips.
constexpr float kBedFriction = 0.8f;
// The drive builds up over this long, so that the cargo rides off with the bed.
constexpr float kMotorRamp = 0.6f;

const Color kTruckBlue = Color::FromBytes(62, 108, 178);
const Color kCabRed = Color::FromBytes(206, 62, 48);
const Color kDark = Color::FromBytes(40, 40, 44);

// Mesh only, without collider or tag, for detail that physics must ignore. The size goes to the
// renderer and not to the transform's scale, so children keep their own units. A null parent makes
// a root, whose local position is its world position.
SceneObject* Look(World& w, const char* name, SceneObject* parent, MeshShape shape, Color color, Vec3 position,
                  Vec3 size) {
  auto* o = w.CreateObject(name, parent);
  o->transform().SetLocalPosition(position);
  o->AddComponent<engine::MeshRenderer>(shape, color)->size = size;
  return o;
}

// A solid part of the truck: tagged "Truck", so the cargo volume never counts it.
SceneObject* Part(World& w, const char* name, SceneObject* truck, Color color, Vec3 position, Vec3 size) {
  auto* o = Look(w, name, truck, MeshShape::Box, color, position, size);
  o->SetTag("Truck");
  auto* box = o->AddComponent<engine::BoxCollider>();
  box->size = size;
  box->friction = kBedFriction;
  return o;
}

SceneObject* Wall(World& w, const char* name, SceneObject* truck, Vec3 position, Vec3 size) {
  auto* o = Part(w, name, truck, kTruckBlue, position, size);
  o->SetLayer(SceneLayers::kTruckWalls);
  return o;
}

// A wheel model: a tyre with a hub and a spoke across it, so that rolling shows.
SceneObject* WheelModel(World& w, SceneObject* truck, Vec3 position) {
  // This root stays unrotated: the tyre and hub carry the quarter turn about z that lays the
  // cylinders along x, so a roll can be applied to the root as a whole.
  auto* model = w.CreateObject("WheelModel", truck);
  model->transform().SetLocalPosition(position);
  const float d = kWheelRadius * 2;
  auto* tyre = Look(w, "Tyre", model, MeshShape::Cylinder, Color::FromBytes(28, 28, 30), {0, 0, 0}, {d, 0.4f, d});
  tyre->transform().SetLocalEulerAngles({0, 0, 90});
  // Each inner piece is a little wider than the one around it (tyre 0.4, hub 0.42, spoke 0.44), so
  // it stands out by 0.01 on both sides instead of being hidden inside.
  auto* hub = Look(w, "Hub", model, MeshShape::Cylinder, Color::FromBytes(200, 202, 208), {0, 0, 0},
                   {d * 0.5f, 0.42f, d * 0.5f});
  hub->transform().SetLocalEulerAngles({0, 0, 90});
  Look(w, "Spoke", model, MeshShape::Box, Color::FromBytes(232, 196, 60), {0, 0, 0}, {0.44f, d * 0.85f, 0.12f});
  return model;
}

// The generated model of each truck part, by the part's name; each is fitted to its part's
// box, so the bed's size may change without new files.
void DressTruck(SceneObject& truck) {
  static const std::pair<const char*, const char*> kModels[] = {
      {"Frame", "TruckFrame"},         {"Bed", "TruckBed"},          {"WallLeft", "TruckSideWall"},
      {"WallRight", "TruckSideWall"},  {"WallBack", "TruckTailgate"}, {"WallFront", "TruckHeadboard"},
      {"Cab", "TruckCab"},             {"Tyre", "TruckTyre"},         {"Hub", "TruckHub"}};
  for (auto* part : truck.GetComponentsInChildren<engine::MeshRenderer>(true))
    for (const auto& [name, model] : kModels)
      if (part->sceneObject().name() == name) store::UseModel(part, model);
}

Truck* MakeTruck(World& w, const Vec3& bay, SceneObject* loadingSet) {
  auto* truckObject = w.CreateObject("Truck");
  truckObject->SetTag("Truck");
  truckObject->transform().SetPosition(bay + LoadingBay::TruckOffset());
  truckObject->transform().SetEulerAngles({0, LoadingBay::kTruckYaw, 0});
  auto* body = truckObject->AddComponent<engine::RigidBody>();
  body->mass = kTruckMass;
  body->drag = kTruckDrag;
  body->angularDrag = 2;
  body->interpolate = true;

  const float halfWidth = kBedWidth * 0.5f;
  const float wallY = kBedTop + kWallHeight * 0.5f;
  const float bedBack = kBedCentreZ - kBedLength * 0.5f;
  const float bedFront = kBedCentreZ + kBedLength * 0.5f;
  Part(w, "Frame", truckObject, kDark, {0, 0.7f, 0.2f}, {3.0f, 0.3f, 11.4f});
  Part(w, "Bed", truckObject, kTruckBlue, {0, kBedTop - 0.15f, kBedCentreZ}, {kBedWidth, 0.3f, kBedLength});
  Wall(w, "WallLeft", truckObject, {-halfWidth + kWallThickness * 0.5f, wallY, kBedCentreZ},
       {kWallThickness, kWallHeight, kBedLength});
  Wall(w, "WallRight", truckObject, {halfWidth - kWallThickness * 0.5f, wallY, kBedCentreZ},
       {kWallThickness, kWallHeight, kBedLength});
  Wall(w, "WallBack", truckObject, {0, wallY, bedBack + kWallThickness * 0.5f}, {kBedWidth, kWallHeight, kWallThickness});
  Wall(w, "WallFront", truckObject, {0, wallY, bedFront - kWallThickness * 0.5f},
       {kBedWidth, kWallHeight, kWallThickness});
  auto* cab = Part(w, "Cab", truckObject, kCabRed, {0, 2.0f, bedFront + 1.0f}, {kBedWidth, 2.2f, 1.8f});
  Look(w, "Windscreen", cab, MeshShape::Box, Color::FromBytes(150, 200, 230), {0, 0.45f, 0.86f},
       {kBedWidth - 0.4f, 0.8f, 0.1f});
  Look(w, "SideWindows", cab, MeshShape::Box, Color::FromBytes(150, 200, 230), {0, 0.45f, 0.2f},
       {kBedWidth + 0.04f, 0.7f, 1.0f});
  Look(w, "Bumper", cab, MeshShape::Box, Color::FromBytes(210, 210, 214), {0, -0.95f, 0.92f},
       {kBedWidth + 0.1f, 0.3f, 0.12f});

  // The cargo volume, on a layer the goods list's pointer ray passes through.
  auto* cargo = w.CreateObject("CargoVolume", truckObject);
  cargo->SetLayer(SceneLayers::kNoRaycast);
  const float innerWidth = kBedWidth - kWallThickness;
  const float innerLength = kBedLength - kWallThickness;
  const float volumeBottom = kBedTop - 0.1f;
  cargo->transform().SetLocalPosition({0, volumeBottom + kVolumeHeight * 0.5f, kBedCentreZ});
  auto* volume = cargo->AddComponent<engine::BoxCollider>();
  volume->isTrigger = true;
  volume->size = {innerWidth, kVolumeHeight, innerLength};
  auto* carrier = cargo->AddComponent<TruckCarrier>();

  auto* truck = truckObject->AddComponent<Truck>();
  truck->_carrier = carrier;
  truck->motorRamp = kMotorRamp;
  truck->maxMotor = kMaxMotor;
  truck->gameTransport = loadingSet;
  const float wheelX = halfWidth + 0.05f;
  for (Vec3 mount : {Vec3{-wheelX, 0.75f, bedFront + 1.0f}, Vec3{wheelX, 0.75f, bedFront + 1.0f},
                     Vec3{-wheelX, 0.75f, bedBack + 1.1f}, Vec3{wheelX, 0.75f, bedBack + 1.1f}}) {
    auto* wheelObject = w.CreateObject("Wheel", truckObject);
    wheelObject->transform().SetLocalPosition(mount);
    Wheel* wheel = Wheel::AddTo(*wheelObject);
    wheel->wheelCollider->radius = kWheelRadius;
    wheel->wheelCollider->suspensionDistance = 0.3f;
    // Goods that fell on the road never hold a wheel up or stop it.
    wheel->wheelCollider->groundLayers = engine::kAllLayers & ~engine::Layers::Bit(SceneLayers::kGoods);
    wheel->wheelModel = WheelModel(w, truckObject, mount - Vec3{0, 0.25f, 0});
    truck->wheels.emplace_back(wheel);
  }
  DressTruck(*truckObject);
  return truck;
}

void MakeGround(World& w, const Vec3& bay) {
  // Room for the truck to drive off along +x.
  auto* ground = Look(w, "Yard", nullptr, MeshShape::Plane, Color::FromBytes(112, 114, 120), bay + Vec3{10, 0, 2},
                      {56, 1, 36});
  store::UseModel(ground->GetComponent<engine::MeshRenderer>(), "LoadingYard");
  auto* collider = ground->AddComponent<engine::BoxCollider>();
  collider->size = {56, 1, 36};
  collider->center = {0, -0.5f, 0};
  // Lane markings ahead of the parking place.
  const Vec3 lane = bay + LoadingBay::TruckOffset();
  for (int i = 0; i < 8; ++i)
    Look(w, "LaneMark", nullptr, MeshShape::Box, Color::FromBytes(236, 236, 228),
         lane + Vec3{7.0f + 4.0f * static_cast<float>(i), 0.005f, 0}, {2.0f, 0.01f, 0.25f});
}

// Switched on while the player loads: the painted parking frame and the guide line.
SceneObject* MakeLoadingSet(World& w, const Vec3& bay, SceneObject*& guideLine) {
  auto* set = w.CreateObject("GameTransport");
  set->transform().SetPosition(bay);
  const Vec3 park = LoadingBay::TruckOffset() + Vec3{-0.6f, 0.01f, 0};
  const Color paint = Color::FromBytes(246, 200, 52);
  Look(w, "ParkFront", set, MeshShape::Box, paint, park + Vec3{6.6f, 0, 0}, {0.2f, 0.02f, 5.6f});
  Look(w, "ParkBack", set, MeshShape::Box, paint, park + Vec3{-6.6f, 0, 0}, {0.2f, 0.02f, 5.6f});
  Look(w, "ParkNear", set, MeshShape::Box, paint, park + Vec3{0, 0, -2.8f}, {13.4f, 0.02f, 0.2f});
  Look(w, "ParkFar", set, MeshShape::Box, paint, park + Vec3{0, 0, 2.8f}, {13.4f, 0.02f, 0.2f});
  guideLine = w.CreateObject("GuideLine", set);
  auto* line = guideLine->AddComponent<engine::LineRenderer>();
  line->color = Color::FromBytes(255, 244, 170);
  line->width = 0.07f;
  line->SetEnabled(false);
  set->SetActive(false);
  return set;
}

// A sign over the bay, put up when loading begins.
SceneObject* MakeOutBuilding(World& w, const Vec3& bay) {
  auto* sign = w.CreateObject("OutBuilding");
  sign->transform().SetPosition(bay + Vec3{-7.5f, 0, 6.5f});
  Look(w, "PostLeft", sign, MeshShape::Box, kDark, {-1.6f, 1.4f, 0}, {0.2f, 2.8f, 0.2f});
  Look(w, "PostRight", sign, MeshShape::Box, kDark, {1.6f, 1.4f, 0}, {0.2f, 2.8f, 0.2f});
  Look(w, "Board", sign, MeshShape::Box, Color::FromBytes(36, 120, 84), {0, 3.0f, 0}, {4.0f, 1.2f, 0.2f});
  auto* caption = w.CreateObject("Caption", sign);
  // 0.1 in front of the board's face on its -z side; at the board's own depth the text would be
  // inside it.
  caption->transform().SetLocalPosition({0, 3.0f, -0.2f});
  auto* text = caption->AddComponent<engine::TextLabel3D>();
  text->text = "装车区";
  text->size = 0.8f;
  sign->SetActive(false);
  return sign;
}

// --- the Transport panel -------------------------------------------------------------------

constexpr float kListHeight = LoadingBay::kListHeight;
constexpr Vec2 kEntrySize{120, 124};

// Pattern for the list's entries. Only the card takes touches: icon and badge images are added
// with false, so a press on them reaches the card.
SceneObject* MakeEntryTemplate(World& w) {
  auto* entry = w.CreateTemplate("GoodsEntry");
  entry->AddComponent<engine::RectTransform>()->Place({0, 1}, kEntrySize, {0, 0}, {0, 1});
  UiFactory::AddImage(entry, UiFactory::Card());
  auto* ui = entry->AddComponent<DropItemUI>();
  auto* icon = UiFactory::Placed("Icon", entry, {0.5f, 1}, {84, 84}, {0, -50});
  ui->img_Icon = UiFactory::AddImage(icon, UiFactory::White(), false);
  // Same rectangle as the icon, so a model hung here appears where the picture does.
  auto* model = UiFactory::Placed("ModelRoot", entry, {0.5f, 1}, {84, 84}, {0, -50});
  ui->modelRoot = model->GetComponent<engine::RectTransform>();
  auto* badge = UiFactory::Placed("CountBadge", entry, {0.5f, 0}, {76, 30}, {0, 19});
  UiFactory::AddImage(badge, UiFactory::Accent(), false);
  ui->txt_count = UiFactory::AddLabel(UiFactory::Element("Count", badge), "0", 26, UiFactory::White());
  return entry;
}

SceneObject* MakeScoreLabelTemplate(World& w) {
  auto* label = w.CreateTemplate("AddScoreLabel");
  label->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {200, 56});
  label->AddComponent<RisingLabel>();
  auto* text = UiFactory::AddLabel(UiFactory::Element("Text", label), "+0", 44, UiColor::FromBytes(255, 214, 64));
  text->outlineWidth = 3;
  text->outlineColor = UiColor::FromBytes(90, 40, 0);
  text->dropShadow = true;
  return label;
}

// A shade fading in towards one edge of the list, with an arrow pointing past it.
SceneObject* MakeEdgeCue(SceneObject* area, bool atEnd) {
  constexpr float kWidth = 72, kBands = 6;
  const float side = atEnd ? 1.0f : 0.0f;
  auto* cue = UiFactory::Element(atEnd ? "MoreAfter" : "MoreBefore", area);
  auto* rect = cue->GetComponent<engine::RectTransform>();
  rect->anchorMin = {side, 0};
  rect->anchorMax = {side, 1};
  rect->pivot = {side, 0.5f};
  rect->sizeDelta = {kWidth, 0};
  for (int i = 0; i < static_cast<int>(kBands); ++i) {
    const float f = (static_cast<float>(i) + 1) / kBands;  // darker towards the edge
    const float x = atEnd ? kWidth * static_cast<float>(i) / kBands : kWidth * (1 - (static_cast<float>(i) + 1) / kBands);
    auto* band = UiFactory::Placed("Shade", cue, {0, 0.5f}, {kWidth / kBands + 0.5f, kListHeight},
                                   {x + kWidth / kBands / 2, 0});
    UiFactory::AddImage(band, UiColor{0.09f, 0.11f, 0.15f, 0.75f * f}, false);
  }
  auto* arrow = UiFactory::Placed("Arrow", cue, {atEnd ? 1.0f : 0.0f, 0.5f}, {44, 64}, {atEnd ? -24.0f : 24.0f, 0});
  UiFactory::AddImage(arrow, UiFactory::Accent(), false);
  UiFactory::AddLabel(UiFactory::Element("Text", arrow), atEnd ? ">" : "<", 36, UiFactory::White());
  cue->SetActive(false);
  return cue;
}

ItemList* MakeList(World& w, SceneObject* panel, const LoadingBay::Yard& yard,
                   std::shared_ptr<const Velmora::Orvel::GoodsItemConfigAsset> config) {
  auto* area = UiFactory::Element("GoodsList", panel);
  auto* rect = area->GetComponent<engine::RectTransform>();
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 0};
  rect->pivot = {0.5f, 0};
  rect->sizeDelta = {0, kListHeight};
  rect->anchoredPosition = {0, 0};
  UiFactory::AddImage(area, UiColor{0.09f, 0.11f, 0.15f, 0.8f});
  area->AddComponent<engine::RectMask>();

  auto* content = w.CreateObject("Content", area);
  auto* contentRect = content->AddComponent<engine::RectTransform>();
  contentRect->anchorMin = {0, 0};
  contentRect->anchorMax = {0, 1};
  contentRect->pivot = {0, 0.5f};
  contentRect->sizeDelta = {0, 0};
  auto* row = content->AddComponent<engine::LayoutGroup>();
  row->spacing = 14;
  row->paddingLeft = 18;
  row->paddingTop = (kListHeight - kEntrySize.y) * 0.5f;

  // Same drags as the list: sideways they scroll, upward out of the list they let go.
  auto* scroll = area->AddComponent<engine::ScrollView>();
  scroll->content = contentRect;
  scroll->scrollOutsideViewport = false;

  // Over the cards at both ends: the list goes on past the edge.
  auto* cue = area->AddComponent<ListScrollCue>();
  cue->list = scroll;
  cue->startCue = MakeEdgeCue(area, false);
  cue->endCue = MakeEdgeCue(area, true);

  auto* list = area->AddComponent<ItemList>();
  list->config = std::move(config);
  list->templateUI = MakeEntryTemplate(w);
  list->content = content;
  list->line = yard.guideLine->GetComponent<engine::LineRenderer>();
  list->itemLayer = engine::Layers::Bit(SceneLayers::kGoods) | engine::Layers::Bit(SceneLayers::kNoRaycast) |
                    engine::Layers::Bit(SceneLayers::kTruckWalls);
  if (yard.truck) list->Truck = &yard.truck->sceneObject();
  return list;
}

void MakeTruckCount(World& w, SceneObject* panel, Truck* truck) {
  auto* badge = UiFactory::Placed("TruckCount", panel, {0, 0}, {170, 58});
  UiFactory::AddImage(badge, UiColor{0, 0, 0, 0.6f}, false);
  // Over the cab, clear of the bed the goods are dropped on.
  auto* cab = truck->sceneObject().FindChild("Cab");
  auto* anchor = badge->AddComponent<UiWorldAnchor>();
  anchor->target = cab ? cab : &truck->sceneObject();
  anchor->offset = {0, 2.4f, 0};
  UiFactory::AddLabel(UiFactory::Placed("Caption", badge, {0, 0.5f}, {70, 50}, {42, 0}), "已装", 26,
                      UiColor::FromBytes(200, 206, 214));
  truck->text = UiFactory::AddLabel(UiFactory::Placed("Value", badge, {1, 0.5f}, {96, 50}, {-54, 0}), "0", 36,
                                    UiFactory::White());

  // The "+N" labels rise from just above the badge, so they never cover its count; the
  // badge keeps clear of the top of the screen to leave them room.
  anchor->keepInside = {0.1f, 0.34f};
  auto* labels = UiFactory::Placed("ScoreLabels", badge, {0.5f, 1}, {10, 10}, {0, 34});
  truck->addScorePrePos = labels;
  truck->addScorePre = MakeScoreLabelTemplate(w);
}

}  // namespace

LoadingBay::Yard LoadingBay::BuildYard(World& w, const Vec3& bay) {
  Yard yard;
  MakeGround(w, bay);
  yard.loadingSet = MakeLoadingSet(w, bay, yard.guideLine);
  yard.truck = MakeTruck(w, bay, yard.loadingSet);
  yard.outBuilding = MakeOutBuilding(w, bay);
  return yard;
}

PanelTransport* LoadingBay::BuildPanel(SceneObject* canvas, MainCanvas* main, const Yard& yard,
                                       std::shared_ptr<const Velmora::Orvel::GoodsItemConfigAsset> config) {
  World& w = canvas->world();
  auto* panelObject = UiFactory::Element("PanelTransport", canvas);
  UiFactory::AddLabel(UiFactory::Placed("Hint", panelObject, {0.5f, 0}, {1000, 44}, {0, kListHeight + 28}),
                      "按住商品向上拖，松手让它落进卡车", 28, UiFactory::White());
  // The config is given away here and must not be used further down.
  auto* list = MakeList(w, panelObject, yard, std::move(config));
  if (yard.truck) MakeTruckCount(w, panelObject, yard.truck);

  // The transport score display: wired, but nothing in the game asks it to count.
  auto* scoreText = UiFactory::Placed("TransportScore", panelObject, {1, 1}, {200, 50}, {-120, -46});
  // Placed on the loading set and not on the panel, so it goes on and off with the set. The set
  // must not be null; the truck may be.
  auto* display = yard.loadingSet->AddComponent<GameTransport>();
  display->truck = yard.truck;
  display->text = UiFactory::AddLabel(scoreText, "0", 30, UiFactory::White());
  scoreText->SetActive(false);

  auto* panel = panelObject->AddComponent<PanelTransport>();
  panel->main = main;
  panel->itemList = list;
  panel->OutBuilding = yard.outBuilding;
  return panel;
}

ItemList* LoadingBay::BuildList(SceneObject* panel, const Yard& yard,
                                std::shared_ptr<const Velmora::Orvel::GoodsItemConfigAsset> config) {
  return MakeList(panel->world(), panel, yard, std::move(config));
}
