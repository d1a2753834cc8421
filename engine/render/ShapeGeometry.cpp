/*
 * Generates unit-sized triangle lists on the CPU, one builder for each shape, chosen by Build.
 * Flat faces go through AddQuad or AddCap, and round ones are profiles in the r-y plane that
 * AddRevolved sweeps around y. Each helper appends to the geometry it is given and offsets its
 * indices by the vertices already there, so parts can be combined freely.
 */
#include "engine/render/ShapeGeometry.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kSegments = 16;
constexpr int kRings = 10;

// Corners go around the face and are split into abc and acd. Faces share no vertices, because each
// needs its own normal for a hard edge.
void AddQuad(ShapeGeometry& g, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
  auto base = static_cast<std::uint32_t>(g.vertices.size());
  for (Vec3 p : {a, b, c, d}) g.vertices.push_back({p, n});
  for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) g.indices.push_back(base + i);
}

ShapeGeometry Box() {
  ShapeGeometry g;
  const float h = 0.5f;
  for (int axis = 0; axis < 3; ++axis)
    for (float sign : {-1.0f, 1.0f}) {
      Vec3 n(0.0f);
      n[axis] = sign;
      // cross(u, v) must point out of the face for the winding to match the normal.
      Vec3 u(0.0f), v(0.0f);
      // For +x, u is y and v is z, and cross(y, z) = +x; for -x they swap and the cross product
      // turns to -x.
      u[(axis + (sign > 0 ? 1 : 2)) % 3] = h;
      v[(axis + (sign > 0 ? 2 : 1)) % 3] = h;
      Vec3 c = n * h;
      AddQuad(g, c - u - v, c + u - v, c + u + v, c - u + v, n);
    }
  return g;
}

ShapeGeometry Plane() {
  ShapeGeometry g;
  AddQuad(g, {-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {0, 1, 0});
  return g;
}

// A surface of revolution around y: `profile` gives (radius, y, normal in the r-y plane).
struct ProfilePoint {
  float radius, y, nr, ny;
};

// The profile must run bottom to top, or the triangles would face inwards. Each row holds 17
// vertices for 16 segments: the first is repeated at the end, so the quads need no wrap-around.
void AddRevolved(ShapeGeometry& g, const std::vector<ProfilePoint>& profile) {
  auto base = static_cast<std::uint32_t>(g.vertices.size());
  for (const auto& p : profile)
    for (int s = 0; s <= kSegments; ++s) {
      float a = 2.0f * kPi * s / kSegments;
      float c = std::cos(a), sn = std::sin(a);
      // cos(±90°) is a hair off zero in floats: keep poles exactly on the axis.
      float radius = p.radius < 1e-6f ? 0.0f : p.radius;
      g.vertices.push_back({{radius * c, p.y, radius * sn}, glm::normalize(Vec3{p.nr * c, p.ny, p.nr * sn})});
    }
  const std::uint32_t row = kSegments + 1;
  for (std::uint32_t r = 0; r + 1 < profile.size(); ++r)
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(kSegments); ++s) {
      // i2 lies above i0 and i1 one segment further round. Where a row sits on a pole, one of the
      // two triangles has no area.
      std::uint32_t i0 = base + r * row + s, i1 = i0 + 1, i2 = i0 + row, i3 = i2 + 1;
      for (std::uint32_t i : {i0, i2, i1, i1, i2, i3}) g.indices.push_back(i);
    }
}

void AddCap(ShapeGeometry& g, float y, float ny) {
  auto centre = static_cast<std::uint32_t>(g.vertices.size());
  g.vertices.push_back({{0, y, 0}, {0, ny, 0}});
  for (int s = 0; s <= kSegments; ++s) {
    float a = 2.0f * kPi * s / kSegments;
    g.vertices.push_back({{0.5f * std::cos(a), y, 0.5f * std::sin(a)}, {0, ny, 0}});
  }
  for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(kSegments); ++s) {
    std::uint32_t a = centre + 1 + s, b = centre + 2 + s;
    // The cap's direction decides the order of the rim points, so both caps wind outwards.
    for (std::uint32_t i : {centre, ny > 0 ? b : a, ny > 0 ? a : b}) g.indices.push_back(i);
  }
}

// Half a sphere of radius 0.5 centred at `cy`, the top one when `up`.
void AddHemisphereProfile(std::vector<ProfilePoint>& out, float cy, bool up) {
  // Profiles run bottom to top: latitude -90..0 for the lower half, 0..90 for the upper.
  for (int r = 0; r <= kRings / 2; ++r) {
    float t = static_cast<float>(r) / (kRings / 2);
    // With r = 2 of 5, t is 0.4: the lower half gives -54 degrees, the upper 36.
    float phi = up ? (kPi * 0.5f) * t : -(kPi * 0.5f) * (1.0f - t);
    out.push_back({0.5f * std::cos(phi), cy + 0.5f * std::sin(phi), std::cos(phi), std::sin(phi)});
  }
}

ShapeGeometry Sphere() {
  ShapeGeometry g;
  std::vector<ProfilePoint> profile;
  for (int r = 0; r <= kRings; ++r) {
    float phi = -kPi * 0.5f + kPi * r / kRings;
    profile.push_back({0.5f * std::cos(phi), 0.5f * std::sin(phi), std::cos(phi), std::sin(phi)});
  }
  AddRevolved(g, profile);
  return g;
}

ShapeGeometry Cylinder() {
  ShapeGeometry g;
  AddRevolved(g, {{0.5f, -0.5f, 1, 0}, {0.5f, 0.5f, 1, 0}});
  AddCap(g, -0.5f, -1);
  AddCap(g, 0.5f, 1);
  return g;
}

ShapeGeometry Capsule() {
  ShapeGeometry g;
  std::vector<ProfilePoint> profile;
  // The lower half ends at y = -0.5 and the upper starts at 0.5, both at full radius, so the sweep
  // joins them with the straight side.
  AddHemisphereProfile(profile, -0.5f, false);
  AddHemisphereProfile(profile, 0.5f, true);
  AddRevolved(g, profile);
  return g;
}

}  // namespace

ShapeGeometry ShapeGeometry::Build(MeshShape shape) {
  switch (shape) {
    case MeshShape::Box: return Box();
    case MeshShape::Cylinder: return Cylinder();
    case MeshShape::Sphere: return Sphere();
    case MeshShape::Capsule: return Capsule();
    case MeshShape::Plane: return Plane();
  }
  // Reached only by a value outside the enum.
  return Box();
}

}  // namespace engine
