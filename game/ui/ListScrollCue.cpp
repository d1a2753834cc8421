/*
 * Compares the part of the list hidden at either end with a threshold and switches each cue to
 * match.
 */
#include "game/ui/ListScrollCue.h"

void ListScrollCue::OnAfterUpdate() {
  const auto* view = list.get();
  auto show = [](const engine::Handle<engine::SceneObject>& cue, bool on) {
    // Acts just when the state differs, so a cue that is already right is left alone.
    if (auto* o = cue.get(); o && o->activeSelf() != on) o->SetActive(on);
  };
  show(startCue, view && view->HiddenAtStart() > minimumHidden);
  show(endCue, view && view->HiddenAtEnd() > minimumHidden);
}
