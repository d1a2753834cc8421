/*
 * Keeps one record per truck found and fills it in two phases. While loading, Observe compares the
 * truck's item list with the last look to count what came and went and how fast it rose. The
 * transport-end event closes that phase, and AtTransportEnd sets the truck's list against a box
 * overlap test. From then on Observe measures the drive, the speed and the lost goods, overwriting
 * them so that the last look stands. Observe must have found the truck before the event arrives,
 * or nothing is noted.
 */
#include "app/record/TruckSummary.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <set>

#include "app/record/BoxOverlap.h"
#include "app/record/TransportEndProbe.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/shopping/GoodsItemController.h"
#include "game/ui/PanelEnd.h"

using Velmora::Orvel::Scripts::Truck;

// The callback holds this, so the summary must outlive the probes it adds.
void TruckSummary::SceneBuilt(engine::World& world) {
  world.CreateObject("TransportEndProbe")->AddComponent<TransportEndProbe>()->onTransportEnd = [this] {
    AtTransportEnd();
  };
}

void TruckSummary::AtTransportEnd() {
  Truck* truck = truck_.get();
  if (!truck || games_.empty()) return;
  Game& g = games_.back();
  // From here on Observe leaves WatchCargo alone for this game and measures the drive instead.
  g.loadingEnded = true;
  g.endOfLoading = truck->transform().position();

  WatchCargo(*truck, g);  // what changed in this very frame still counts as loading
  std::set<const engine::SceneObject*> recorded;
  atEnd_.clear();
  for (const auto& item : truck->items)
    if (auto* o = item.get()) recorded.insert(o), atEnd_.emplace_back(o);
  g.items = static_cast<int>(recorded.size());

  auto* carrier = truck->_carrier.get();
  auto* volume = carrier ? carrier->sceneObject().GetComponent<engine::BoxCollider>() : nullptr;
  if (!volume) return;
  const OrientedBox cargo = OrientedBox::Simulated(*volume);
  std::set<const engine::SceneObject*> inside;
  g.reward = 0;
  g.released = 0;
  for (auto* goods : world_.FindObjectsOfType<GoodsItemController>()) {
    auto* box = goods->sceneObject().GetComponent<engine::BoxCollider>();
    if (!box || !box->isActiveAndEnabled()) continue;  // not in the physics world
    // Counted before the overlap test: five boxes in physics with three of them in the volume give
    // released 5 and truth 3.
    ++g.released;
    if (!OrientedBox::Simulated(*box).Overlaps(cargo)) continue;
    inside.insert(&goods->sceneObject());
    g.reward += goods->Reward();
  }
  g.truth = static_cast<int>(inside.size());
  // Equal counts are not enough: recorded {a, b} against inside {a, c} has items 2 and truth 2,
  // yet sameGoods is false and b and c go to mismatch.
  g.sameGoods = inside == recorded;
  // Named with their speed: goods crossing the volume's side at this very moment are
  // told apart from goods at rest on the wrong side.
  auto describe = [](const engine::SceneObject* o, const char* what) {
    auto* body = o->GetComponent<engine::RigidBody>();
    return fmt::format("{} {} at {:.2f}/s", o->name(), what, body ? glm::length(body->velocity()) : 0.0f);
  };
  g.mismatch.clear();
  for (auto* o : recorded)
    if (!inside.count(o)) g.mismatch.push_back(describe(o, "recorded, outside"));
  for (auto* o : inside)
    if (!recorded.count(o)) g.mismatch.push_back(describe(o, "inside, not recorded"));
}

void TruckSummary::WatchCargo(Truck& truck, Game& g) {
  // Marks are cleared, then set again for what is still listed; what stays unmarked has left.
  for (auto& w : watched_) w.seen = false;
  for (const auto& item : truck.items) {
    const engine::SceneObject* o = item.get();
    if (!o) continue;
    auto it = std::find_if(watched_.begin(), watched_.end(), [&](const Watched& w) { return w.object == o; });
    auto* body = o->GetComponent<engine::RigidBody>();
    const float up = body ? body->velocity().y : 0.0f;
    if (it == watched_.end()) {
      ++g.entered;
      // Starts as seen so that the sweep below keeps it. The speed is only a baseline for the next
      // look, and push_back may invalidate the iterator, hence the continue.
      watched_.push_back({o, up, false, true});
      continue;
    }
    it->seen = true;
    // A fall that slows by more than gravity could in a frame has met something.
    if (!it->landed && up > it->lastUp + 0.5f) it->landed = true;
    // From -4 to -3.9 an item is still falling; from -4 to 1 it has landed, and the 1 counts at
    // once.
    if (it->landed) g.maxUpSpeed = std::max(g.maxUpSpeed, static_cast<double>(up));
    it->lastUp = up;
  }
  const auto gone = std::remove_if(watched_.begin(), watched_.end(), [](const Watched& w) { return !w.seen; });
  // remove_if packs the kept entries in front, so the tail is what left and must be counted before
  // the erase. An item that comes back later counts as entered again.
  g.left += static_cast<int>(watched_.end() - gone);
  watched_.erase(gone, watched_.end());
}

void TruckSummary::CountLostOnDrive(Truck& truck, Game& g) {
  auto* carrier = truck._carrier.get();
  auto* volume = carrier ? carrier->sceneObject().GetComponent<engine::BoxCollider>() : nullptr;
  if (!volume) return;
  const OrientedBox cargo = OrientedBox::Simulated(*volume);
  // Counted afresh at each look, so goods back inside the volume are no longer lost; goods that
  // are gone or have no box count as lost.
  g.lostOnDrive = 0;
  for (const auto& h : atEnd_) {
    const engine::SceneObject* o = h.get();
    auto* box = o ? o->GetComponent<engine::BoxCollider>() : nullptr;
    if (!box || !OrientedBox::Simulated(*box).Overlaps(cargo)) ++g.lostOnDrive;
  }
}

void TruckSummary::Observe() {
  if (!truck_) {
    truck_ = world_.FindObjectOfType<Truck>();
    // watched_ holds bare pointers, which must not be matched against a new truck's goods.
    if (truck_) games_.emplace_back(), watched_.clear(), atEnd_.clear();  // a new scene, a new game
  }
  Truck* truck = truck_.get();
  if (!truck || games_.empty()) return;
  Game& g = games_.back();
  if (!g.loadingEnded) WatchCargo(*truck, g);
  if (g.loadingEnded) {
    CountLostOnDrive(*truck, g);
    const engine::Vec3 p = truck->transform().position();
    // Height is left out: from (0, 0, 0) to (3, 1, 4) is 5.
    g.drove = glm::length(engine::Vec2{p.x - g.endOfLoading.x, p.z - g.endOfLoading.z});
    auto* body = truck->sceneObject().GetComponent<engine::RigidBody>();
    // Along the ground: resting on its springs the body still carries a step's worth of
    // gravity in its vertical speed.
    const engine::Vec3 v = body ? body->velocity() : engine::Vec3{0, 0, 0};
    g.speedAtExit = glm::length(engine::Vec2{v.x, v.z});
  }
  if (!g.score)
    if (auto* end = endPanel_.shown())
      if (auto* label = end->Score.get()) {
        int value = 0;
        const std::string& t = label->text;
        auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
        // The whole label must be a number: 120 is taken, while an empty text or 120 followed by a
        // word leaves the score unset, to be tried again at the next look.
        if (ec == std::errc() && ptr == t.data() + t.size()) g.score = value;
      }
}

std::string TruckSummary::Json(const Game& g) {
  std::string mismatch;
  for (std::size_t i = 0; i < g.mismatch.size(); ++i) mismatch += (i ? ", \"" : "\"") + g.mismatch[i] + "\"";
  return fmt::format(
      "{{\"items\": {}, \"truth\": {}, \"sameGoods\": {}, \"score\": {}, \"reward\": {}, \"released\": {}, \"drove\": {:.3f}, "
      "\"speedAtExit\": {:.3f}, \"loadingEnded\": {}, \"entered\": {}, \"left\": {}, \"lostOnDrive\": {}, "
      "\"maxUpSpeed\": {:.3f}, \"mismatch\": [{}]}}",
      g.items, g.truth, g.sameGoods, g.score ? std::to_string(*g.score) : "null", g.reward, g.released, g.drove,
      g.speedAtExit,
      g.loadingEnded, g.entered, g.left, g.lostOnDrive, g.maxUpSpeed, mismatch);
}

std::string TruckSummary::LastJson() const { return games_.empty() ? "null" : Json(games_.back()); }

std::string TruckSummary::AllJson() const {
  std::string out = "[";
  for (std::size_t i = 0; i < games_.size(); ++i) out += (i ? ",\n    " : "\n    ") + Json(games_[i]);
  return out + (games_.empty() ? "]" : "\n  ]");
}
