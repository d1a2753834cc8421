#pragma once
// Small helpers for building scenery out of the renderer's simple shapes.
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/render/MeshShape.h"

namespace engine {
class SceneObject;
class World;
class MeshRenderer;
}  // namespace engine

namespace store {

// One more mesh on `object`, centred at `offset` in its local space.
engine::MeshRenderer* AddMesh(engine::SceneObject& object, engine::MeshShape shape, engine::Color color,
                              const engine::Vec3& offset, const engine::Vec3& size);
// Draws the packaged model "models/<name>.glb" in the place of `mesh`'s shape, fitted to
// its size, when that file is there (an artist's file of the name replaces ours); the
// colour turns white, since the model brings its own. Without the file the shape stays.
engine::MeshRenderer* UseModel(engine::MeshRenderer* mesh, const std::string& name);
bool HasModel(const std::string& name);
// A mesh drawing the model `name` in the box of `size` centred at `offset`.
engine::MeshRenderer* AddModel(engine::SceneObject& object, const std::string& name, const engine::Vec3& offset,
                               const engine::Vec3& size);
// A box at a local position; with `solid` it also gets a static collider of its size.
engine::SceneObject* Block(engine::World& world, std::string name, engine::SceneObject* parent, engine::Color color,
                           const engine::Vec3& position, const engine::Vec3& size, bool solid);
// A part of a model: an empty object at a local position (and rotation, in degrees).
engine::SceneObject* Part(engine::World& world, std::string name, engine::SceneObject* parent,
                          const engine::Vec3& position, const engine::Vec3& euler = {0, 0, 0});

}  // namespace store
