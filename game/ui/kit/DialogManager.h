#pragma once
// Shows the kit's confirmation dialog on the kit's shared overlay canvas. One dialog at a
// time: asking again while one is open retitles it and replaces its callbacks.
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "game/ui/kit/Dialog.h"
#include "game/ui/kit/KitCanvasSingleton.h"

class DialogManager : public kit::KitCanvasSingleton<DialogManager> {
  ENGINE_COMPONENT(DialogManager)
 public:
  void ShowDialog(const std::string& title, Dialog::CallBack okCallBack, Dialog::CallBack cancelCallBack);

  // The dialog shown now, or nullptr.
  Dialog* current() const;

 private:
  Dialog* GetDialog();

  engine::Handle<engine::SceneObject> _dialog;
};
