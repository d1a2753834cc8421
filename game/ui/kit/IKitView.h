#pragma once
// What the kit puts on screen: toasts, scrollable text pages and its real-name
// authentication screen. The kit decides what to show; a view decides how.
#include <functional>
#include <string_view>

namespace kit {

class IKitView {
 public:
  virtual ~IKitView() = default;
  virtual void ShowToast(std::string_view text) = 0;
  virtual void ShowTextPage(std::string_view title, std::string_view body) = 0;
  // Exactly one of the two callbacks runs, when the player confirms or cancels.
  virtual void ShowRealNameAuthentication(std::function<void()> onVerified, std::function<void()> onCancelled) = 0;
};

}  // namespace kit
