#pragma once

namespace Velmora::Orvel::Scripts {

// A screen that the panel controller shows and hides, identified by a T.
template <class T>
class IUiPanel {
 public:
  virtual ~IUiPanel() = default;
  virtual bool IsShow() const = 0;
  virtual T type() const = 0;
  virtual void Show() = 0;
  virtual void BeforeShow() = 0;
  virtual void AfterShow() = 0;
  virtual void Hide() = 0;
  virtual void BeforeHide() = 0;
  virtual void AfterHide() = 0;
};

}  // namespace Velmora::Orvel::Scripts
