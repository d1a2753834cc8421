/*
 * Follows the player's cart frame by frame for its widest spread, then counts the gathered goods
 * once, when the state turns to transport or end. Observe drives it all: it notes which shelf
 * holds each goods item, keeps measuring until Gather fills gathered_, and does nothing after
 * that. Until then Json writes null for the gathered figures.
 */
#include "app/record/CartSummary.h"

#include <fmt/format.h>

#include <cmath>
#include <set>

#include "game/flow/MainCanvas.h"
#include "game/shopping/GoodsController.h"
#include "game/shopping/PlayerController.h"

void CartSummary::NoteShelves() {
  int index = 0;
  for (auto* shelf : world_.FindObjectsOfType<GoodsController>()) {
    for (auto* child : shelf->sceneObject().children())
      if (auto* goods = child->GetComponent<GoodsItemController>()) shelfOf_[goods] = index;
    ++index;
  }
  // With no shelf in the world yet this stays false, and the next Observe looks again.
  shelvesNoted_ = index > 0;
}

const engine::SceneObject* CartSummary::CartOf(engine::SceneObject& player) {
  // A new player, or a cart that is gone, starts the search by name again; otherwise the handle
  // answers.
  if (cartOf_.get() != &player || !cart_) {
    cartOf_ = &player;
    cart_ = player.FindChild("手推车");
  }
  return cart_.get();
}

void CartSummary::Observe(MainCanvas* main) {
  if (!main) return;
  if (!shelvesNoted_) NoteShelves();
  if (gathered_) return;
  if (main->GameState == Game::GameTransport || main->GameState == Game::GameEnd) return Gather(*main);
  auto* player = main->player();
  if (!player) return;
  const auto* cart = CartOf(player->sceneObject());
  if (!cart) return;
  const CartStack stack = player->cartStack();
  if (const std::size_t count = stack.goodsCount(); count != watchedCount_) {
    watched_.clear();
    for (auto* goods : stack.GoodsBottomLayerFirst()) watched_.emplace_back(&goods->sceneObject());
    watchedCount_ = count;
  }
  const engine::Vec3 centre = cart->transform().position();
  for (const auto& handle : watched_) {
    const auto* goods = handle.get();
    if (!goods) {
      // No stack holds this many goods, so the counts differ next frame and the list is rebuilt.
      watchedCount_ = ~std::size_t{0};  // one left: look again next frame
      continue;
    }
    const engine::Vec3 d = goods->transform().position() - centre;
    const double spread = std::hypot(d.x, d.z);
    if (std::isfinite(spread) && spread > maxSpread_) maxSpread_ = spread;
    // Infinity marks a position that was not finite: no later spread exceeds it, so it stays, and
    // Json writes null, since JSON has no infinity.
    if (!std::isfinite(spread)) maxSpread_ = INFINITY;
  }
}

void CartSummary::Gather(MainCanvas& main) {
  Gathered g;
  std::set<int> shelves;
  for (const auto& handle : main.ItemList) {
    auto* goods = handle.get();
    if (!goods) continue;
    ++g.goods;
    ++g.kinds[ToString(goods->GoodsType())];
    g.score += goods->score;
    // Goods from one shelf count it once: items from shelves 0, 2 and 2 give two shelves.
    if (auto it = shelfOf_.find(goods); it != shelfOf_.end()) shelves.insert(it->second);
  }
  g.shelves = static_cast<int>(shelves.size());
  if (auto* player = main.player()) {
    g.layers = static_cast<int>(player->cartStack().layerCount());
    g.topLevel = player->cartStack().highestUsedLevel();
  }
  gathered_ = std::move(g);
}

std::string CartSummary::Json() const {
  const std::string spread = std::isfinite(maxSpread_) ? fmt::format("{:.3f}", maxSpread_) : "null";
  if (!gathered_)
    return fmt::format(
        "{{\"goods\": null, \"kinds\": null, \"layers\": null, \"topLevel\": null, \"shelves\": null, "
        "\"maxSpread\": {}, \"score\": null}}",
        spread);
  std::string kinds;
  for (const auto& [name, count] : gathered_->kinds) kinds += fmt::format("{}\"{}\": {}", kinds.empty() ? "" : ", ", name, count);
  return fmt::format(
      "{{\"goods\": {}, \"kinds\": {{{}}}, \"layers\": {}, \"topLevel\": {}, \"shelves\": {}, \"maxSpread\": {}, "
      "\"score\": {}}}",
      gathered_->goods, kinds, gathered_->layers, gathered_->topLevel, gathered_->shelves, spread, gathered_->score);
}
