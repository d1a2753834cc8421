#pragma once
// How many model files the scene draws from: the distinct, loadable `MeshRenderer::model`
// paths of the scene's objects and of the goods templates (the summary's render.meshes).
namespace engine {
class World;
}

int SceneModelFiles(engine::World& world);
