/*
 * Fills the end panel's summary lines when the final score is announced. Creation subscribes to
 * the score event; the handler extracts a whole number from the message, updates the best score
 * kept for the world, counts the goods afresh and writes the labels.
 */
#include "game/ui/EndSummary.h"

#include <algorithm>
#include <any>
#include <string>

#include "game/framework/GlobalEventHandler.h"
#include "game/loading/Truck.h"

namespace {

void SetText(const engine::Handle<engine::TextLabel>& label, std::string text) {
  if (auto* l = label.get()) l->text = std::move(text);
}

}  // namespace

EndSummary::Counts EndSummary::CountsOf(const MainCanvas* main) {
  Counts c;
  if (!main) return c;
  c.collected = static_cast<int>(main->ItemList.size());
  // An entry counts as loaded only if its object still exists and carries a GoodsItemController.
  if (const auto* truck = main->truck.get())
    for (const auto& h : truck->items)
      if (auto* o = h.get(); o && o->GetComponent<GoodsItemController>()) ++c.loaded;
  // Ten collected and twelve loaded give 0 lost, not -2.
  c.lost = std::max(0, c.collected - c.loaded);
  return c;
}

std::optional<std::int64_t> EndSummary::ScoreOf(const Velmora::Orvel::Scripts::EventMessagePtr& message) {
  if (!message) return std::nullopt;
  const std::any& d = message->data;
  // any_cast needs the exact stored type, so a score held as a float, for example, yields nothing.
  if (auto* v = std::any_cast<std::int32_t>(&d)) return *v;
  if (auto* v = std::any_cast<std::int64_t>(&d)) return *v;
  return std::nullopt;
}

void EndSummary::OnCreate() {
  Velmora::common::GlobalEventHandler::AddListener(world(), Velmora::common::GlobalEvt::AddScore,
                                                   Velmora::Orvel::Scripts::EventCallback::Bind<&EndSummary::OnScore>(this));
}

void EndSummary::OnScore(const Velmora::Orvel::Scripts::EventMessagePtr& message) { Fill(ScoreOf(message)); }

void EndSummary::Fill(std::optional<std::int64_t> score) {
  auto& best = BestScore.In(world());
  // A first score of 0 or less still becomes the best, since an empty best is tested for
  // separately. Without a score the old best stands.
  if (score && (!best || *score > *best)) best = score;
  const Counts c = CountsOf(main.get());
  SetText(Collected, "购物车收集  " + std::to_string(c.collected) + " 件");
  SetText(Loaded, "装上卡车  " + std::to_string(c.loaded) + " 件");
  SetText(Lost, "途中掉落  " + std::to_string(c.lost) + " 件");
  SetText(Best, best ? "最高分  " + std::to_string(*best) : std::string("最高分  —"));
}
