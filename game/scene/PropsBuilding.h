#pragma once
// Pieces that both the store and the props scene build: a checkout desk with its
// anchors, a delivery truck model and simple solid objects.
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Color.h"
#include "engine/render/MeshShape.h"
#include "game/loading/DeskUI.h"

class PropsBuilding {
 public:
  // A mesh on a new object (under `parent`, or a root), placed by local position.
  static engine::SceneObject* Solid(engine::World& w, const char* name, engine::SceneObject* parent,
                                    engine::MeshShape shape, engine::Color color, engine::Vec3 position,
                                    engine::Vec3 size);
  // A static box the size of its mesh, for things that stand in the way.
  static engine::SceneObject* Wall(engine::World& w, const char* name, engine::Vec3 position, engine::Vec3 size,
                                   engine::Color color);
  // A counter with `anchors` anchor points along its top; the desk is on the root.
  static Velmora::Orvel::Scripts::DeskUI* CheckoutDesk(engine::World& w, engine::Vec3 position, float yawDegrees,
                                                       int anchors);
  // A small truck, its cargo bed facing -z of its own frame.
  static engine::SceneObject* DeliveryTruck(engine::World& w, const char* name, engine::Vec3 position,
                                            float yawDegrees);
};
