#include "game/scene/StoreSurroundings.h"

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "game/scene/SceneShapes.h"
#include "game/scene/StoreLayout.h"

using engine::Color;
using engine::MeshShape;
using engine::Vec3;

namespace store {

void BuildSurroundings(engine::World& w) {
  auto* outside = w.CreateObject("Surroundings");
  // Below the store's floor and pavement, so that they draw over it where they meet.
  constexpr float kGround = -0.04f, kPaved = -0.03f, kPaint = -0.025f;
  const float midZ = (kFrontZ + kBackZ) / 2;
  const float width = 2 * kHalfWidth, depth = kBackZ - kFrontZ;
  AddMesh(*outside, MeshShape::Plane, Color::FromBytes(120, 156, 92), {0, kGround, midZ}, {260, 1, 260});
  // A paved ring around the walls, wide enough to fill the view past any of them.
  constexpr float kRing = 16;
  AddMesh(*outside, MeshShape::Plane, Color::FromBytes(168, 166, 160), {0, kPaved, midZ},
          {width + 2 * kRing, 1, depth + 2 * kRing});
  // The road in front of the entrance, with its centre line.
  const float roadZ = kFrontZ - 15;  // past the pavement in front of the entrance
  AddMesh(*outside, MeshShape::Plane, Color::FromBytes(72, 74, 80), {0, kPaint - 0.002f, roadZ}, {260, 1, 8});
  for (int i = -12; i <= 12; ++i)
    AddMesh(*outside, MeshShape::Plane, Color::FromBytes(236, 232, 214),
            {6.0f * static_cast<float>(i), kPaint, roadZ}, {2.5f, 1, 0.25f});
  // Parking bays along the side walls.
  for (float side : {-1.0f, 1.0f})
    for (int i = 0; i < 8; ++i)
      AddMesh(*outside, MeshShape::Plane, Color::FromBytes(240, 240, 236),
              {side * (kHalfWidth + 6), kPaint, kFrontZ + 4 + 4.5f * static_cast<float>(i)}, {6, 1, 0.18f});
  for (auto* mesh : outside->GetComponentsInChildren<engine::MeshRenderer>()) mesh->castShadows = false;
}

}  // namespace store
