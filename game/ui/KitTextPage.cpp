/*
 * Shows a window of consecutive lines starting at firstLine_, one per row label. Scrollbar changes
 * and drags both end in ScrollTo, which clamps the line, moves the bar to match and has Refresh
 * rewrite the labels.
 */
#include "game/ui/KitTextPage.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

// Text that fits cannot scroll: 25 lines in 10 rows give 15, while 6 lines give 0 instead of -4.
int KitTextPage::maxFirstLine() const {
  return std::max(0, static_cast<int>(lines.size()) - static_cast<int>(rows.size()));
}

void KitTextPage::Setup() {
  if (auto* bar = scrollbar.get()) {
    const float visible = lines.empty() ? 1.0f : static_cast<float>(rows.size()) / static_cast<float>(lines.size());
    bar->SetSize(std::min(1.0f, visible));
    // The bar may outlive this page's component.
    bar->AddValueChangedListener([self = engine::Handle<KitTextPage>(this)](float value) {
      if (auto* page = self.get())
        page->ScrollTo(static_cast<int>(std::lround(value * static_cast<float>(page->maxFirstLine()))));
    });
  }
  Refresh();
}

void KitTextPage::ScrollTo(int line) {
  firstLine_ = std::clamp(line, 0, maxFirstLine());
  if (auto* bar = scrollbar.get()) {
    const int maxLine = maxFirstLine();
    // Set without notifying, because the listener added in Setup would call ScrollTo again.
    bar->SetValueWithoutNotify(maxLine > 0 ? static_cast<float>(firstLine_) / static_cast<float>(maxLine) : 0.0f);
  }
  Refresh();
}

void KitTextPage::OnBeginDrag(const engine::PointerEvent&) { dragRest_ = 0; }

void KitTextPage::OnDrag(const engine::PointerEvent& event) {
  // Pushing the text up (y grows upwards) reveals the lines below.
  const auto* canvas = sceneObject().GetComponentInParent<engine::Canvas>();
  const float scale = canvas ? canvas->scaleFactor() : 1.0f;
  dragRest_ += event.delta.y / (scale > 0 ? scale : 1.0f);
  // The cast truncates toward zero, so slow drags add up and the remainder keeps its sign: with
  // 36-unit rows, 80 scrolls 2 lines and leaves 8, and -80 scrolls -2 and leaves -8.
  const int whole = static_cast<int>(dragRest_ / rowHeight);
  if (whole == 0) return;
  dragRest_ -= static_cast<float>(whole) * rowHeight;
  ScrollTo(firstLine_ + whole);
}

void KitTextPage::Refresh() {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    auto* row = rows[i].get();
    if (!row) continue;
    const std::size_t line = static_cast<std::size_t>(firstLine_) + i;
    row->text = line < lines.size() ? lines[line] : std::string();
  }
}
