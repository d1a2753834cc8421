/*
 * Turns a score event into the opened end panel. The listener registered at creation writes the
 * message's data into the score label, then asks the panel controller to show this panel with the
 * others hidden. Both buttons lead to one click handler, which passes the restart on to the main
 * canvas.
 */
#include "game/ui/PanelEnd.h"

#include <cstdint>

#include "engine/platform/Log.h"
#include "game/framework/GlobalEventHandler.h"
#include "game/framework/TextOf.h"
#include "game/ui/PanelController.h"
#include "game/ui/WhileAlive.h"

namespace Velmora::Orvel::Scripts {

std::string PanelEnd::DataText(const EventMessagePtr& message) {
  if (!message || !message->data.has_value()) return {};
  const std::any& d = message->data;
  // The pointer form of any_cast matches the exact stored type and yields null otherwise, with no
  // numeric conversion: a short, for instance, matches none of these and ends at the warning.
  if (auto* v = std::any_cast<std::int32_t>(&d)) return TextOf(*v);
  if (auto* v = std::any_cast<std::int64_t>(&d)) return TextOf(*v);
  if (auto* v = std::any_cast<unsigned>(&d)) return TextOf(*v);
  if (auto* v = std::any_cast<float>(&d)) return TextOf(*v);
  if (auto* v = std::any_cast<double>(&d)) return TextOf(*v);
  if (auto* v = std::any_cast<std::string>(&d)) return *v;
  if (auto* v = std::any_cast<const char*>(&d)) return TextOf(*v);
  engine::Log::Warning(std::string("结算分数的类型无法显示: ") + d.type().name());
  return {};
}

void PanelEnd::OnCreate() {
  Velmora::common::GlobalEventHandler::AddListener(world(), Velmora::common::GlobalEvt::AddScore,
                                                   EventCallback::Bind<&PanelEnd::AddScore>(this));
}

void PanelEnd::OnFirstFrame() {
  if (auto* b = Continue.get()) b->AddClickListener(WhileAlive<&PanelEnd::OnClickRestart>(this));
  if (auto* b = Restart.get()) b->AddClickListener(WhileAlive<&PanelEnd::OnClickRestart>(this));
}

void PanelEnd::AddScore(const EventMessagePtr& obj) {
  const std::string text = DataText(obj);
  engine::Log::Info(text);
  if (auto* label = Score.get()) label->text = text;
  // Comes after the label is written, so the panel opens with its score in place; it opens for
  // empty text too.
  if (auto* panels = PanelController::instance(world())) panels->Show(Panel::End, true);
}

void PanelEnd::OnClickRestart() {
  if (auto* m = main.get()) m->RestartGame();
}

}  // namespace Velmora::Orvel::Scripts
