#include "app/bot/ShoppingBot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Log.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "game/shopping/GoodsController.h"
#include "game/shopping/GoodsItemController.h"
#include "game/shopping/PlayerController.h"

using engine::Vec2;
using engine::Vec3;

namespace {
// The plan is made for the shopper's feet: the cart runs ahead along the route and swings
// round them at a corner, which the aisles leave room for.
constexpr float kClearance = 1.0f;
constexpr float kArrive = 0.45f;       // close enough to a corner or a stand
constexpr double kIdleInVolume = 1.2;  // seconds without goods before giving up on a shelf
constexpr double kStuckAfter = 1.0;
Vec2 Flat(const Vec3& v) { return {v.x, v.z}; }
}  // namespace

ShoppingBot::ShoppingBot(engine::World& world, std::uint32_t seed, int fingerId)
    : world_(world), random_(seed), finger_(fingerId) {}

Vec2 ShoppingBot::Probe() const {
  return Flat(player_->transform().position());
}

bool ShoppingBot::Setup() {
  auto* player = world_.Find("Player");
  auto* pc = player ? player->GetComponent<PlayerController>() : nullptr;
  if (!pc || !world_.FindObjectOfType<engine::Joystick>()) return false;
  player_ = pc;
  MeasureStick();
  plan_ = FloorPlan::FromScene(world_, {-30, -30}, {30, 30}, 0.5f, kClearance);
  for (auto* shelf : world_.FindObjectsOfType<GoodsController>()) {
    const auto& t = shelf->transform();
    Vec3 size{1, 1, 1};
    for (auto* box : shelf->sceneObject().GetComponents<engine::BoxCollider>())
      if (!box->isTrigger) size = box->size;
    Shelf s;
    s.controller = shelf;
    s.stand = plan_->NearestFree(Flat(t.position() + t.forward() * (size.z / 2 + 1.0f)));
    const Vec2 along = Flat(t.right()) * (size.x / 2 + 1.0f);
    s.ends[0] = plan_->NearestFree(s.stand - along);
    s.ends[1] = plan_->NearestFree(s.stand + along);
    shelves_.push_back(s);
  }
  engine::Log::Info("autoplay: shopping among " + std::to_string(shelves_.size()) + " shelves");
  return true;
}

void ShoppingBot::MeasureStick() {
  const auto& screen = world_.screen();
  measuredWidth_ = screen.width();
  measuredHeight_ = screen.height();
  auto* stick = world_.FindObjectOfType<engine::Joystick>();
  // A finger in the lower left of the joystick area, where a thumb rests.
  if (auto* rect = stick ? stick->sceneObject().GetComponent<engine::RectTransform>() : nullptr) {
    const auto r = rect->WorldRect();
    touchAt_ = {r.x + r.width * 0.5f, r.y + r.height * 0.35f};
    radius_ = std::max(40.0f, std::min(r.width, r.height) * 0.25f);
  }
}

int ShoppingBot::GoodsLeft(const Shelf& shelf) const {
  auto* c = shelf.controller.get();
  if (!c) return 0;
  // By index: asked every frame, and children() would copy the list.
  const auto& shelfObject = c->sceneObject();
  int left = 0;
  for (std::size_t i = 0; i < shelfObject.childCount(); ++i)
    if (shelfObject.child(i)->GetComponent<GoodsItemController>()) ++left;
  return left;
}

bool ShoppingBot::PickShelf() {
  const Vec2 at = Probe();
  // The nearest few by air, then the shortest drive among them, with a little chance
  // deciding between near equals.
  std::vector<std::pair<float, int>> byAir;
  for (int i = 0; i < static_cast<int>(shelves_.size()); ++i) {
    auto& s = shelves_[static_cast<std::size_t>(i)];
    if (s.done || GoodsLeft(s) == 0) continue;
    byAir.push_back({glm::distance(at, s.stand), i});
  }
  std::sort(byAir.begin(), byAir.end());
  if (byAir.size() > 5) byAir.resize(5);
  float best = std::numeric_limits<float>::max();
  int choice = -1;
  std::vector<Vec2> bestRoute;
  std::uniform_real_distribution<float> jitter(0.0f, 2.0f);
  for (const auto& [air, i] : byAir) {
    const Shelf& shelf = shelves_[static_cast<std::size_t>(i)];
    // Into the volume along the shelf, from whichever end is nearer.
    for (const Vec2& end : shelf.ends) {
      auto route = glm::distance(at, shelf.stand) < 1.0f ? std::vector<Vec2>{} : plan_->Route(at, end);
      route.push_back(shelf.stand);
      const float cost = FloorPlan::Length(at, route) + jitter(random_);
      if (cost < best) best = cost, choice = i, bestRoute = std::move(route);
    }
  }
  stuckCount_ = 0;
  target_ = choice;
  route_ = std::move(bestRoute);
  if (choice >= 0)
    engine::Log::Info("autoplay: to " + shelves_[static_cast<std::size_t>(choice)].controller->sceneObject().name());
  arrivedAt_ = -1;
  lastMoveAt_ = world_.clock().time();
  lastProbe_ = at;
  return choice >= 0;
}

void ShoppingBot::Steer(Vec2 towards) {
  auto& input = world_.Service<engine::Input>().scripted();
  const Vec2 d = towards - Probe();
  const float length = glm::length(d);
  if (length < 1e-3f) return Release();
  if (world_.screen().width() != measuredWidth_ || world_.screen().height() != measuredHeight_) {
    Release();  // the stick's area moved: lift the thumb and put it down where the area is now
    MeasureStick();
    return;
  }
  // Screen right is world +x and screen up is world +z for this camera.
  const Vec2 finger = touchAt_ + d / length * radius_;
  if (!fingerDown_) {
    input.TouchDown(finger_, touchAt_);
    fingerDown_ = true;
    return;  // the stick appears under the finger first
  }
  input.TouchMove(finger_, finger);
}

void ShoppingBot::Release() {
  if (!fingerDown_) return;
  world_.Service<engine::Input>().scripted().TouchUp(finger_);
  fingerDown_ = false;
}

void ShoppingBot::BeforeFrame() {
  if (!ready_ && !(ready_ = Setup())) return;
  if (!player_) return Release();
  const double now = world_.clock().time();
  if (target_ < 0 || shelves_[static_cast<std::size_t>(target_)].done) {
    if (!PickShelf()) return Release();
  }
  Shelf& shelf = shelves_[static_cast<std::size_t>(target_)];
  const int left = GoodsLeft(shelf);
  const Vec2 at = Probe();

  if (arrivedAt_ >= 0) {
    // Standing in the volume while the goods fly; move on when the shelf is spent or
    // has stopped giving.
    if (left != lastLeft_) lastLeft_ = left, lastGiven_ = now;
    if (left == 0 || now - lastGiven_ > kIdleInVolume) {
      shelf.done = true;
      ++visited_;
      target_ = -1;
      return;
    }
    if (glm::distance(at, shelf.stand) > 1.0f) arrivedAt_ = -1;  // pushed out: drive back in
    else return Release();
  }

  while (!route_.empty() && glm::distance(at, route_.front()) < kArrive && route_.size() > 1) route_.erase(route_.begin());
  if (route_.empty() || glm::distance(at, shelf.stand) < kArrive) {
    arrivedAt_ = lastGiven_ = now;
    lastLeft_ = left;
    return Release();
  }
  if (glm::distance(at, lastProbe_) > 0.3f) lastProbe_ = at, lastMoveAt_ = now;
  if (now - lastMoveAt_ > kStuckAfter) {
    // Wedged against something: plan again from here, or give the shelf up.
    lastMoveAt_ = now;
    if (++stuckCount_ >= 2) shelf.done = true, target_ = -1;
    else route_ = plan_->Route(at, shelf.stand);
    return Release();
  }
  Steer(route_.front());
}
