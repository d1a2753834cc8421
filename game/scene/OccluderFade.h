#pragma once
// On the main camera: what stands between the camera and the player's shopper fades out,
// so that a wall, a shelf or the entrance never hides the player. Meshes crossing a few
// lines of sight from the camera to the shopper fade with their objects' other meshes and
// 3D texts (children included); so does anything taller than `tallAbove` that is nearer
// the camera than the shopper (the front wall, the sign over the door), which would
// otherwise loom over the bottom of the view. Faded parts go to `fadedAlpha` of their opacity and
// come back once clear. Only while the world is drawn: a headless run changes nothing.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel3D.h"

class OccluderFade : public engine::Component {
  ENGINE_COMPONENT(OccluderFade)
 public:
  engine::Handle<engine::SceneObject> target;  // the player's shopper
  float fadedAlpha = 0.25f;                    // of the original opacity
  float fadeSeconds = 0.2f;                    // from clear to faded and back
  float tallAbove = 2.6f;                      // world height of what looms (above the shelves)
  // Farther than this the camera is not following the shopper (it watches the loading
  // bay): nothing fades then.
  float followDistance = 25;

  void OnAfterUpdate() override;
  // One round: find what is in the way now and move every faded part a step of `dt`.
  void Fade(float dt);

  // How faded an object's parts are now (1: as drawn normally); for tests.
  float FactorOf(const engine::SceneObject& object) const;

 private:
  struct Faded {
    engine::Handle<engine::MeshRenderer> mesh;
    engine::Handle<engine::TextLabel3D> text;
    float baseAlpha = 1;
    float factor = 1;
    bool inWay = false;
  };
  std::vector<Faded> faded_;

  void MarkInWay(engine::SceneObject& object);
  void MarkInTheWay(const engine::SceneObject& shopper);
  template <class Part>
  void Mark(Part* part, engine::Handle<Part> Faded::*member);
};
