#pragma once
// Draws one simple mesh on its object, lit by the scene's directional light.
#include <string>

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
  // A glTF file under the assets ("models/ToyRabbit.glb") drawn instead of `shape`, in its
  // own coordinates scaled by `size` and moved by `offset`; empty draws the built-in shape.
  std::string model;
  // Off for what must not darken the scene (UI-anchored 3D, particles). Planes never cast:
  // they are floors and markings on them.
  bool castShadows = true;

  // Registered with the world's DrawableRegistry while enabled on an active object.
  void OnEnable() final;
  void OnDisable() final;

  void SetMesh(const Mesh& mesh);
  void SetMaterial(const Material& material);
  // The mesh's placement in the world: object transform, then offset and size.
  Mat4 MeshToWorld() const;
};

}  // namespace engine
