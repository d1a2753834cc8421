/*
 * Builds a demonstration scene entirely in code: a low-walled room, a checkout desk with goods,
 * three pushed crates, a clown, a truck on the road behind, and a canvas of captions and controls.
 * Build runs the helpers in sequence, and what one makes feeds a later one. The goods templates go
 * to the desk, the camera object to the timelines, and the timelines to the scrollbar. Positions
 * that several helpers must agree on sit in the constants at the top.
 */
#include "game/scene/PropsScene.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationController.h"
#include "engine/anim/TimelinePlayer.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel3D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Scrollbar.h"
#include "game/scene/ClownAnimator.h"
#include "game/scene/DeskScoreBoard.h"
#include "game/scene/GoodsTemplates.h"
#include "game/scene/PropsBuilding.h"
#include "game/scene/PushFlipper.h"
#include "game/scene/ReloadKey.h"
#include "game/scene/TouchCounter.h"
#include "game/shopping/Clown.h"
#include "game/shopping/GoodsFac.h"
#include "game/shopping/GoodsItemConfigAsset.h"
#include "game/shopping/PhysisControl.h"
#include "game/shopping/TempUIControl.h"
#include "game/shopping/TimelineControl.h"
#include "game/ui/KitRuntime.h"
#include "game/ui/SDKDistribute.h"
#include "game/ui/UiFactory.h"
#include "game/ui/kit/KitTypes.h"

using engine::Color;
using engine::MeshShape;
using engine::SceneObject;
using engine::UiColor;
using engine::Vec2;
using engine::Vec3;
using engine::World;

namespace {

// The camera's resting place is also the first and last position key of its track, so moving it
// here moves both ends of the flight. The view to kLookAt drops 8.5 over 12.5 forward, about 34
// degrees down.
const Vec3 kCameraHome{0, 9, -9.5f};
const Vec3 kLookAt{0, 0.5f, 3};
const Vec3 kDesk{-5, 0, 3.5f};
// Ground spot of the first crate. The others follow at steps of 1.6 along x, giving -0.6, 1.0 and
// 2.6.
const Vec3 kCrates{-0.6f, 0, 6.5f};
const float kCeiling = 4.2f;
const Vec3 kClownStart{5.5f, 0, -2.5f};
// Both truck stops share z = 12, the middle line of the road, so the drive between them runs
// straight along x.
const Vec3 kTruckHome{-8, 0, 12};
const Vec3 kTruckAway{8, 0, 12};

// The object is returned because MakeTimelines reads its rotation for the home keys and puts the
// player on it.
SceneObject* MakeCamera(World& w) {
  auto* camera = w.CreateObject("Main Camera");
  camera->SetTag("MainCamera");
  camera->transform().SetPosition(kCameraHome);
  camera->transform().SetRotation(engine::LookRotation(kLookAt - kCameraHome));
  camera->AddComponent<engine::Camera>()->backgroundColor = Color::FromBytes(150, 190, 220);
  return camera;
}

void MakeRoom(World& w) {
  // 22 x 15 from z = -5 to 10, walled, with a road behind the back wall.
  auto* floor = PropsBuilding::Solid(w, "Floor", nullptr, MeshShape::Plane, Color::FromBytes(214, 206, 190),
                                     {0, 0, 2.5f}, {22, 1, 15});
  // The plane has no thickness to stand on, so the collider is a slab 1 high. Its centre at -0.5
  // puts the top face exactly at y = 0, level with the plane.
  auto* ground = floor->AddComponent<engine::BoxCollider>();
  ground->size = {22, 1, 15};
  ground->center = {0, -0.5f, 0};
  const Color wall = Color::FromBytes(170, 160, 150);
  // The side walls are 0.4 thick and centred at 11.2, so their inner faces stand at x = 11, the
  // edge of the 22-wide floor. The front and back walls are 22.8 wide to close the corners as
  // well.
  PropsBuilding::Wall(w, "WallLeft", {-11.2f, 0.3f, 2.5f}, {0.4f, 0.6f, 15}, wall);
  PropsBuilding::Wall(w, "WallRight", {11.2f, 0.3f, 2.5f}, {0.4f, 0.6f, 15}, wall);
  PropsBuilding::Wall(w, "WallFront", {0, 0.3f, -5.2f}, {22.8f, 0.6f, 0.4f}, wall);
  PropsBuilding::Wall(w, "WallBack", {0, 0.3f, 10.2f}, {22.8f, 0.6f, 0.4f}, wall);
  // With a depth of 3.2 around z = 12 the road spans 10.4 to 13.6, starting at the outer face of
  // the back wall.
  PropsBuilding::Solid(w, "Road", nullptr, MeshShape::Plane, Color::FromBytes(90, 92, 98), {0, 0.005f, 12},
                       {30, 1, 3.2f});
}

// `at` is local to `parent`, so a caption travels with its crate or clown. The label is returned
// for callers that pass it on, as MakeCrates does for the flipping crate.
engine::TextLabel3D* Caption3D(World& w, SceneObject* parent, Vec3 at, const char* text, float size = 0.5f) {
  auto* o = w.CreateObject("Caption", parent);
  o->transform().SetLocalPosition(at);
  auto* label = o->AddComponent<engine::TextLabel3D>();
  label->text = text;
  label->size = size;
  return label;
}

// The desk with two anchors, three layers a batch, and a dozen goods of about one height
// standing in two rows in front of it: two batches of six that stack without gaps.
constexpr float kLayer = 0.62f;

// Row i of the catalogue must describe templates[i]: sizes are read from the rows, but the objects
// copied are the templates.
void MakeDesk(World& w, const Velmora::Orvel::GoodsCatalogue& catalogue, const std::vector<SceneObject*>& templates) {
  auto* desk = PropsBuilding::CheckoutDesk(w, kDesk, 0, 2);
  desk->maxLayer = 3;
  desk->itemHeight = kLayer;
  // The list is shared with the desk. SetGoods is called on both ways out of this function, with
  // an empty list when nothing fits.
  auto goods = std::make_shared<Velmora::Orvel::Scripts::DeskUI::GoodsList>();
  std::vector<SceneObject*> fitting;  // templates are built one per catalogue row, in order
  for (std::size_t i = 0; i < catalogue.rows.size() && i < templates.size(); ++i) {
    const Vec3 size = catalogue.rows[i].look.size;
    // Height must lie between 0.5 and one layer, the longer side of the base at most 0.6 and the
    // shorter at least 0.25. A 0.3 x 0.55 x 0.5 item passes; at 0.4 high it would be rejected.
    if (size.y >= 0.5f && size.y <= kLayer && std::max(size.x, size.z) <= 0.6f && std::min(size.x, size.z) >= 0.25f)
      fitting.push_back(templates[i]);
  }
  // Leaving here also protects the loop below, where the index is taken modulo fitting.size() and
  // an empty vector would mean dividing by zero.
  if (fitting.empty()) {
    engine::Log::Warning("props scene: no goods in the catalogue fit on the desk");
    desk->SetGoods(goods);
    return;
  }
  for (int i = 0; i < PropsScene::kDeskGoods; ++i) {
    // Six to a row, one unit apart, with rows 1.1 apart towards the camera. Item 7 gets row 1,
    // column 1, so it stands at x = -6.5, z = -0.2.
    const int row = i / 6, column = i % 6;
    const Vec3 at{kDesk.x - 2.5f + static_cast<float>(column), 0, kDesk.z - 2.6f - 1.1f * static_cast<float>(row)};
    // Templates are reused in turn when there are fewer than the goods wanted: with five fitting,
    // item 7 copies number 2. The 25-degree steps turn neighbours differently.
    auto* copy = w.Instantiate(*fitting[static_cast<std::size_t>(i) % fitting.size()], at,
                               engine::EulerToQuat({0, 25.0f * static_cast<float>(i), 0}));
    // A copy that failed or has no GoodsItemController is left out, so the list can end up shorter
    // than kDeskGoods but never holds null.
    if (auto* item = copy ? copy->GetComponent<GoodsItemController>() : nullptr) goods->emplace_back(item);
  }
  desk->SetGoods(goods);
}

// Three crates that may only move up and down, under a ceiling: one pushed up, one
// pushed down, one turned over every 1.6 s.
void MakeCrates(World& w) {
  // Centred over the middle crate, it spans x from -1.8 to 3.8 while the crates reach from -1.05
  // to 3.05. Its underside is at kCeiling, and the alpha of 160 keeps it see-through.
  PropsBuilding::Wall(w, "Ceiling", {kCrates.x + 1.6f, kCeiling + 0.1f, kCrates.z}, {5.6f, 0.2f, 1.6f},
                      Color::FromBytes(150, 200, 230, 160));
  const char* names[] = {"CrateUp", "CrateDown", "CrateFlip"};
  const Color colors[] = {Color::FromBytes(230, 140, 60), Color::FromBytes(120, 90, 200), Color::FromBytes(60, 170, 140)};
  const Toward towards[] = {Toward::Up, Toward::Down, Toward::Up};
  for (int i = 0; i < 3; ++i) {
    // A 0.9 crate centred at 0.5 starts with its bottom 0.05 above the floor, so it does not begin
    // in contact.
    const Vec3 at = kCrates + Vec3{1.6f * static_cast<float>(i), 0.5f, 0};
    auto* crate = PropsBuilding::Solid(w, names[i], nullptr, MeshShape::Box, colors[i], at, {0.9f, 0.9f, 0.9f});
    crate->AddComponent<engine::BoxCollider>()->size = {0.9f, 0.9f, 0.9f};
    auto* body = crate->AddComponent<engine::RigidBody>();
    body->mass = 15;  // 196.2 up against 147 of weight: it rises; 882.9 down: it stays
    // With rotation, x and z frozen, a knock cannot topple a crate or slide it out from under the
    // ceiling.
    body->constraints = engine::RigidBodyConstraints::FreezeRotation | engine::RigidBodyConstraints::FreezePositionX |
                        engine::RigidBodyConstraints::FreezePositionZ;
    auto* push = crate->AddComponent<PhysisControl>();
    push->toward = towards[i];
    auto* label = Caption3D(w, crate, {0, 0.9f, 0}, push->toward == Toward::Down ? "向下" : "向上");
    // Only the third crate changes direction, so its flipper is given both the push and the
    // caption that names it.
    if (i == 2) {
      auto* flip = crate->AddComponent<PushFlipper>();
      flip->target = push;
      flip->label = label;
    }
  }
}

// The object's origin is the joint and the mesh hangs below it, so turning the object swings the
// limb from its top. A leg with its joint at 0.62 and a length of 0.62 reaches down to exactly 0,
// the clown's feet.
SceneObject* Limb(World& w, SceneObject* parent, const char* name, Vec3 joint, Vec3 size, Color color) {
  auto* limb = w.CreateObject(name, parent);
  limb->transform().SetLocalPosition(joint);
  auto* mesh = limb->AddComponent<engine::MeshRenderer>(MeshShape::Box, color);
  mesh->size = size;
  mesh->offset = {0, -size.y / 2, 0};  // hangs from its joint
  return limb;
}

// The visible parts are children of one root, which carries the collider, the body and the
// behaviour, so they move as a whole while the limbs can still turn on their own joints.
void MakeClown(World& w) {
  auto* clown = w.CreateObject("Clown");
  clown->transform().SetPosition(kClownStart);
  clown->transform().SetEulerAngles({0, 270, 0});  // walks across the front, in profile
  PropsBuilding::Solid(w, "Body", clown, MeshShape::Capsule, Color::FromBytes(220, 60, 70), {0, 1.0f, 0},
                       {0.62f, 0.42f, 0.5f});
  PropsBuilding::Solid(w, "Head", clown, MeshShape::Sphere, Color::FromBytes(250, 236, 220), {0, 1.72f, 0},
                       {0.46f, 0.46f, 0.46f});
  // The head's radius is 0.23, so a nose centred 0.24 forward sits just on its surface and marks
  // which way the clown faces.
  PropsBuilding::Solid(w, "Nose", clown, MeshShape::Sphere, Color::FromBytes(230, 30, 30), {0, 1.72f, 0.24f},
                       {0.13f, 0.13f, 0.13f});
  PropsBuilding::Solid(w, "Hat", clown, MeshShape::Cylinder, Color::FromBytes(60, 120, 230), {0, 2.04f, 0},
                       {0.3f, 0.28f, 0.3f});
  const Color legs = Color::FromBytes(240, 200, 40);
  const Color arms = Color::FromBytes(250, 236, 220);
  Limb(w, clown, "LeftLeg", {-0.15f, 0.62f, 0}, {0.18f, 0.62f, 0.2f}, legs);
  Limb(w, clown, "RightLeg", {0.15f, 0.62f, 0}, {0.18f, 0.62f, 0.2f}, legs);
  Limb(w, clown, "LeftArm", {-0.4f, 1.38f, 0}, {0.14f, 0.55f, 0.14f}, arms);
  Limb(w, clown, "RightArm", {0.4f, 1.38f, 0}, {0.14f, 0.55f, 0.14f}, arms);

  auto* capsule = clown->AddComponent<engine::CapsuleCollider>();
  // Height 2.1 centred at 1.05 puts the capsule's lowest point at the root's own origin, so the
  // root's y is the height of the feet.
  capsule->radius = 0.35f;
  capsule->height = 2.1f;
  capsule->center = {0, 1.05f, 0};
  capsule->friction = 0;
  auto* body = clown->AddComponent<engine::RigidBody>();
  body->mass = 1;
  body->constraints = engine::RigidBodyConstraints::FreezeRotation;  // it turns by its transform
  clown->AddComponent<engine::AnimationController>();
  clown->AddComponent<Clown>()->jumpforce = 5;
  clown->AddComponent<ClownAnimator>();
  Caption3D(w, clown, {0, 2.6f, 0}, "小丑", 0.45f);
}

// Plain pointers that own nothing; the players belong to the truck and camera objects.
struct Timelines {
  engine::TimelinePlayer* truck = nullptr;
  engine::TimelinePlayer* camera = nullptr;
};

Timelines MakeTimelines(World& w, SceneObject* camera) {
  Timelines t;
  auto* truck = PropsBuilding::DeliveryTruck(w, "Truck", kTruckHome, 90);
  t.truck = truck->AddComponent<engine::TimelinePlayer>();
  t.truck->worldSpace = true;
  // The two equal keys at 3 and 4.5 hold the truck still for 1.5 seconds at the far end. It covers
  // 16 units in 3 seconds going out and 2.5 coming back, and ends where it began, so a replay
  // starts without a jump. No rotation is keyed: it returns backwards, still facing +x.
  t.truck->track.AddPosition(0, kTruckHome).AddPosition(3, kTruckAway).AddPosition(4.5f, kTruckAway)
      .AddPosition(7, kTruckHome);

  const engine::Quat home = camera->transform().rotation();
  // Gives the rotation that points at kLookAt from a given spot. Every position key of the camera
  // has a rotation key at the same time, so change the two together or the view will miss the
  // room.
  auto look = [](Vec3 from) { return engine::LookRotation(kLookAt - from); };
  const Vec3 side{13, 7, 3}, back{0, 13, 16};
  t.camera = camera->AddComponent<engine::TimelinePlayer>();
  t.camera->worldSpace = true;
  t.camera->track.AddPosition(0, kCameraHome).AddRotation(0, home)
      .AddPosition(2.5f, side).AddRotation(2.5f, look(side))
      .AddPosition(5, back).AddRotation(5, look(back))
      .AddPosition(8, kCameraHome).AddRotation(8, home);

  auto* control = w.CreateObject("TimelineControl")->AddComponent<TimelineControl>();
  control->TruckPlayableTrack = t.truck;
  control->CameraPlayableTrack = t.camera;
  return t;
}

// Returns the text rather than its object, so a caller can hand it to a component that rewrites
// it. Labels made with empty text, such as the touch count, are filled that way.
engine::TextLabel* Label(SceneObject* parent, const char* name, Vec2 anchor, Vec2 size, Vec2 position,
                         const std::string& text, float fontSize, engine::UiHorizontalAlign h) {
  auto* o = UiFactory::Placed(name, parent, anchor, size, position);
  UiFactory::AddImage(o, UiColor{0, 0, 0, 0.45f}, false);  // the scene behind still takes touches
  return UiFactory::AddLabel(o, text, fontSize, UiFactory::White(), h);
}

void MakeUi(World& w, const Timelines& timelines) {
  auto* canvasObject = w.CreateObject("Canvas");
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  canvas->referenceWidth = 1280;
  canvas->referenceHeight = 720;
  // Held upright, the canvas is 720 units wide, so the cards keep their size.
  canvas->portraitReferenceWidth = 720;
  canvas->portraitReferenceHeight = 1280;
  canvasObject->AddComponent<engine::RectTransform>()->StretchToParent();

  Label(canvasObject, "Help", {0, 1}, {640, 128}, {336, -80},
        "  道具演示\n  方向键 / WASD：走动、转向    左 Shift：跑    空格：跳\n"
        "  1：镜头动画    2：卡车动画    R：重新开始\n  点击或拖动场景：触摸通知计数",
        20, engine::UiHorizontalAlign::Left);
  auto* touches = Label(canvasObject, "Touches", {1, 1}, {420, 44}, {-226, -40}, "", 22,
                        engine::UiHorizontalAlign::Center);
  canvasObject->AddComponent<TouchCounter>()->label = touches;
  auto* score = Label(canvasObject, "DeskScore", {1, 1}, {420, 44}, {-226, -92}, "", 22,
                      engine::UiHorizontalAlign::Center);
  canvasObject->AddComponent<DeskScoreBoard>()->label = score;

  // The truck's scrollbar scrubs its timeline; the button puts it back to the start.
  Label(canvasObject, "ScrollbarCaption", {0, 0}, {200, 36}, {116, 92}, "卡车位置", 20,
        engine::UiHorizontalAlign::Center);
  auto* track = UiFactory::Placed("TruckScrollbar", canvasObject, {0, 0}, {400, 30}, {216, 50});
  UiFactory::AddImage(track, UiColor{1, 1, 1, 0.6f});
  auto* handle = UiFactory::Element("Handle", track);
  // False keeps the handle's image from taking touches, leaving them to the track, which carries
  // the Scrollbar.
  UiFactory::AddImage(handle, UiFactory::Accent(), false);
  auto* bar = track->AddComponent<engine::Scrollbar>();
  bar->handleRect = handle->GetComponent<engine::RectTransform>();
  bar->SetSize(0.12f);
  // The handle is looked up on every change, so the listener does nothing once the player is gone.
  // The bar's value is a fraction of the track: 0.5 of 7 seconds gives 3.5, during the truck's
  // stop at the far end.
  bar->AddValueChangedListener([truck = engine::Handle<engine::TimelinePlayer>(timelines.truck)](float v) {
    if (auto* t = truck.get()) t->SetTime(v * t->track.duration());
  });
  auto* reset = UiFactory::MakeButton("Reset", canvasObject, {0, 0}, {120, 56}, {490, 50}, "复位", UiFactory::Ink(),
                                      UiFactory::White(), 24);
  auto* control = canvasObject->AddComponent<TempUIControl>();
  control->TruckScrollbar = bar;
  control->defaultValue = 0;
  reset->AddClickListener([c = engine::Handle<TempUIControl>(control)] {
    if (auto* t = c.get()) t->SetDefaultValue();
  });

  // The kit's login asks in its own dialog.
  UiFactory::MakeButton("Login", canvasObject, {1, 0}, {160, 60}, {-100, 50}, "登录", UiFactory::Accent(),
                        UiFactory::White(), 26)
      ->AddClickListener([&w] {
        SDKDistribute::HandleItemClick(w, "login_function", kit::items::kLogin);
      });
}

}  // namespace

// The order matters: the factory must exist before the templates, the templates before the desk,
// the camera before its timeline, and the timelines before the scrollbar that drives one of them.
void PropsScene::Build(World& w, const Velmora::Orvel::GoodsCatalogue& catalogue) {
  w.Service<KitRuntime>();  // the kit shows its toasts and dialog in this scene too
  auto* factory = w.CreateObject("GoodsFac")->AddComponent<Velmora::Orvel::Scripts::GoodsFac>();
  // Needed just for the call below; nothing later in Build reads it, and it goes away when Build
  // returns.
  Velmora::Orvel::GoodsItemConfigAsset config;
  const auto templates = BuildGoodsTemplates(w, catalogue, config, *factory);

  auto* camera = MakeCamera(w);
  MakeRoom(w);
  MakeDesk(w, catalogue, templates);
  MakeCrates(w);
  MakeClown(w);
  const Timelines timelines = MakeTimelines(w, camera);
  MakeUi(w, timelines);
  w.CreateObject("ReloadKey")->AddComponent<ReloadKey>();
}
