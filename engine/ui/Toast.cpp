#include "engine/ui/Toast.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// Rough width in font sizes: wide (CJK) characters take a full em, others a little
// less than half (the average of Latin letters and digits).
float EstimateEms(const std::string& text) {
  float ems = 0;
  for (unsigned char c : text) {
    if (c < 0x80)
      ems += 0.45f;
    else if (c >= 0xE0)
      ems += 1.0f;  // lead byte of a three- or four-byte character
  }
  return ems;
}

}  // namespace

void Toast::Show(std::string message, double seconds) {
  const double now = world().clock().unscaledTime();
  if (!IsShowing() || message != message_) since_ = now;
  message_ = std::move(message);
  until_ = now + seconds;
}

void Toast::Hide() { until_ = -1; }

bool Toast::IsShowing() const {
  return attached() && !message_.empty() && world().clock().unscaledTime() < until_;
}

Toast& Toast::Of(World& world) {
  // Active toasts register with the UI system, so no scene walk is needed.
  if (Toast* t = world.Service<UiSystem>().FirstToast()) return *t;
  SceneObject* o = world.CreateObject("Toast");
  world.MarkSurvivesLoad(o);
  return *o->AddComponent<Toast>();
}

void Toast::AppendTo(UiDrawList& list, float screenWidth, float screenHeight) const {
  if (!IsShowing()) return;
  // Small: a note at the bottom, not a banner over the game.
  const float font = std::clamp(std::min(screenWidth, screenHeight) / 40.0f, 13.0f, 22.0f);
  const float pad = font * 0.5f;
  const float maxWidth = std::min(screenWidth * 0.9f, font * 36);
  const float textWidth = std::min(EstimateEms(message_) * font, maxWidth - 2 * pad);
  const float lines = std::max(1.0f, std::ceil(EstimateEms(message_) * font / std::max(1.0f, maxWidth - 2 * pad)));
  const float width = textWidth + 2 * pad;
  const float height = lines * font * 1.3f + 2 * pad;
  // Clear of the bottom strip, where hints and the goods list sit.
  const UiRect box{(screenWidth - width) * 0.5f, screenHeight * 0.1f, width, height};
  const float fade = static_cast<float>(
      std::clamp((world().clock().unscaledTime() - since_) / kFadeInSeconds, 0.0, 1.0));
  UiColor back = backgroundColor, ink = textColor;
  back.a *= fade;
  ink.a *= fade;
  list.AddRect(box, back);
  list.AddText(UiRect{box.x + pad, box.y + pad, box.width - 2 * pad, box.height - 2 * pad}, ink, message_, font,
               UiHorizontalAlign::Center, UiVerticalAlign::Middle, true);
}

void Toast::OnEnable() { world().Service<UiSystem>().RegisterToast(*this); }
void Toast::OnDisable() {
  if (auto* ui = world().FindService<UiSystem>()) ui->UnregisterToast(*this);
}

}  // namespace engine
