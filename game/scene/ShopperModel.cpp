#include "game/scene/ShopperModel.h"

#include "engine/core/World.h"
#include "game/scene/SceneShapes.h"

using engine::Color;
using engine::MeshShape;
using engine::SceneObject;
using engine::Vec3;
using engine::World;

namespace store {
namespace {

// The boxes the part models fill, in each part's frame (tools/models/kit/dims.py).
struct PartBox {
  const char* part;
  Vec3 centre, size;
};
constexpr PartBox kTorso{"Torso", {0, 0.295f, 0}, {0.52f, 0.69f, 0.3f}};
constexpr PartBox kHead{"Head", {0, 0.025f, 0}, {0.4f, 0.44f, 0.42f}};
constexpr PartBox kUpperArm{"UpperArm", {0, -0.17f, 0}, {0.13f, 0.34f, 0.13f}};
constexpr PartBox kForearm{"Forearm", {0, -0.16f, 0}, {0.1f, 0.32f, 0.1f}};
constexpr PartBox kHand{"Hand", {0, 0, 0}, {0.12f, 0.12f, 0.12f}};
constexpr PartBox kLeg{"Leg", {0, -0.42f, 0}, {0.19f, 0.84f, 0.19f}};
constexpr PartBox kShoe{"Shoe", {0, -0.86f, 0.05f}, {0.18f, 0.08f, 0.3f}};
const Vec3 kCartCentre{0, 0.56f, -0.1f};
const Vec3 kCartSize{1.34f, 1.12f, 2.3f};

// The outfit's model of a part; the hand is the same for everyone.
std::string PartModel(const PartBox& box, const ShopperLook& look) {
  if (std::string(box.part) == "Hand") return "Shopper_Hand";
  return std::string("Shopper_") + box.part + "_" + std::to_string(look.outfit);
}

// Puts the part's model on `o` when its file is there; false leaves the shapes to the caller.
bool PartFromModel(SceneObject& o, const PartBox& box, const ShopperLook& look) {
  const std::string name = PartModel(box, look);
  if (!HasModel(name)) return false;
  AddModel(o, name, box.centre, box.size);
  return true;
}

// An arm hanging from the shoulder: upper arm, forearm from the elbow, hand at the wrist.
void Arm(World& w, SceneObject* hips, const char* side, float x, const ShopperLook& look) {
  const std::string s = side;
  auto* arm = Part(w, s + "Arm", hips, {x, 0.6f, 0});
  if (!PartFromModel(*arm, kUpperArm, look))
    AddMesh(*arm, MeshShape::Capsule, look.shirt, {0, -0.17f, 0}, {0.13f, 0.17f, 0.13f});
  auto* forearm = Part(w, s + "Forearm", arm, {0, -0.34f, 0});
  if (!PartFromModel(*forearm, kForearm, look))
    AddMesh(*forearm, MeshShape::Capsule, look.skin, {0, -0.16f, 0}, {0.1f, 0.16f, 0.1f});
  auto* hand = Part(w, s + "Hand", forearm, {0, -0.32f, 0});
  if (!PartFromModel(*hand, kHand, look)) AddMesh(*hand, MeshShape::Sphere, look.skin, {0, 0, 0}, {0.12f, 0.12f, 0.12f});
}

void Leg(World& w, SceneObject* hips, const char* name, float x, const ShopperLook& look) {
  auto* leg = Part(w, name, hips, {x, 0, 0});
  if (!PartFromModel(*leg, kLeg, look))
    AddMesh(*leg, MeshShape::Capsule, look.trousers, {0, -0.42f, 0}, {0.19f, 0.42f, 0.19f});
  if (!PartFromModel(*leg, kShoe, look))
    AddMesh(*leg, MeshShape::Box, Color::FromBytes(40, 40, 45), {0, -0.86f, 0.05f}, {0.18f, 0.08f, 0.3f});
}

}  // namespace

void BuildPersonModel(World& w, SceneObject& shopper, const ShopperLook& look) {
  auto* hips = Part(w, "Hips", &shopper, {0, 0.9f, 0});
  if (!PartFromModel(*hips, kTorso, look)) {
    AddMesh(*hips, MeshShape::Box, look.shirt, {0, 0.33f, 0}, {0.52f, 0.62f, 0.3f});
    AddMesh(*hips, MeshShape::Box, look.trousers, {0, 0.02f, 0}, {0.5f, 0.14f, 0.3f});
  }
  auto* head = Part(w, "Head", hips, {0, 0.92f, 0});
  if (!PartFromModel(*head, kHead, look)) {
    AddMesh(*head, MeshShape::Sphere, look.skin, {0, 0, 0}, {0.36f, 0.38f, 0.36f});
    AddMesh(*head, MeshShape::Sphere, look.hair, {0, 0.08f, -0.03f}, {0.39f, 0.26f, 0.39f});
    for (const float side : {-1.0f, 1.0f})
      AddMesh(*head, MeshShape::Sphere, Color::FromBytes(30, 30, 35), {side * 0.07f, 0.02f, 0.16f},
              {0.05f, 0.06f, 0.04f});
  }
  Leg(w, hips, "LeftLeg", -0.13f, look);
  Leg(w, hips, "RightLeg", 0.13f, look);
  Arm(w, hips, "Left", -0.32f, look);
  Arm(w, hips, "Right", 0.32f, look);
}

ShopperParts BuildCartModel(World& w, SceneObject& shopper, const ShopperLook& look) {
  ShopperParts parts;
  // The cart model's origin is the middle of its basket, on the floor.
  auto* cart = Part(w, "手推车", &shopper, {0, 0, kBasketCentreZ});
  parts.cart = cart;
  const float zGripLocal = kHandleZ - kBasketCentreZ;
  const std::string model = "ShoppingCart_" + std::to_string(look.outfit);
  if (HasModel(model)) {
    // One model for basket, handle and casters; the handle and the hand goals stay parts.
    AddModel(*cart, model, kCartCentre, kCartSize);
    Part(w, "Handle", cart, {0, kHandleHeight, zGripLocal}, {0, 0, 90});
    parts.leftGrip = Part(w, "LeftHandRarget", cart, {-0.24f, kHandleHeight, zGripLocal});
    parts.rightGrip = Part(w, "RightHandRarget", cart, {0.24f, kHandleHeight, zGripLocal});
    return parts;
  }
  const Color metal = Color::FromBytes(185, 190, 200);
  const Color wire{0.72f, 0.76f, 0.82f, 0.5f};
  const float x0 = 0.62f, zBack = 0.65f - kBasketCentreZ, zFront = 2.55f - kBasketCentreZ, yBottom = 0.45f, yTop = 1.0f;
  const float len = zFront - zBack, midZ = (zBack + zFront) / 2, h = yTop - yBottom, midY = (yBottom + yTop) / 2;
  // Basket: a solid floor, see-through wire sides, a rim on top.
  AddMesh(*cart, MeshShape::Box, metal, {0, yBottom, midZ}, {2 * x0, 0.04f, len});
  for (const float side : {-1.0f, 1.0f}) {
    AddMesh(*cart, MeshShape::Box, wire, {side * x0, midY, midZ}, {0.03f, h, len});
    AddMesh(*cart, MeshShape::Box, metal, {side * x0, yTop, midZ}, {0.05f, 0.05f, len});
  }
  AddMesh(*cart, MeshShape::Box, wire, {0, midY, zFront}, {2 * x0, h, 0.03f});
  AddMesh(*cart, MeshShape::Box, wire, {0, midY, zBack}, {2 * x0, h, 0.03f});
  AddMesh(*cart, MeshShape::Box, look.cartAccent, {0, yTop, zFront}, {2 * x0 + 0.04f, 0.1f, 0.06f});
  AddMesh(*cart, MeshShape::Box, metal, {0, yTop, zBack}, {2 * x0, 0.05f, 0.05f});
  // Handle: two posts from the basket's back and the grip across them.
  for (const float side : {-1.0f, 1.0f})
    AddMesh(*cart, MeshShape::Box, metal, {side * 0.5f, 1.03f, zBack - 0.1f}, {0.04f, 0.08f, 0.22f});
  const float zGrip = kHandleZ - kBasketCentreZ;
  auto* grip = Part(w, "Handle", cart, {0, kHandleHeight, zGrip}, {0, 0, 90});
  AddMesh(*grip, MeshShape::Cylinder, look.cartAccent, {0, 0, 0}, {0.07f, 1.1f, 0.07f});
  parts.leftGrip = Part(w, "LeftHandRarget", cart, {-0.24f, kHandleHeight, zGrip});
  parts.rightGrip = Part(w, "RightHandRarget", cart, {0.24f, kHandleHeight, zGrip});
  // Chassis: a tray under the basket, legs, four wheels.
  AddMesh(*cart, MeshShape::Box, metal, {0, 0.2f, midZ}, {1.0f, 0.03f, len - 0.3f});
  for (const float side : {-1.0f, 1.0f})
    for (const float z : {zBack + 0.1f, zFront - 0.1f}) {
      AddMesh(*cart, MeshShape::Box, metal, {side * 0.5f, 0.3f, z}, {0.04f, 0.35f, 0.04f});
      auto* wheel = Part(w, "Wheel", cart, {side * 0.5f, 0.1f, z}, {0, 0, 90});
      AddMesh(*wheel, MeshShape::Cylinder, Color::FromBytes(30, 30, 35), {0, 0, 0}, {0.2f, 0.08f, 0.2f});
    }
  return parts;
}

}  // namespace store
