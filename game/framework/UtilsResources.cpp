// The resource side of Utils: the random generator, the camera, JSON files and the
// packaged sprites, meshes and materials.
#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/platform/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/framework/Utils.h"

// The argument types choose the range rule: GetRandom(3) gives 0, 1 or 2, while GetRandom(3.0f)
// can reach 3. Mixing an int and a float in the two-argument form is ambiguous and does not
// compile.
int Utils::GetRandom(int max) { return engine::Random::Range(0, max); }
float Utils::GetRandom(float max) { return engine::Random::Range(0.0f, max); }
int Utils::GetRandom(int min, int max) { return engine::Random::Range(min, max); }
float Utils::GetRandom(float min, float max) { return engine::Random::Range(min, max); }

engine::Vec3 Utils::PointVec2ToVec3(const engine::Vec3& vec2, float z) {
  engine::World& world = engine::World::Current();
  engine::Camera* camera = engine::Camera::Main(world);
  if (!camera) throw std::logic_error("PointVec2ToVec3: the scene has no main camera");
  const float w = static_cast<float>(world.screen().width());
  const float h = static_cast<float>(world.screen().height());
  // Pixels become fractions of the screen: on a 1080 x 1920 screen (540, 480) turns into (0.5,
  // 0.25). z is passed on undivided, as a distance.
  return camera->ViewportToWorldPoint({vec2.x / w, vec2.y / h, z});
}

engine::JsonTokenReader Utils::ReadJsonData(const std::string& jsonPath) { return engine::JsonTokenReader(jsonPath); }

namespace {
// The packaged file's bytes, or why there are none. Resources refuses unsafe paths.
bool ReadResource(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error) {
  // The path is checked before anything is read. Either failure fills only `error` and leaves
  // `bytes` as it was; both messages carry the path.
  if (!engine::Resources::IsSafeRelativePath(path)) {
    error = fmt::format("refused resource path \"{}\"", path);
    return false;
  }
  auto read = engine::Resources::ReadBytes(path);
  if (!read) {
    error = fmt::format("resource \"{}\" not found", path);
    return false;
  }
  bytes = std::move(*read);
  return true;
}
}  // namespace

void Utils::LoadImage(engine::Image& img, const std::string& imgPath) {
  std::vector<std::uint8_t> bytes;
  std::string error;
  if (ReadResource(imgPath, bytes, error)) {
    // Decoding serves as a check here: the decoded sprite is dropped and the image is given the
    // path, so a file that does not decode never replaces the current sprite name.
    auto sprite = engine::Sprite::Decode(imgPath, bytes);
    if (sprite) {
      img.sprite = imgPath;
      return;
    }
    error = sprite.error();
  }
  // Reached by a failed read as well as a failed decode; `error` holds the reason of whichever
  // happened.
  engine::Log::Error("加载图片失败:" + imgPath + " / " + error);
}

void Utils::LoadMesh(engine::MeshRenderer& skinnedMeshRenderer, const std::string& meshPath) {
  std::vector<std::uint8_t> bytes;
  std::string error;
  if (ReadResource(meshPath, bytes, error)) {
    // The parser gets the bytes as text. The renderer is touched only after a successful parse, so
    // a bad file leaves the old mesh in place.
    auto mesh = engine::Mesh::Parse(std::string(bytes.begin(), bytes.end()));
    if (mesh) {
      skinnedMeshRenderer.SetMesh(mesh.value());
      return;
    }
    // The path is added here because the log line below does not print it; the messages from
    // ReadResource already contain it.
    error = fmt::format("{}: {}", meshPath, mesh.error());
  }
  engine::Log::Error("加载Mesh失败" + error);
}

// Follows the same steps as LoadMesh: read, parse, then set, with one log line for a failure at
// either of the first two.
void Utils::LoadMaterial(engine::MeshRenderer& skinnedMeshRenderer, const std::string& materialPath) {
  std::vector<std::uint8_t> bytes;
  std::string error;
  if (ReadResource(materialPath, bytes, error)) {
    auto material = engine::Material::Parse(std::string(bytes.begin(), bytes.end()));
    if (material) {
      skinnedMeshRenderer.SetMaterial(material.value());
      return;
    }
    error = fmt::format("{}: {}", materialPath, material.error());
  }
  engine::Log::Error("加载Material失败" + error);
}
