/*
 * Builds scenery from objects, meshes and packaged models. The mesh helpers all go through
 * AddMesh, which attaches a renderer to an existing object, while Block and Part create the object
 * first. A model is drawn by setting a path on a box mesh, so offset and size work alike for
 * shapes and models.
 */
#include "game/scene/SceneShapes.h"

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Resources.h"
#include "engine/render/MeshRenderer.h"

namespace store {

engine::MeshRenderer* AddMesh(engine::SceneObject& object, engine::MeshShape shape, engine::Color color,
                              const engine::Vec3& offset, const engine::Vec3& size) {
  auto* mesh = object.AddComponent<engine::MeshRenderer>(shape, color);
  mesh->offset = offset;
  mesh->size = size;
  return mesh;
}

namespace {
std::string ModelPath(const std::string& name) { return "models/" + name + ".glb"; }
}  // namespace

bool HasModel(const std::string& name) { return engine::Resources::Exists(ModelPath(name)); }

// Does not check that the file exists; call HasModel first where a fallback shape is wanted.
engine::MeshRenderer* AddModel(engine::SceneObject& object, const std::string& name, const engine::Vec3& offset,
                               const engine::Vec3& size) {
  auto* mesh = AddMesh(object, engine::MeshShape::Box, engine::Color::White(), offset, size);
  mesh->model = ModelPath(name);
  return mesh;
}

engine::MeshRenderer* UseModel(engine::MeshRenderer* mesh, const std::string& name) {
  // A null mesh or a missing file returns the argument unchanged, so the call can wrap AddMesh
  // directly.
  if (!mesh || !HasModel(name)) return mesh;
  mesh->model = ModelPath(name);
  mesh->color = engine::Color::White();
  return mesh;
}

engine::SceneObject* Block(engine::World& world, std::string name, engine::SceneObject* parent, engine::Color color,
                           const engine::Vec3& position, const engine::Vec3& size, bool solid) {
  auto* o = world.CreateObject(std::move(name), parent);
  o->transform().SetLocalPosition(position);
  AddMesh(*o, engine::MeshShape::Box, color, {0, 0, 0}, size);
  // Mesh and collider share one size, and the mesh has no offset, so the drawn box matches the
  // solid one.
  if (solid) o->AddComponent<engine::BoxCollider>()->size = size;
  return o;
}

engine::SceneObject* Part(engine::World& world, std::string name, engine::SceneObject* parent,
                          const engine::Vec3& position, const engine::Vec3& euler) {
  auto* o = world.CreateObject(std::move(name), parent);
  o->transform().SetLocalPosition(position);
  o->transform().SetLocalEulerAngles(euler);
  return o;
}

}  // namespace store
