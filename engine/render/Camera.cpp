/*
 * Finds a world's cameras through its DrawableRegistry, which each camera joins when enabled and
 * leaves when disabled, and converts between world, viewport and screen points. The conversions
 * share one field of view, widened for narrow screens, so that picking agrees with the projection
 * matrix. Screen versions only rescale pixels and hand over to the viewport ones.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/DrawableRegistry.h"

namespace engine {

// Asked every frame by whatever follows the view: the registered cameras are a handful,
// where a search by tag walks every object. The first made wins.
Camera* Camera::Main(World& world) {
  Camera* main = nullptr;
  if (auto* drawables = world.FindService<DrawableRegistry>())
    drawables->ForEach([&](const DrawableRegistry::Entry& e) {
      // The walk goes on after a match, so later entries are skipped here to keep the first.
      if (main || !e.component || e.kind != DrawableRegistry::Kind::Camera) return;
      // The kind checked above is what permits this downcast.
      auto* camera = static_cast<Camera*>(e.component);
      if (camera->isActiveAndEnabled() && camera->sceneObject().CompareTag("MainCamera")) main = camera;
    });
  return main;
}

std::vector<Camera*> Camera::AllInDrawOrder(World& world) {
  std::vector<Camera*> cameras;
  if (auto* drawables = world.FindService<DrawableRegistry>())
    drawables->ForEach([&](const DrawableRegistry::Entry& e) {
      if (e.component && e.kind == DrawableRegistry::Kind::Camera) cameras.push_back(static_cast<Camera*>(e.component));
    });
  // The sort must be stable, or cameras of equal depth could swap places between frames.
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return cameras;
}

float Camera::aspect() const { return world().screen().aspect(); }

float Camera::verticalFieldOfView() const {
  float fov = std::clamp(fieldOfView, 0.01f, 179.0f);
  if (minHorizontalFieldOfView > 0) {
    // Goes from the horizontal angle to the vertical one through the tangents. With a minimum of
    // 60 degrees and an aspect of 0.5, tan(30) / 0.5 is 1.155, which gives about 98 degrees.
    const float wanted = 2 * glm::degrees(std::atan(std::tan(glm::radians(minHorizontalFieldOfView) * 0.5f) / aspect()));
    // maxFieldOfView limits only the widening; a larger fieldOfView stays as it is.
    fov = std::max(fov, std::min(wanted, std::clamp(maxFieldOfView, 0.01f, 179.0f)));
  }
  return fov;
}

float Camera::TanHalfFov() const { return std::tan(glm::radians(verticalFieldOfView()) * 0.5f); }

Mat4 Camera::ViewMatrix() const {
  // Scale on the camera's object must not distort the view.
  const auto& t = transform();
  Mat4 world = glm::translate(Mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  return glm::inverse(world);
}

Mat4 Camera::ProjectionMatrix() const {
  float nearZ = std::max(nearClipPlane, 1e-4f);
  // Keeps far beyond near, since equal planes would divide by zero in the projection.
  float farZ = std::max(farClipPlane, nearZ * 1.001f);
  return glm::perspectiveLH_NO(glm::radians(verticalFieldOfView()), aspect(), nearZ, farZ);
}

Ray Camera::ViewportPointToRay(const Vec3& viewport) const {
  const auto& t = transform();
  float tanHalf = TanHalfFov();
  // The point on the plane one unit ahead; the centre (0.5, 0.5) gives (0, 0, 1).
  Vec3 local{(2.0f * viewport.x - 1.0f) * tanHalf * aspect(), (2.0f * viewport.y - 1.0f) * tanHalf, 1.0f};
  Quat rotation = t.rotation();
  Vec3 direction = glm::normalize(rotation * local);
  Ray ray;
  // local has z = 1, so scaling it by the near distance lands on the near plane. The normalized
  // direction would fall short of it away from the centre.
  ray.origin = t.position() + rotation * (local * nearClipPlane);
  ray.direction = direction;
  return ray;
}

Ray Camera::ScreenPointToRay(const Vec3& screenPx) const {
  const Screen& screen = world().screen();
  return ViewportPointToRay({screenPx.x / screen.width(), screenPx.y / screen.height(), 0.0f});
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& viewport) const {
  const auto& t = transform();
  float tanHalf = TanHalfFov();
  float z = viewport.z;
  // At 60 degrees and aspect 2, viewport (1, 0.5, 10) becomes about (11.5, 0, 10) in camera space.
  Vec3 local{(2.0f * viewport.x - 1.0f) * tanHalf * aspect() * z, (2.0f * viewport.y - 1.0f) * tanHalf * z, z};
  return t.position() + t.rotation() * local;
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screenPx) const {
  const Screen& screen = world().screen();
  return ViewportToWorldPoint({screenPx.x / screen.width(), screenPx.y / screen.height(), screenPx.z});
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
  const auto& t = transform();
  Vec3 local = glm::inverse(t.rotation()) * (world - t.position());
  float tanHalf = TanHalfFov();
  // A point in the camera's plane has no projection; keep it finite and far off-screen.
  float z = std::abs(local.z) < 1e-6f ? (local.z < 0 ? -1e-6f : 1e-6f) : local.z;
  float x = local.x / (z * tanHalf * aspect());
  float y = local.y / (z * tanHalf);
  // Returns the true depth, not the adjusted divisor. Behind the camera the negative divisor
  // mirrors x and y, so callers must check the sign of z before using them.
  return {(x + 1.0f) * 0.5f, (y + 1.0f) * 0.5f, local.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
  Vec3 v = WorldToViewportPoint(world);
  const Screen& screen = this->world().screen();
  return {v.x * screen.width(), v.y * screen.height(), v.z};
}

void Camera::OnEnable() { world().Service<DrawableRegistry>().Add(*this); }

void Camera::OnDisable() {
  // Without a registry there is nothing to leave, so none is required here.
  if (auto* drawables = world().FindService<DrawableRegistry>()) drawables->Remove(*this);
}

}  // namespace engine
