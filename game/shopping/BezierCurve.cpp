#include "game/shopping/BezierCurve.h"

#include <algorithm>

namespace Velmora::Orvel::Scripts {

namespace {
constexpr float kHandleLength = 5.0f;
}

void BezierCurve::SetItem(engine::SceneObject* item) {
  _item = item;
  if (!item) return;
  _start = item->transform().position();
  _startDir = item->transform().up() * kHandleLength;
}

void BezierCurve::SetRoot(engine::SceneObject* root) { _endRoot = root; }

// Without an anchor the curve ends where it started, so a user that lost its anchor
// leaves the item in place instead of throwing mid-flight.
engine::Vec3 BezierCurve::endDir() const {
  const auto* root = _endRoot.get();
  return root ? root->transform().up() * kHandleLength : _startDir;
}

engine::Vec3 BezierCurve::End() const {
  const auto* root = _endRoot.get();
  return root ? root->transform().position() + root->transform().up() * offsetH : _start;
}

engine::Vec3 BezierCurve::Evaluate(float t) const {
  const float u = std::clamp(t, 0.0f, 1.0f);
  const float v = 1.0f - u;
  const engine::Vec3 end = End();
  const engine::Vec3 control2 = end + endDir();
  return v * v * v * Start() + 3.0f * v * v * u * p1() + 3.0f * v * u * u * control2 + u * u * u * end;
}

void BezierCurve::EndMove() {
  if (auto* item = _item.get()) item->transform().SetPosition(End());
}

}  // namespace Velmora::Orvel::Scripts
