/*
 * Writes the end of a game as text and hashes that text. Canonical goes through bodies, carts,
 * trucks, goods lists and score in that order; Of runs the result through Fnv1a and prints it in
 * hex. Body lines are sorted and shoppers go by index, while cart layers and truck goods keep
 * their own order, which is part of what is compared. Rewording a line changes the hash, so hashes
 * compare only between builds that write the same text.
 */
#include "app/record/StateHash.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "game/loading/ItemList.h"
#include "game/loading/Truck.h"
#include "game/shopping/GoodsItemController.h"
#include "game/shopping/PlayerController.h"

namespace {

constexpr double kGrid = 1e4;  // placements are kept to 1e-4

long long Snap(float v) {
  // Rounding a NaN or an infinity to an integer gives no dependable result, so they share one
  // marker value.
  if (!std::isfinite(v)) return std::numeric_limits<long long>::min();
  // 1.23456 becomes 12346; two close values on either side of a rounding edge still differ.
  return std::llround(static_cast<double>(v) * kGrid);
}

std::string Placement(const engine::Vec3& p, engine::Quat q) {
  // q and -q turn alike; the one with w >= 0 stands for both.
  if (q.w < 0) q = -q;
  return fmt::format("{} {} {} {} {} {} {}", Snap(p.x), Snap(p.y), Snap(p.z), Snap(q.w), Snap(q.x), Snap(q.y),
                     Snap(q.z));
}

std::string Lines(std::vector<std::string> lines) {
  // Sorting frees the text from the order in which the world lists its bodies.
  std::sort(lines.begin(), lines.end());
  std::string out;
  for (const auto& l : lines) out += l + '\n';
  return out;
}

}  // namespace

std::string StateHash::Canonical(engine::World& world, std::optional<int> score) {
  std::string out;
  // Bodies, by name and placement: equal names are told apart by where they lie.
  std::vector<std::string> bodies;
  for (auto* body : world.FindObjectsOfType<engine::RigidBody>(true)) {
    const auto& o = body->sceneObject();
    bodies.push_back(fmt::format("body {} {} {}", o.name(), o.activeInHierarchy() ? 1 : 0,
                                 Placement(body->position(), body->rotation())));
  }
  out += Lines(std::move(bodies));

  std::vector<PlayerController*> shoppers = world.FindObjectsOfType<PlayerController>(true);
  std::sort(shoppers.begin(), shoppers.end(),
            [](const PlayerController* a, const PlayerController* b) { return a->playerIndex < b->playerIndex; });
  for (auto* pc : shoppers) {
    const CartStack& stack = pc->cartStack();
    out += fmt::format("cart {} layers {}\n", pc->playerIndex, stack.layerCount());
    for (std::size_t level = 0; level < stack.layerCount(); ++level) {
      out += fmt::format("  layer {}:", level);
      for (auto* child : stack.Layer(level)->children())
        if (auto* goods = child->GetComponent<GoodsItemController>())
          out += fmt::format(" {}/{}", ToString(goods->GoodsType()), goods->Reward());
      out += '\n';
    }
  }

  // The truck's goods in order of entry: the order is part of how loading went.
  for (auto* truck : world.FindObjectsOfType<Velmora::Orvel::Scripts::Truck>(true)) {
    // The count takes in entries whose handle gives null, the names do not: three entries with one
    // gone print 3 and two names.
    out += fmt::format("truck {}:", truck->items.size());
    for (const auto& item : truck->items)
      if (auto* o = item.get()) out += " " + o->name();
    out += '\n';
  }

  for (auto* list : world.FindObjectsOfType<Velmora::Orvel::Scripts::ItemList>(true)) {
    out += "list:";
    if (const auto& data = list->goodsDatas())
      for (const auto& d : *data) out += fmt::format(" {}x{}", ToString(d.type), d.count);
    out += '\n';
  }

  out += "score " + (score ? std::to_string(*score) : std::string("none")) + '\n';
  return out;
}

// The xor comes before the multiply, which is what makes it 1a, and the product wraps modulo 2^64.
// Reading unsigned bytes keeps those above 127 from spreading sign bits into the upper part of the
// hash.
std::uint64_t StateHash::Fnv1a(const std::string& text) {
  std::uint64_t h = 14695981039346656037ull;
  for (const unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

std::string StateHash::Of(engine::World& world, std::optional<int> score) {
  return fmt::format("{:016x}", Fnv1a(Canonical(world, score)));
}
