#pragma once
// A scrollable text page of the kit: a window of display lines, moved by its scrollbar
// or by dragging the text.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/TextLabel.h"

class KitTextPage : public engine::Component, public engine::BeginDragHandler, public engine::DragHandler {
  ENGINE_COMPONENT(KitTextPage)
 public:
  std::vector<std::string> lines;
  std::vector<engine::Handle<engine::TextLabel>> rows;  // one label per visible line
  engine::Handle<engine::Scrollbar> scrollbar;
  float rowHeight = 36;  // canvas units

  int firstLine() const { return firstLine_; }
  int maxFirstLine() const;
  void ScrollTo(int firstLine);

  // Once lines, rows and scrollbar are set.
  void Setup();
  void OnBeginDrag(const engine::PointerEvent& event) override;
  void OnDrag(const engine::PointerEvent& event) override;

 private:
  void Refresh();
  int firstLine_ = 0;
  float dragRest_ = 0;  // drag distance not yet turned into whole lines
};
