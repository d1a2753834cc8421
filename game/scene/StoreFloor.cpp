/*
 * Builds the static hall out of coloured boxes and planes, mostly sized from the StoreLayout
 * constants. BuildStoreFloor runs five helpers that share no state, each adding its own objects to
 * the World. The checkouts and the cart corral use fixed coordinates, so a change of layout does
 * not move them. StoreProps later finds the "Entrance" object by name and places its props from
 * there.
 */
#include "game/scene/StoreFloor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel3D.h"
#include "game/scene/SceneShapes.h"
#include "game/scene/StoreLayout.h"

using engine::Color;
using engine::MeshShape;
using engine::SceneObject;
using engine::Vec3;
using engine::World;

namespace store {
namespace {

const Color kWall = Color::FromBytes(238, 232, 218);
const Color kBand = Color::FromBytes(200, 40, 45);  // the store's red
const Color kTileA = Color::FromBytes(226, 224, 218);
const Color kTileB = Color::FromBytes(206, 204, 198);

void Floor(World& w) {
  auto* floor = w.CreateObject("Floor");
  const float width = 2 * kHalfWidth, depth = kBackZ - kFrontZ;
  floor->transform().SetPosition({0, 0, (kFrontZ + kBackZ) / 2});
  auto* collider = floor->AddComponent<engine::BoxCollider>();
  collider->size = {width, 0.5f, depth};
  // Half the thickness down, so the slab's top face lies at y = 0.
  collider->center = {0, -0.25f, 0};
  // Large tiles in two shades: the lighter ones on a floor of the darker.
  AddMesh(*floor, MeshShape::Plane, kTileB, {0, -0.002f, 0}, {width, 1, depth});
  constexpr float kTile = 4.0f;
  // Rounding up covers the far edge when the tiles do not divide the hall evenly: 42 / 4 gives 11
  // rows, and std::min cuts the last to a depth of 2.
  const int across = static_cast<int>(std::ceil(width / kTile)), along = static_cast<int>(std::ceil(depth / kTile));
  for (int i = 0; i < across; ++i)
    for (int j = 0; j < along; ++j) {
      const float x0 = -width / 2 + kTile * static_cast<float>(i), x1 = std::min(x0 + kTile, width / 2);
      const float z0 = -depth / 2 + kTile * static_cast<float>(j), z1 = std::min(z0 + kTile, depth / 2);
      // Only every other square gets a mesh, as the darker plane shows between them; it lies 0.002
      // lower so that the two do not flicker.
      if ((i + j) % 2)
        AddMesh(*floor, MeshShape::Plane, kTileA, {(x0 + x1) / 2, 0, (z0 + z1) / 2}, {x1 - x0, 1, z1 - z0});
    }
  // Pavement and a mat at the door.
  AddMesh(*floor, MeshShape::Plane, Color::FromBytes(150, 150, 155), {0, -0.01f, -depth / 2 - 5}, {width + 10, 1, 10});
  AddMesh(*floor, MeshShape::Plane, Color::FromBytes(60, 60, 70), {0, 0.01f, -depth / 2 + 1.2f},
          {2 * kEntranceHalfWidth, 1, 2});
}

// `centre` is the middle of the wall, so one standing on the floor needs y at half its height. The
// band is offset from there: a height of 3.6 puts it at 1.5, which is 3.3 above the floor.
void Wall(World& w, const char* name, const char* model, const Vec3& centre, const Vec3& size) {
  auto* wall = Block(w, name, nullptr, kWall, centre, size, true);
  UseModel(wall->GetComponent<engine::MeshRenderer>(), model);
  // A red band along the top, a little proud of the wall so it shows on both faces.
  AddMesh(*wall, MeshShape::Box, kBand, {0, size.y / 2 - 0.3f, 0}, {size.x + 0.02f, 0.4f, size.z + 0.02f});
}

void Walls(World& w) {
  const float h = kWallHeight, t = kWallThickness, y = h / 2;
  const float depth = kBackZ - kFrontZ, midZ = (kFrontZ + kBackZ) / 2;
  // Walls stand outside the shop floor with their inner faces on its edge: this one is centred at
  // z = 22.2 and 0.4 thick. Its extra thickness at each end closes the corners with the side
  // walls.
  Wall(w, "WallBack", "StoreWall_Back", {0, y, kBackZ + t / 2}, {2 * kHalfWidth + 2 * t, h, t});
  Wall(w, "WallLeft", "StoreWall_Side", {-kHalfWidth - t / 2, y, midZ}, {t, h, depth});
  Wall(w, "WallRight", "StoreWall_Side", {kHalfWidth + t / 2, y, midZ}, {t, h, depth});
  const float side = kHalfWidth - kEntranceHalfWidth;
  // Centred 13 from the middle and 18.4 long, each front piece runs from 3.8 to 22.2 along x.
  Wall(w, "WallFrontLeft", "StoreWall_Front", {-kEntranceHalfWidth - side / 2, y, kFrontZ - t / 2}, {side + t, h, t});
  Wall(w, "WallFrontRight", "StoreWall_Front", {kEntranceHalfWidth + side / 2, y, kFrontZ - t / 2}, {side + t, h, t});
}

void Entrance(World& w) {
  auto* gate = w.CreateObject("Entrance");
  // The middle of the front wall's thickness, z = -20.2. The exit, the checkout desk and the
  // truck's stops are measured from this point and move with it.
  gate->transform().SetPosition({0, 0, kFrontZ - kWallThickness / 2});
  const float e = kEntranceHalfWidth;
  const Color frame = Color::FromBytes(90, 95, 105);
  UseModel(AddMesh(*gate, MeshShape::Box, frame, {-e, kWallHeight / 2, 0}, {0.3f, kWallHeight, 0.5f}), "EntrancePost");
  UseModel(AddMesh(*gate, MeshShape::Box, frame, {e, kWallHeight / 2, 0}, {0.3f, kWallHeight, 0.5f}), "EntrancePost");
  AddMesh(*gate, MeshShape::Box, kBand, {0, kWallHeight + 0.5f, 0}, {2 * e + 1.5f, 1.2f, 0.5f});
  // The sliding doors, open, glass tinted blue.
  const Color glass{0.55f, 0.75f, 0.9f, 0.45f};
  // The open doors stand beside the gap, the left one from x = -6.3 to -4.1, and just inside the
  // wall, whose inner face is at local z 0.2.
  UseModel(AddMesh(*gate, MeshShape::Box, glass, {-e - 1.2f, 1.3f, 0.35f}, {2.2f, 2.6f, 0.08f}), "EntranceDoor");
  UseModel(AddMesh(*gate, MeshShape::Box, glass, {e + 1.2f, 1.3f, 0.35f}, {2.2f, 2.6f, 0.08f}), "EntranceDoor");
  auto* sign = w.CreateObject("StoreSign", gate);
  sign->transform().SetLocalPosition({0, kWallHeight + 1.6f, -0.4f});
  auto* text = sign->AddComponent<engine::TextLabel3D>();
  text->text = "欢乐超市";
  text->size = 1.1f;
  text->color = Color::FromBytes(255, 240, 120);
}

// Counters with a belt, a till and a lane light, left of the entrance and clear of the
// checkout desk that stands beside the way out.
void Checkouts(World& w) {
  for (int i = 0; i < 3; ++i) {
    // Lanes at x = -20, -16.5 and -13, with 2.5 to walk through between counters.
    const float x = -20.0f + 3.5f * static_cast<float>(i);
    auto* counter = Block(w, "Checkout", nullptr, Color::FromBytes(70, 90, 120), {x, 0.45f, -14.5f}, {1.0f, 0.9f, 3.2f},
                          true);
    UseModel(counter->GetComponent<engine::MeshRenderer>(), "CheckoutCounter");
    // Offsets start at the counter's middle, 0.45 up, so 0.46 lays the belt on the 0.9 high top.
    UseModel(AddMesh(*counter, MeshShape::Box, Color::FromBytes(40, 40, 45), {0, 0.46f, 0.2f}, {0.8f, 0.04f, 2.6f}),
             "CheckoutBelt");
    UseModel(AddMesh(*counter, MeshShape::Box, Color::FromBytes(230, 230, 235), {0.1f, 0.65f, -1.2f}, {0.5f, 0.4f, 0.4f}),
             "CheckoutTill");
    AddMesh(*counter, MeshShape::Cylinder, Color::FromBytes(180, 180, 190), {0.45f, 1.3f, -1.45f}, {0.08f, 1.8f, 0.08f});
    AddMesh(*counter, MeshShape::Box, kBand, {0.45f, 2.3f, -1.45f}, {0.35f, 0.35f, 0.35f});
  }
}

// Baskets and a row of parked carts, right of the entrance.
void CartCorral(World& w) {
  auto* corral = w.CreateObject("CartCorral");
  corral->transform().SetPosition({13.0f, 0, -17.5f});
  const Color metal = Color::FromBytes(175, 180, 190);
  for (int i = 0; i < 5; ++i) {
    // Carts 0.9 wide stand only 0.5 apart, so they overlap as if pushed into one another.
    const float x = static_cast<float>(i) * 0.5f;
    AddMesh(*corral, MeshShape::Box, Color{0.7f, 0.72f, 0.78f, 0.55f}, {x, 0.75f, 0}, {0.9f, 0.55f, 1.4f});
    AddMesh(*corral, MeshShape::Box, metal, {x, 0.35f, 0}, {0.85f, 0.05f, 1.3f});
  }
  for (int i = 0; i < 4; ++i)
    AddMesh(*corral, MeshShape::Box, kBand, {-3.0f, 0.15f + 0.28f * static_cast<float>(i), 0}, {0.9f, 0.25f, 0.6f});
  // One box for baskets and carts, which also closes the gap between them.
  auto* collider = corral->AddComponent<engine::BoxCollider>();
  collider->size = {6.0f, 1.2f, 1.6f};
  collider->center = {0.0f, 0.6f, 0};
}

}  // namespace

void BuildStoreFloor(World& world) {
  Floor(world);
  Walls(world);
  Entrance(world);
  Checkouts(world);
  CartCorral(world);
}

}  // namespace store
