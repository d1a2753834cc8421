#pragma once
// Static helpers the components share: random numbers, screen and view geometry, point
// interpolation, a point-in-polygon test, children of an object, visibility, a step
// towards a target, and loading resources.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/JsonTokenReader.h"

namespace engine {
class Image;
class MeshRenderer;
class SceneObject;
class Transform;
}  // namespace engine

class Utils {
 public:
  Utils() = default;

  // The engine's shared generator. Integer forms exclude max, float forms include it.
  static int GetRandom(int max);
  static float GetRandom(float max);
  static int GetRandom(int min, int max);
  static float GetRandom(float min, float max);

  // A screen position in pixels (z ignored) to the world point `z` units in front of
  // the main camera. Without a main camera this is an error (std::logic_error).
  static engine::Vec3 PointVec2ToVec3(const engine::Vec3& vec2, float z);

  // True only strictly inside the view: a point on the border is outside.
  static bool CheckInView(float x, float y, float width, float height);
  // A point inside the view as it is; one outside moved onto the border where the line
  // from the view centre to it leaves the view.
  static engine::Vec2 CalculateIntersectionBetter(float x, float y, float width, float height);

  // `percent` is a fraction (0.5 the middle), not clamped; equal ends give start.
  static engine::Vec3 GetBetweenPointInPercentage(const engine::Vec3& start, const engine::Vec3& end, float percent);
  // `distance` world units from start towards end, not clamped; equal ends give start.
  static engine::Vec3 GetBetweenPointInLength(const engine::Vec3& start, const engine::Vec3& end, float distance);
  // Even-odd crossing test; the polygon closes itself, in either winding. An empty
  // polygon contains nothing.
  static bool IsPointInPolygon(const engine::Vec2& point, const std::vector<engine::Vec2>& polygon);

  // Direct children only, by index. Destruction is the deferred one.
  static void DestroyAllChildren(engine::Transform& tr, int ReserveNum = 0);
  static void HideAllChildren(engine::Transform& tr);
  static std::vector<engine::Transform*> GetAllChildren(engine::Transform& tr);

  // Flips the object's own active flag, or sets it.
  static void HideOrShow(engine::SceneObject& gameObject);
  static void HideOrShow(engine::Transform& gameObject);
  static void HideOrShow(engine::Transform& gameObject, bool Flag);

  // One step, meant for once a frame: -1 when already within about 0.707 units (nothing
  // changes), otherwise moves at most Speed units (never past End), turns at most
  // frame time x 10 degrees towards End's rotation, and gives 0.
  static int MoveToTarget(engine::Transform& Start, engine::Transform& End, float Speed);

  // A token reader over the file; the caller owns and closes it. A file that cannot be
  // opened shows as the reader's first token, an error naming the file.
  static engine::JsonTokenReader ReadJsonData(const std::string& jsonPath);

  // Packaged resources. On failure one error is logged and the target keeps what it had.
  static void LoadImage(engine::Image& img, const std::string& imgPath);
  static void LoadMesh(engine::MeshRenderer& skinnedMeshRenderer, const std::string& meshPath);
  static void LoadMaterial(engine::MeshRenderer& skinnedMeshRenderer, const std::string& materialPath);
};
