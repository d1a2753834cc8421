#include "game/scene/StoreProps.h"

#include "engine/anim/TimelinePlayer.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel3D.h"
#include "game/scene/PropsBuilding.h"
#include "game/shopping/SettlementArea.h"
#include "game/shopping/TimelineControl.h"

using engine::Color;
using engine::MeshShape;
using engine::Vec3;

namespace {

// The store's floor spans -15..15; its entrance side is -z, towards the camera.
const Vec3 kCheckout{-10, 0, -11.5f};
const Vec3 kExit{0, 0, -14};
const Vec3 kExitSize{6, 2.5f, 1.6f};
const Vec3 kStreetFrom{-40, 0, -22};
const Vec3 kStreetStop{-6, 0, -22};

void PlaceSettlementArea(engine::World& w) {
  auto* area = w.CreateObject("SettlementArea");
  area->transform().SetPosition(kExit);
  auto* volume = area->AddComponent<engine::BoxCollider>();
  volume->isTrigger = true;
  volume->size = kExitSize;
  volume->center = {0, kExitSize.y / 2, 0};
  area->AddComponent<SettlementArea>();
  PropsBuilding::Solid(w, "ExitMat", area, MeshShape::Plane, Color::FromBytes(90, 170, 110), {0, 0.01f, 0},
                       {kExitSize.x, 1, kExitSize.z});
  auto* sign = w.CreateObject("ExitSign", area);
  sign->transform().SetLocalPosition({0, 2.6f, 0});
  auto* text = sign->AddComponent<engine::TextLabel3D>();
  text->text = "出口";
  text->size = 0.6f;
}

// The truck drives up the street, waits at the store and drives on; the camera rises
// over the store and comes back to where it was.
void PlaceTimelines(engine::World& w) {
  auto* truck = PropsBuilding::DeliveryTruck(w, "DeliveryTruck", kStreetFrom, 90);
  auto* truckTrack = truck->AddComponent<engine::TimelinePlayer>();
  truckTrack->worldSpace = true;
  truckTrack->track.AddPosition(0, kStreetFrom).AddPosition(4, kStreetStop).AddPosition(6, kStreetStop)
      .AddPosition(10, kStreetStop + Vec3{40, 0, 0});

  auto* control = w.CreateObject("TimelineControl")->AddComponent<TimelineControl>();
  control->TruckPlayableTrack = truckTrack;
  auto* camera = w.FindWithTag("MainCamera");
  if (!camera) {
    engine::Log::Warning("store props: no main camera for the camera timeline");
    return;
  }
  const Vec3 home = camera->transform().position();
  const engine::Quat homeRotation = camera->transform().rotation();
  const Vec3 high{0, 34, -20};
  auto* cameraTrack = camera->AddComponent<engine::TimelinePlayer>();
  cameraTrack->worldSpace = true;
  cameraTrack->track.AddPosition(0, home).AddRotation(0, homeRotation)
      .AddPosition(3, high).AddRotation(3, engine::LookRotation(Vec3{0, 0, 2} - high))
      .AddPosition(6, home).AddRotation(6, homeRotation);
  control->CameraPlayableTrack = cameraTrack;
}

}  // namespace

void StoreProps::Place(engine::World& w) {
  // The settlement area sums the stack under this holder's "Player_0".
  if (auto* player = w.Find("Player"))
    if (auto* holder = player->FindChild("CartSaveGoods")) holder->SetTag("Cart");
  // Nothing in a game hands the desk goods: it waits at the checkout.
  PropsBuilding::CheckoutDesk(w, kCheckout, 90, 2);
  PlaceSettlementArea(w);
  PlaceTimelines(w);
}
