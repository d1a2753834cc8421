#pragma once
// Small helpers that build UI elements by code, so that scene code names only what
// differs: where an element sits, its colour and its text.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiDrawList.h"

class UiFactory {
 public:
  // The colours our screens share.
  static engine::UiColor Dim() { return {0, 0, 0, 0.55f}; }
  static engine::UiColor Card() { return engine::UiColor::FromBytes(250, 248, 242); }
  static engine::UiColor Ink() { return engine::UiColor::FromBytes(50, 50, 50); }
  static engine::UiColor Accent() { return engine::UiColor::FromBytes(240, 136, 38); }
  static engine::UiColor Quiet() { return engine::UiColor::FromBytes(150, 150, 150); }
  static engine::UiColor White() { return {1, 1, 1, 1}; }

  // An element with a rectangle; stretched over its parent unless placed afterwards.
  static engine::SceneObject* Element(const std::string& name, engine::SceneObject* parent);
  // An element of a fixed size at one anchor point of its parent.
  static engine::SceneObject* Placed(const std::string& name, engine::SceneObject* parent, engine::Vec2 anchor,
                                     engine::Vec2 size, engine::Vec2 position = {0, 0});

  static engine::Image* AddImage(engine::SceneObject* object, engine::UiColor color, bool catchesPointer = true);
  // The dimmed backdrop of a dialog or page: it catches the pointer, and toasts wait
  // behind it.
  static engine::Image* AddDim(engine::SceneObject* object);
  // Labels never catch the pointer: a click on a button's text is the button's.
  static engine::TextLabel* AddLabel(engine::SceneObject* object, const std::string& text, float fontSize,
                                     engine::UiColor color,
                                     engine::UiHorizontalAlign h = engine::UiHorizontalAlign::Center,
                                     engine::UiVerticalAlign v = engine::UiVerticalAlign::Middle);
  // A placed element carrying a label.
  static engine::TextLabel* Caption(engine::SceneObject* parent, const std::string& name, engine::Vec2 anchor,
                                    engine::Vec2 size, engine::Vec2 position, const std::string& text,
                                    float fontSize, engine::UiColor color,
                                    engine::UiHorizontalAlign h = engine::UiHorizontalAlign::Center);
  // A titled card named "Card" on a dimmed panel, a little above the middle: toasts show
  // near the bottom of the screen and must not cover its buttons.
  static engine::SceneObject* ModalCard(engine::SceneObject* panel, engine::Vec2 size, const std::string& title);
  // A filled button with a centred caption child named "Text".
  static engine::Button* MakeButton(const std::string& name, engine::SceneObject* parent, engine::Vec2 anchor,
                                    engine::Vec2 size, engine::Vec2 position, const std::string& caption,
                                    engine::UiColor fill = Accent(), engine::UiColor textColor = White(),
                                    float fontSize = 30);
};
