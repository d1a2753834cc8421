#pragma once
// A perspective camera. It looks along its object's forward axis (+z) with its up (+y).
// Screen points are pixels with the origin at the bottom-left corner and y up; viewport
// points are 0..1 on both axes. The maths uses its world's screen, so it works headless.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/render/Atmosphere.h"
#include "engine/render/Color.h"

namespace engine {

class World;

enum class CameraClear {
  SolidColor,  // colour and depth
  DepthOnly,   // keeps what earlier cameras and the UI drew
  Nothing,
};

class Camera : public Component {
  ENGINE_COMPONENT(Camera)

 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  // A screen taller than wide would see little to the sides: the vertical field of view
  // widens until the horizontal one is at least this (degrees; 0 = off), up to
  // maxFieldOfView.
  float minHorizontalFieldOfView = 0.0f;
  float maxFieldOfView = 100.0f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  // Cameras draw in increasing depth; equal depths keep creation order.
  float depth = 0.0f;
  LayerMask cullingMask = kAllLayers;
  CameraClear clearFlags = CameraClear::SolidColor;
  Color backgroundColor = Color::FromBytes(49, 77, 121);
  // Drawn after the UI (and after every camera that is not), e.g. for 3D models shown in
  // a list on the UI.
  bool drawOverUi = false;
  Atmosphere atmosphere;

  // The first made of the enabled cameras on active objects tagged "MainCamera", or nullptr.
  static Camera* Main(World& world);
  // Every enabled camera on an active object, in drawing order.
  static std::vector<Camera*> AllInDrawOrder(World& world);

  // Registered with the world's DrawableRegistry while enabled on an active object.
  void OnEnable() final;
  void OnDisable() final;

  float aspect() const;
  // The vertical field of view in use on the current screen (degrees).
  float verticalFieldOfView() const;
  Mat4 ViewMatrix() const;
  // Left-handed: view-space +z maps into the screen, clip depth -1..1 (GL convention).
  Mat4 ProjectionMatrix() const;
  Mat4 ViewProjectionMatrix() const { return ProjectionMatrix() * ViewMatrix(); }

  // The ray from the near plane through the screen point (z ignored).
  Ray ScreenPointToRay(const Vec3& screenPx) const;
  Ray ViewportPointToRay(const Vec3& viewport) const;
  // z is the distance in front of the camera along its forward axis.
  Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
  Vec3 ScreenToWorldPoint(const Vec3& screenPx) const;
  // z of the result is the distance in front of the camera (negative behind it).
  Vec3 WorldToViewportPoint(const Vec3& world) const;
  Vec3 WorldToScreenPoint(const Vec3& world) const;

  bool DrawsLayer(int layer) const { return (cullingMask & Layers::Bit(layer)) != 0; }
  // tan of half verticalFieldOfView().
  float TanHalfFov() const;
};

}  // namespace engine
