#pragma once
// What the 3D scene holds to draw this frame, gathered once and shared by every camera:
// meshes (particles included, as small boxes), lines and 3D labels, each with its layer,
// and the cameras that draw them.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/render/MeshShape.h"

namespace engine {

class Camera;
class MeshRenderer;
class World;
struct ModelData;

struct SceneSnapshot {
  struct MeshItem {
    MeshShape shape;
    int layer;
    Mat4 model;
    Color color;
    // A mesh from a file drawn instead of `shape`; null for the built-in shapes.
    const ModelData* modelData = nullptr;
    bool castShadows = true;
  };
  struct LineItem {
    int layer;
    std::vector<Vec3> points;
    Color color;
    float width;
  };
  struct LabelItem {
    int layer;
    Vec3 position;
    std::string text;
    Color color;
    float size;
    float outlineWidth;
    Color outlineColor;
    bool dropShadow;
  };
  struct Light {
    Vec3 towardLight = glm::normalize(Vec3{-0.45f, 1.0f, -0.35f});
    Color color = Color{0.65f, 0.65f, 0.65f, 1.0f};
    Color ambient = Color{0.47f, 0.48f, 0.5f, 1.0f};
    Color groundAmbient = Color{0.32f, 0.31f, 0.3f, 1.0f};
    bool shadows = true;
    float shadowStrength = 0.75f;
    float shadowDistance = 40.0f;
  };

  std::vector<MeshItem> meshes;
  std::vector<LineItem> lines;
  std::vector<LabelItem> labels;
  Light light;
  // Active, enabled cameras in drawing order (as Camera::AllInDrawOrder), valid for this frame.
  std::vector<Camera*> cameras;

  // The world's drawables (its DrawableRegistry): enabled on active objects, templates
  // and inactive objects left out.
  void Gather(World& world);
  void Clear();

 private:
  void AddMesh(const MeshRenderer& mesh, int layer);
  // Models met so far by path; the library keeps them, this saves its lock every frame.
  std::unordered_map<std::string, std::shared_ptr<const ModelData>> models_;
};

}  // namespace engine
