// The computer shoppers' side of PlayerController: navigation start-up, the search and
// random-walk steps and the follow routine. "AI way-finding" holds the waypoint groups;
// each group's children are its points in walking order.

#include <cstdint>
#include <limits>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "game/framework/Utils.h"
#include "game/shopping/PlayerController.h"

namespace {

// Squared distance from the cart at which a point counts as reached (about 1.38 units).
constexpr float kPointReach = 1.9f;
// Random-walk destinations are whole numbers from -100 to 99 on x and z.
constexpr int kWanderFrom = -100, kWanderTo = 100;

float DistanceSquared(const engine::Vec3& a, const engine::Vec3& b) {
  const engine::Vec3 d = a - b;
  return glm::dot(d, d);
}

// The group to follow next: the first one not yet taken that has points, unless a later
// active one has its first point strictly nearer. The first may be inactive. -1 if none.
int NearestGroup(const engine::SceneObject& wayFinding, const std::map<std::int32_t, bool>& taken,
                 const engine::Vec3& from) {
  int candidate = -1;
  float nearest = std::numeric_limits<float>::infinity();
  for (std::size_t i = 0; i < wayFinding.childCount(); ++i) {
    const engine::SceneObject* group = wayFinding.child(i);
    const int index = static_cast<int>(i);
    if (taken.count(index) || group->childCount() == 0) continue;
    const float d = DistanceSquared(group->child(0)->transform().position(), from);
    if (candidate < 0 || (group->activeSelf() && d < nearest)) {
      candidate = index;
      nearest = d;
    }
  }
  return candidate;
}

}  // namespace

void PlayerController::NavigationStartUp() {
  Nav = sceneObject().GetComponent<engine::NavAgent>();
  GoodsWayPoint = world().Find("AI way-finding");
  passBy.clear();
  aIState = AIEnum::Search;
  AITimer = 0;
  TempAIRarget.Reset();
  if (auto* agent = Nav.get()) agent->speed = 0;
}

void PlayerController::AIMoveSearchWayPoint() {
  playerState = PlayerEnum::Walk;
  if (auto* agent = Nav.get()) agent->speed = AISpeed;
  if (TempAIRarget) return;  // a group is being followed
  auto* wayFinding = GoodsWayPoint.get();
  const int group = wayFinding ? NearestGroup(*wayFinding, passBy, transform().position()) : -1;
  if (group < 0) {
    aIState = AIEnum::RandomWalk;
    return;
  }
  passBy[group] = false;
  StartRoutine(FollowTheWay(wayFinding->child(static_cast<std::size_t>(group))), "FollowTheWay");
}

void PlayerController::AIMoveRandomWalk() {
  playerState = PlayerEnum::Walk;
  if (auto* agent = Nav.get()) agent->speed = AISpeed;
  if (AITimer < RandomWalkTime) {
    AITimer += world().clock().fixedDeltaTime();
  } else {
    AITimer = 0;
    aIState = AIEnum::Search;
  }
  const int x = Utils::GetRandom(kWanderFrom, kWanderTo);
  const int z = Utils::GetRandom(kWanderFrom, kWanderTo);
  if (auto* agent = Nav.get()) agent->SetDestination({static_cast<float>(x), 0, static_cast<float>(z)});
}

// Runs on after play ends; the stopped agent (speed 0) no longer moves on the renewed
// destinations.
engine::Routine PlayerController::FollowTheWay(engine::Handle<engine::SceneObject> MinDistanceObject) {
  if (auto* group = MinDistanceObject.get()) engine::Log::Info("寻路" + group->name());
  std::int32_t PointNum = 0;
  while (true) {
    auto* group = MinDistanceObject.get();
    if (!group || PointNum >= static_cast<std::int32_t>(group->childCount())) {
      TempAIRarget.Reset();
      aIState = AIEnum::RandomWalk;
      co_return;
    }
    auto* point = group->child(static_cast<std::size_t>(PointNum));
    TempAIRarget = point;
    const engine::Vec3 target = point->transform().position();
    const auto* cart = Cart.get();
    const engine::Vec3 from = cart ? cart->transform().position() : transform().position();
    if (DistanceSquared(from, target) > kPointReach) {
      if (auto* agent = Nav.get()) agent->SetDestination(target);
      co_await engine::WaitFrames{2};
    } else {
      ++PointNum;
      co_await engine::NextFrame{};
    }
  }
}
