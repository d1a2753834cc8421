/*
 * Moves the game from the start screen into play. The work hangs on the hide hook, so hiding the
 * panel from elsewhere, as the joystick area does, starts the game as well. Button and permitted
 * drag share one click path.
 */
#include "game/ui/PanelStart.h"

#include "game/ui/PanelController.h"
#include "game/ui/PersonalInformationQuery.h"
#include "game/ui/WhileAlive.h"

namespace Velmora::Orvel::Scripts {

void PanelStart::OnCreate() {
  if (auto* button = ButtonStart.get()) button->AddClickListener(WhileAlive<&PanelStart::ClickStart>(this));
}

void PanelStart::BeforeShow() {
  if (auto* m = main.get()) m->SetGameState(Game::GameStart);
}

void PanelStart::AfterHide() {
  auto* m = main.get();
  if (m) {
    m->StartGame();
    m->SetGameState(Game::GamePlaying);
  }
  // Passing false leaves other panels up, among them the joystick area the player steers by.
  if (auto* panels = PanelController::instance(world())) panels->Show(Panel::Playing, false);
}

void PanelStart::ClickStart() {
  auto* panels = PanelController::instance(world());
  if (panels) {
    panels->Hide(Panel::Main);
    panels->Show(Panel::Playing, false);
  }
  if (auto* m = main.get()) m->StartGame();
}

void PanelStart::OnBeginDrag(const engine::PointerEvent&) {}

void PanelStart::OnDrag(const engine::PointerEvent&) {
  // Without a personal-information page nobody can have been verified.
  const auto* page = PersonalInformationQuery::ins.In(world()).get();
  // Checked on each drag event, not at the drag's beginning, so a verification that arrives midway
  // counts from the next movement.
  if (!page || !page->ISRealName) return;
  if (const auto* age = Age.get(); age && age->activeSelf()) return;
  ClickStart();
}

}  // namespace Velmora::Orvel::Scripts
