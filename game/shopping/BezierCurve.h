#pragma once
// A cubic curve that carries one object from where it stood to an anchor: it leaves along
// the object's up axis and comes down onto the end point from 5 units above it along the
// anchor's up axis. The end follows the anchor while it moves; the start is fixed.
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

namespace Velmora::Orvel::Scripts {

class BezierCurve {
 public:
  // Attaches the object to move and fixes the start and the start direction.
  void SetItem(engine::SceneObject* item);
  void SetRoot(engine::SceneObject* root);
  // World position on the curve; t is clamped to [0, 1].
  engine::Vec3 Evaluate(float t) const;
  // Puts the item on the end point.
  void EndMove();

  engine::SceneObject* Root() const { return _endRoot.get(); }
  engine::SceneObject* Item() const { return _item.get(); }
  engine::Vec3 p1() const { return _start + _startDir; }

 private:
  engine::Vec3 Start() const { return _start; }
  engine::Vec3 endDir() const;
  engine::Vec3 p2() const { return End() + endDir(); }
  engine::Vec3 End() const;

  engine::Handle<engine::SceneObject> _item;

 public:
  float t = 0;

 private:
  engine::Handle<engine::SceneObject> _endRoot;

 public:
  float offsetH = 0;

 private:
  engine::Vec3 _start{0, 0, 0};
  engine::Vec3 _startDir{0, 0, 0};
};

}  // namespace Velmora::Orvel::Scripts
