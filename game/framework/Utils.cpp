/*
 * Keeps no state between calls: the geometry helpers compute from their arguments alone, while the
 * others go through a Transform to its scene object and change that object or its children.
 * CalculateIntersectionBetter asks CheckInView first, so its edge arithmetic runs only for points
 * on or outside the border. MoveToTarget also reads the world's clock, for the turn.
 */
#include "game/framework/Utils.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

bool Utils::CheckInView(float x, float y, float width, float height) {
  return x > 0 && x < width && y > 0 && y < height;
}

engine::Vec2 Utils::CalculateIntersectionBetter(float x, float y, float width, float height) {
  if (CheckInView(x, y, width, height)) return {x, y};
  const float hw = width * 0.5f;
  const float hh = height * 0.5f;
  const float dx = x - hw;
  const float dy = y - hh;
  const float r = height / width;
  // The slope k of the line from the centre is compared with r, the slope of the view's diagonal,
  // to find the edge it leaves by. In an 800 x 600 view the point (1200, 500) has dx 800 and dy
  // 200, so k is 0.25 against r 0.75: the right edge, at y = 300 + 400 * 200 / 800 = 400.
  const float k = dy / (dx == 0 ? 0.01f : dx);

  enum class Edge { Top, Bottom, Left, Right } edge;
  if (dx == 0 && y <= hh) {
    // Straight below the centre: the slope stand-in would otherwise pick the left edge.
    edge = Edge::Bottom;
  } else if (y > hh && x >= hw) {
    edge = k > r ? Edge::Top : Edge::Right;
  } else if (y > hh) {
    edge = k <= -r ? Edge::Top : Edge::Left;
  } else if (x > hw) {
    edge = k <= -r ? Edge::Bottom : Edge::Right;
  } else {
    edge = k > r ? Edge::Bottom : Edge::Left;
  }
  // The edge chosen also keeps each divisor from being zero: Top and Bottom are picked only with y
  // off the centre, Right and Left only with x off it.
  switch (edge) {
    case Edge::Top: return {hw + dx * hh / dy, height};
    case Edge::Bottom: return {hw + dx * hh / (hh - y), 0};
    case Edge::Right: return {width, hh + hw * dy / dx};
    case Edge::Left: break;
  }
  return {0, hh + hw * dy / (hw - x)};
}

engine::Vec3 Utils::GetBetweenPointInPercentage(const engine::Vec3& start, const engine::Vec3& end, float percent) {
  const engine::Vec3 d = end - start;
  const float length = glm::length(d);
  // Without this return equal ends would divide zero by zero and give NaN coordinates.
  if (length == 0) return start;
  return start + d / length * (length * percent);
}

engine::Vec3 Utils::GetBetweenPointInLength(const engine::Vec3& start, const engine::Vec3& end, float distance) {
  const engine::Vec3 d = end - start;
  const float length = glm::length(d);
  if (length == 0) return start;
  return start + d / length * distance;
}

bool Utils::IsPointInPolygon(const engine::Vec2& point, const std::vector<engine::Vec2>& polygon) {
  bool inside = false;
  if (polygon.empty()) return inside;
  // j trails i by one vertex; starting it at the last one makes the first edge the closing edge.
  std::size_t j = polygon.size() - 1;
  // Each edge crossed to the right of the point flips the answer. In a square from (0, 0) to (4,
  // 4) the point (2, 1) has only the edge x = 4 to its right: one flip, inside. Comparing with >
  // at both ends counts a vertex at the point's height with one side only, so a shared corner is
  // not counted twice.
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const engine::Vec2& a = polygon[i];
    const engine::Vec2& b = polygon[j];
    // The division only happens when the edge crosses the point's height, so a.y != b.y.
    if ((a.y > point.y) != (b.y > point.y) && (point.x - a.x) < (b.x - a.x) * (point.y - a.y) / (b.y - a.y))
      inside = !inside;
    j = i;
  }
  return inside;
}

void Utils::DestroyAllChildren(engine::Transform& tr, int ReserveNum) {
  engine::SceneObject& object = tr.sceneObject();
  const int first = ReserveNum < 0 ? 0 : ReserveNum;
  // The first ReserveNum children stay: of five with ReserveNum 2, indexes 4, 3 and 2 go. Running
  // downwards keeps the indexes still to visit valid.
  for (int i = static_cast<int>(object.childCount()) - 1; i >= first; --i)
    object.world().Destroy(object.child(static_cast<std::size_t>(i)));
}

void Utils::HideAllChildren(engine::Transform& tr) {
  engine::SceneObject& object = tr.sceneObject();
  // The test comes before the decrement, so the unsigned index does not wrap when there are no
  // children.
  for (std::size_t i = object.childCount(); i-- > 0;)
    if (engine::SceneObject* child = object.child(i)) child->SetActive(false);
}

std::vector<engine::Transform*> Utils::GetAllChildren(engine::Transform& tr) {
  std::vector<engine::Transform*> out;
  for (engine::SceneObject* child : tr.sceneObject().children()) out.push_back(&child->transform());
  return out;
}

void Utils::HideOrShow(engine::SceneObject& gameObject) { gameObject.SetActive(!gameObject.activeSelf()); }

void Utils::HideOrShow(engine::Transform& gameObject) { HideOrShow(gameObject.sceneObject()); }

void Utils::HideOrShow(engine::Transform& gameObject, bool Flag) { gameObject.sceneObject().SetActive(Flag); }

int Utils::MoveToTarget(engine::Transform& Start, engine::Transform& End, float Speed) {
  const engine::Vec3 from = Start.position();
  const engine::Vec3 to = End.position();
  const engine::Vec3 d = to - from;
  // The squared distance is compared, which saves a square root: 0.5 is about 0.707 units.
  if (glm::dot(d, d) < 0.5f) return -1;
  const float frameTime = Start.sceneObject().world().clock().deltaTime();
  // Speed is the distance for this call and is not scaled by the frame time, unlike the turn
  // below.
  Start.SetPosition(engine::MoveTowards(from, to, Speed));
  Start.SetRotation(engine::RotateTowards(Start.rotation(), End.rotation(), frameTime * 10.0f));
  return 0;
}
