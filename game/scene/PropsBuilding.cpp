/*
 * Creates simple scene pieces from basic meshes for other builders to place. Solid makes a mesh
 * alone and the rest build on it: Wall adds a collider of the same size, CheckoutDesk gathers
 * counter, sign and anchors under a root that carries the desk script, and DeliveryTruck makes a
 * model without colliders.
 */
#include "game/scene/PropsBuilding.h"

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel3D.h"

using engine::Color;
using engine::MeshShape;
using engine::SceneObject;
using engine::Vec3;

SceneObject* PropsBuilding::Solid(engine::World& w, const char* name, SceneObject* parent, MeshShape shape, Color color,
                                  Vec3 position, Vec3 size) {
  auto* o = w.CreateObject(name, parent);
  o->transform().SetLocalPosition(position);
  o->AddComponent<engine::MeshRenderer>(shape, color)->size = size;
  return o;
}

SceneObject* PropsBuilding::Wall(engine::World& w, const char* name, Vec3 position, Vec3 size, Color color) {
  auto* o = Solid(w, name, nullptr, MeshShape::Box, color, position, size);
  o->AddComponent<engine::BoxCollider>()->size = size;
  return o;
}

Velmora::Orvel::Scripts::DeskUI* PropsBuilding::CheckoutDesk(engine::World& w, Vec3 position, float yawDegrees,
                                                             int anchors) {
  constexpr float kTop = 0.95f;
  // Anchors stand 1.3 apart with 0.95 left at both ends: 2 anchors give 1.3 * 2 + 0.6 = 3.2.
  const float length = 1.3f * static_cast<float>(anchors) + 0.6f;
  auto* desk = w.CreateObject("CheckoutDesk");
  desk->transform().SetPosition(position);
  desk->transform().SetEulerAngles({0, yawDegrees, 0});
  auto* counter = Solid(w, "Counter", desk, MeshShape::Box, Color::FromBytes(92, 120, 150), {0, kTop / 2, 0},
                        {length, kTop, 1.2f});
  counter->AddComponent<engine::BoxCollider>()->size = {length, kTop, 1.2f};
  Solid(w, "Top", desk, MeshShape::Box, Color::FromBytes(230, 232, 236), {0, kTop + 0.02f, 0}, {length, 0.04f, 1.25f});
  auto* sign = w.CreateObject("Sign", desk);
  sign->transform().SetLocalPosition({0, kTop * 0.5f, -0.75f});  // on the customer's side
  auto* text = sign->AddComponent<engine::TextLabel3D>();
  text->text = "收银台";
  text->size = 0.5f;
  text->color = Color::FromBytes(255, 255, 255);
  auto* script = desk->AddComponent<Velmora::Orvel::Scripts::DeskUI>();
  for (int i = 0; i < anchors; ++i) {
    // Centres the row on the desk: 2 anchors give x = -0.65 and 0.65, 3 give -1.3, 0 and 1.3. The
    // half is taken in float, since integer division would shift the row for even counts.
    const float x = (static_cast<float>(i) - (static_cast<float>(anchors) - 1) / 2) * 1.3f;
    auto* anchor = w.CreateObject("GoodsRoot" + std::to_string(i), desk);
    // 0.95 + 0.04 is the upper face of the top slab, so goods placed at an anchor stand on it.
    anchor->transform().SetLocalPosition({x, kTop + 0.04f, 0});
    Solid(w, "Pad", anchor, MeshShape::Plane, Color::FromBytes(250, 200, 70), {0, 0.005f, 0}, {0.7f, 1, 0.7f});
    script->goodsRoot.emplace_back(anchor);
  }
  return script;
}

SceneObject* PropsBuilding::DeliveryTruck(engine::World& w, const char* name, Vec3 position, float yawDegrees) {
  auto* truck = w.CreateObject(name);
  truck->transform().SetPosition(position);
  truck->transform().SetEulerAngles({0, yawDegrees, 0});
  Solid(w, "Box", truck, MeshShape::Box, Color::FromBytes(235, 235, 230), {0, 1.5f, -0.6f}, {2.2f, 2.0f, 3.4f});
  Solid(w, "Cab", truck, MeshShape::Box, Color::FromBytes(60, 150, 90), {0, 1.2f, 1.75f}, {2.2f, 1.6f, 1.3f});
  Solid(w, "Window", truck, MeshShape::Box, Color::FromBytes(40, 60, 80), {0, 1.55f, 2.41f}, {1.8f, 0.6f, 0.05f});
  // Wheel centres are 0.4 up, half of the 0.8 diameter, so the wheels touch the ground at the
  // root's height.
  const Vec3 wheels[] = {{-1.1f, 0.4f, 1.6f}, {1.1f, 0.4f, 1.6f}, {-1.1f, 0.4f, -1.5f}, {1.1f, 0.4f, -1.5f}};
  for (const auto& p : wheels)
    Solid(w, "Wheel", truck, MeshShape::Cylinder, Color::FromBytes(30, 30, 30), p, {0.8f, 0.35f, 0.8f})
        ->transform()
        .SetLocalEulerAngles({0, 0, 90});
  return truck;
}
