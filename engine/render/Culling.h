#pragma once
// Whether a mesh can show through a camera or in the shadow map: its bounds in its own
// coordinates, carried to clip space and tested against the six planes there.
#include "engine/core/Math.h"
#include "engine/render/MeshShape.h"

namespace engine {

struct ModelData;

namespace render_detail {

struct LocalBounds {
  Vec3 min, max;
};

// What the built-in shape or the model covers in its own coordinates (before MeshToWorld).
LocalBounds BoundsOf(MeshShape shape, const ModelData* model);

// False only when all eight corners of `bounds`, through `toClip` (clip from the mesh's own
// coordinates), lie outside one and the same clip plane: then nothing of it can be drawn.
// In homogeneous coordinates this holds for corners behind the eye too.
bool MayBeVisible(const Mat4& toClip, const LocalBounds& bounds);

// Whether the shadow of a sphere (`centre`, `radius`) lit from `towardLight` may fall into
// the view of `viewProj`, on surfaces no lower than `groundY`: false only when the sphere
// swept away from the light down to that height lies wholly outside one plane of the view.
bool ShadowMayFallInView(const Mat4& viewProj, Vec3 centre, float radius, Vec3 towardLight, float groundY);

// Whether the unit plane (MeshShape::Plane) placed by `model` fills the whole view whose
// clip space `inverseViewProj` leads back from: the ray through every corner of the screen
// meets it between the near and the far plane. Then nothing behind it, the sky included,
// can show.
bool PlaneFillsView(const Mat4& inverseViewProj, const Mat4& model);

// The radius of the sphere around `bounds` once `model` has placed them in the world.
float WorldRadius(const Mat4& model, const LocalBounds& bounds);

}  // namespace render_detail
}  // namespace engine
