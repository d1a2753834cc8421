#include "game/ui/kit/Dialog.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

void Dialog::OnCreate() {
  // The buttons may outlive this component: their listeners check it is still there.
  const engine::Handle<Dialog> self(this);
  if (auto* ok = OKButton.get()) ok->AddClickListener([self] {
      if (auto* d = self.get()) d->OnOk();
    });
  if (auto* cancel = CanelButton.get()) cancel->AddClickListener([self] {
      if (auto* d = self.get()) d->OnCancel();
    });
}

void Dialog::ShowDialog(const std::string& title, CallBack okCallBack, CallBack cancelCallBack) {
  _okCallBack = std::move(okCallBack);
  _cancelCallBack = std::move(cancelCallBack);
  if (auto* label = Title.get()) label->text = title;
}

void Dialog::OnOk() { Close(_okCallBack); }

void Dialog::OnCancel() { Close(_cancelCallBack); }

void Dialog::Close(const CallBack& callBack) {
  if (closing_) return;  // both buttons in one frame: the first one counts
  // Marked first, so that a dialog asked for by the callback is a new one.
  closing_ = true;
  const CallBack run = callBack;
  sceneObject().SetActive(false);
  if (run) run();
  world().Destroy(&sceneObject());
}
