/*
 * Gathers figures for each shopper whose index is not 0 and writes them as a JSON array ordered by
 * index. Observe is the driver: when the scene load count has changed it has FindShoppers rebuild
 * the shoppers and the boxes of the static solids, which starts the figures afresh, and then it
 * adds the time since its last call to what it finds. Json only reads the results.
 */
#include "app/record/AiSummary.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/flow/MainCanvas.h"
#include "game/shopping/PlayerController.h"

namespace {
constexpr float kFloorTop = 0.05f;    // a static collider no higher than this is floor
constexpr float kSolidMargin = 0.05f;  // grazing a face is not being inside
constexpr float kKneeHeight = 0.1f;    // the height above the feet tested against solids
constexpr float kSolidCell = 2.0f;     // of the floor cells the solids are sorted into
}  // namespace

void AiSummary::FindShoppers() {
  sceneLoad_ = world_.sceneLoadCount();
  shoppers_.clear();
  solids_.clear();
  for (auto* pc : world_.FindObjectsOfType<PlayerController>())
    if (pc->playerIndex != 0) {
      Shopper s;
      s.index = pc->playerIndex;
      s.controller = pc;
      shoppers_.push_back(s);
    }
  std::sort(shoppers_.begin(), shoppers_.end(), [](const Shopper& a, const Shopper& b) { return a.index < b.index; });
  for (auto* c : world_.FindObjectsOfType<engine::Collider>()) {
    if (!c->isActiveAndEnabled() || c->isTrigger || c->attachedRigidBody()) continue;
    const engine::ShapeDesc d = c->Describe();
    // Every shape is reduced to a box: a sphere to a cube of its diameter, a capsule of radius 0.5
    // and height 2 to 1 by 1 by 2 along its axis.
    engine::Vec3 size = d.kind == engine::ShapeKind::Box ? d.size : engine::Vec3(2 * d.radius);
    if (d.kind == engine::ShapeKind::Capsule) size[d.axis] = std::max(d.height, 2 * d.radius);
    const engine::Mat4 m = glm::scale(glm::translate(c->transform().localToWorld(), d.center), size);
    Solid s{engine::Vec3(std::numeric_limits<float>::infinity()), engine::Vec3(-std::numeric_limits<float>::infinity())};
    // The corners of a unit cube go through the matrix to give a box aligned with the world's
    // axes. A turned collider is therefore covered generously: 1 by 1 turned 45 degrees about y
    // counts as about 1.41 by 1.41.
    for (int corner = 0; corner < 8; ++corner) {
      const engine::Vec3 p(m * engine::Vec4(corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f,
                                            corner & 4 ? 0.5f : -0.5f, 1.0f));
      s.min = glm::min(s.min, p);
      s.max = glm::max(s.max, p);
    }
    if (s.max.y > kFloorTop) solids_.push_back(s);
  }
  std::vector<engine::Vec3> mins, maxs;
  // The order must match solids_, since InsideSolid uses the numbers from Near as indices into it.
  for (const Solid& s : solids_) mins.push_back(s.min), maxs.push_back(s.max);
  nearSolids_.Build(mins, maxs, kSolidCell);
}

bool AiSummary::InsideSolid(const engine::Vec3& p) const {
  const engine::Vec3 knee = p + engine::Vec3(0, kKneeHeight, 0);
  for (const int i : nearSolids_.Near(knee.x, knee.z)) {
    const Solid& s = solids_[static_cast<std::size_t>(i)];
    // The margin applies to the sides only: a solid from x = 0 to 1 counts between 0.05 and 0.95.
    if (knee.x > s.min.x + kSolidMargin && knee.x < s.max.x - kSolidMargin && knee.z > s.min.z + kSolidMargin &&
        knee.z < s.max.z - kSolidMargin && knee.y > s.min.y && knee.y < s.max.y)
      return true;
  }
  return false;
}

void AiSummary::Observe(MainCanvas* main) {
  if (world_.sceneLoadCount() != sceneLoad_) FindShoppers();
  const double now = world_.clock().time();
  const double dt = std::max(0.0, now - lastTime_);
  lastTime_ = now;
  const bool loading = main && main->GameState == Game::GameTransport;
  for (Shopper& s : shoppers_) {
    auto* pc = s.controller.get();
    if (!pc) continue;
    const engine::Vec3 at = pc->transform().position();
    s.lowestY = std::min(s.lowestY, at.y);
    if (InsideSolid(at)) s.insideSolidSeconds += dt;
    s.groups = pc->groupsTaken();
    // The flag is set after the count, so the first look during loading still updates goods and
    // later ones leave it alone.
    if (!s.goodsAtLoading) {
      s.goods = pc->cartStack().goodsCount();
      s.goodsAtLoading = loading;
    }
    s.stuck.Observe(pc->playerState == PlayerEnum::Walk, at, now);
  }
}

std::string AiSummary::Json() const {
  std::string out = "[";
  for (std::size_t i = 0; i < shoppers_.size(); ++i) {
    const Shopper& s = shoppers_[i];
    // JSON has no infinity, so a lowestY that isn't finite is written as 0.
    out += fmt::format(
        "{}\n    {{\"index\": {}, \"goods\": {}, \"groups\": {}, \"stuckSeconds\": {:.3f}, \"lowestY\": {:.3f}, "
        "\"insideSolidSeconds\": {:.3f}}}",
        i ? "," : "", s.index, s.goods, s.groups, s.stuck.longest(), std::isfinite(s.lowestY) ? s.lowestY : 0.0f,
        s.insideSolidSeconds);
  }
  return out + (shoppers_.empty() ? "]" : "\n  ]");
}
