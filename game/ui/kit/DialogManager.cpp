/*
 * Keeps a handle to one dialog object and makes a new one from the template when that is gone or
 * closing. ShowDialog then fills in whichever dialog it gets.
 */
#include "game/ui/kit/DialogManager.h"

#include "engine/core/World.h"
#include "game/ui/kit/KitDialogTemplate.h"

void DialogManager::ShowDialog(const std::string& title, Dialog::CallBack okCallBack,
                               Dialog::CallBack cancelCallBack) {
  if (auto* dialog = GetDialog()) dialog->ShowDialog(title, std::move(okCallBack), std::move(cancelCallBack));
}

Dialog* DialogManager::current() const {
  auto* object = _dialog.get();
  auto* dialog = object ? object->GetComponent<Dialog>() : nullptr;
  return dialog && !dialog->closing() ? dialog : nullptr;
}

Dialog* DialogManager::GetDialog() {
  // A pressed dialog is only destroyed at the end of the frame; it counts as gone.
  if (!current()) {
    // Cleared first, so that if nothing can be instantiated current() gives nullptr and ShowDialog
    // does nothing.
    _dialog.Reset();
    if (auto* made = world().Instantiate(*kit::KitDialogTemplate::Get(world()), canvas())) {
      made->SetName("Dialog");
      _dialog = made;
    }
  }
  return current();
}
