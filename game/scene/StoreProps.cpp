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

// Everything is placed from the store's entrance, on its -z side towards the camera: the
// object "Entrance" where the store has one, else the front edge of the plain floor.
const Vec3 kFloorFront{0, 0, -15.2f};
const Vec3 kExitSize{7, 2.5f, 1.6f};

struct Spots {
  Vec3 exit;         // just inside the entrance
  Vec3 checkout;     // beside the way out
  Vec3 streetFrom;   // where the delivery truck comes from
  Vec3 streetStop;   // and where it waits, in front of the store
};

Spots SpotsFrom(const Vec3& entrance) {
  return {entrance + Vec3{0, 0, 1.2f}, entrance + Vec3{-9, 0, 3.5f}, entrance + Vec3{-40, 0, -6.8f},
          entrance + Vec3{-6, 0, -6.8f}};
}

void PlaceSettlementArea(engine::World& w, const Spots& at) {
  auto* area = w.CreateObject("SettlementArea");
  area->transform().SetPosition(at.exit);
  auto* volume = area->AddComponent<engine::BoxCollider>();
  volume->isTrigger = true;
  volume->size = kExitSize;
  volume->center = {0, kExitSize.y / 2, 0};
  area->AddComponent<SettlementArea>();
  PropsBuilding::Solid(w, "ExitMat", area, MeshShape::Plane, Color::FromBytes(90, 170, 110), {0, 0.01f, 0},
                       {kExitSize.x, 1, kExitSize.z});
  auto* sign = w.CreateObject("ExitSign", area);
  sign->transform().SetLocalPosition({0, 0.4f, 0});  // on the mat, clear of any sign over the door
  auto* text = sign->AddComponent<engine::TextLabel3D>();
  text->text = "出口";
  text->size = 0.6f;
}

// The truck drives up the street, waits at the store and drives on; the camera rises
// over the store and comes back to where it was.
void PlaceTimelines(engine::World& w, const Spots& at) {
  auto* truck = PropsBuilding::DeliveryTruck(w, "DeliveryTruck", at.streetFrom, 90);
  auto* truckTrack = truck->AddComponent<engine::TimelinePlayer>();
  truckTrack->worldSpace = true;
  truckTrack->track.AddPosition(0, at.streetFrom).AddPosition(4, at.streetStop).AddPosition(6, at.streetStop)
      .AddPosition(10, at.streetStop + Vec3{40, 0, 0});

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
  const auto* entrance = w.Find("Entrance");
  const Spots at = SpotsFrom(entrance ? entrance->transform().position() : kFloorFront);
  // Nothing in a game hands the desk goods: it waits at the checkout.
  PropsBuilding::CheckoutDesk(w, at.checkout, 90, 2);
  PlaceSettlementArea(w, at);
  PlaceTimelines(w, at);
}
