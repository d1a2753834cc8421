#pragma once
// Draws one simple mesh on its object, lit by the scene's directional light.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/render/MeshShape.h"

namespace engine {

struct Mesh;
struct Material;

class MeshRenderer : public Component {
  ENGINE_COMPONENT(MeshRenderer)

 public:
  MeshRenderer() = default;
  explicit MeshRenderer(MeshShape shape, Color color = Color::White()) : shape(shape), color(color) {}

  MeshShape shape = MeshShape::Box;
  Color color = Color::White();
  // Placement of the mesh inside its object, before the object's own transform.
  Vec3 offset{0, 0, 0};
  Vec3 size{1, 1, 1};

  // Registered with the world's DrawableRegistry while enabled on an active object.
  void OnEnable() final;
  void OnDisable() final;

  void SetMesh(const Mesh& mesh);
  void SetMaterial(const Material& material);
  // The mesh's placement in the world: object transform, then offset and size.
  Mat4 MeshToWorld() const;
};

}  // namespace engine
