#include "game/ui/PanelJoyParts.h"

#include "game/ui/UiFactory.h"

using engine::UiColor;
using Velmora::Orvel::Scripts::PanelJoy;

PanelJoyParts PanelJoyParts::Build(engine::SceneObject* canvas) {
  auto* joy = UiFactory::Element("PanelJoy", canvas);
  joy->GetComponent<engine::RectTransform>()->anchorMax = {0.28f, 0.65f};  // clear of the Age notice
  // Upright, the notice sits lower in a taller canvas and reaches further left.
  joy->GetComponent<engine::RectTransform>()->Portrait().anchorMax = {0.28f, 0.4f};
  auto* panel = joy->AddComponent<PanelJoy>();
  // The touch area takes the finger but draws nothing: only the stick shows.
  UiFactory::AddImage(joy, UiColor{1, 1, 1, 0});
  // Readable over the bright floor and over the dimmed start screen alike.
  auto* hint = UiFactory::Placed("Hint", joy, {0.5f, 0}, {240, 36}, {0, 34});
  // Upright, the area is narrower than the hint: it starts at the screen's left edge instead.
  auto& hintUpright = hint->GetComponent<engine::RectTransform>()->Portrait();
  hintUpright.anchorMin = hintUpright.anchorMax = hintUpright.pivot = {0, 0};
  hintUpright.anchoredPosition = {12, 34};
  UiFactory::AddImage(hint, UiColor{0, 0, 0, 0.35f}, false);
  UiFactory::AddLabel(hint, "按住拖动，推动购物车", 20, UiColor{1, 1, 1, 0.85f});
  // Round sprites drawn by tools/ui/make_sprites.py; tinted here.
  auto* ring = UiFactory::Placed("Background", joy, {0.5f, 0.5f}, {220, 220});
  UiFactory::AddImage(ring, UiColor{1, 1, 1, 0.75f}, false)->sprite = kBaseSprite;
  auto* knob = UiFactory::Placed("Handle", ring, {0.5f, 0.5f}, {96, 96});
  UiFactory::AddImage(knob, UiColor{1, 1, 1, 0.9f}, false)->sprite = kKnobSprite;
  auto* joystick = joy->AddComponent<engine::Joystick>();
  joystick->background = ring->GetComponent<engine::RectTransform>();
  joystick->handle = knob->GetComponent<engine::RectTransform>();
  return {panel, joystick};
}
