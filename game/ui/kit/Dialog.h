#pragma once
// A two-button confirmation dialog, the root of an object made from the kit's dialog
// template. Either button runs its callback (when one is set) and closes the dialog.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"

class Dialog : public engine::Component {
  ENGINE_COMPONENT(Dialog)
 public:
  using CallBack = std::function<void()>;

  engine::Handle<engine::TextLabel> Title;
  engine::Handle<engine::Button> OKButton;
  engine::Handle<engine::Button> CanelButton;

  // Replaces both callbacks (either may be empty) and the title.
  void ShowDialog(const std::string& title, CallBack okCallBack, CallBack cancelCallBack);
  // True from a button press on: the object is on its way out and takes no new dialog.
  bool closing() const { return closing_; }

  void OnCreate() override;

 private:
  void OnOk();
  void OnCancel();
  void Close(const CallBack& callBack);

  CallBack _okCallBack;
  CallBack _cancelCallBack;
  bool closing_ = false;
};
