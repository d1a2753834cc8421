#pragma once
// A kit view that remembers what it was asked to show and lets a test answer the
// authentication screen.
#include <functional>
#include <string>
#include <vector>

#include "game/ui/kit/IKitView.h"

struct RecordingKitView : kit::IKitView {
  std::vector<std::string> toasts;
  std::vector<std::pair<std::string, std::string>> pages;  // title, body
  std::function<void()> verify, cancel;
  int authScreens = 0;

  void ShowToast(std::string_view text) override { toasts.emplace_back(text); }
  void ShowTextPage(std::string_view title, std::string_view body) override { pages.emplace_back(title, body); }
  void ShowRealNameAuthentication(std::function<void()> onVerified, std::function<void()> onCancelled) override {
    ++authScreens;
    verify = std::move(onVerified);
    cancel = std::move(onCancelled);
  }
};
