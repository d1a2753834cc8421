#pragma once
// Static helpers the components share: random numbers, screen and view geometry, point
// interpolation, a point-in-polygon test, children of an object, visibility, a step
// towards a target, and loading resources.
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

class Utils {
 public:
  Utils() = default;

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
};
