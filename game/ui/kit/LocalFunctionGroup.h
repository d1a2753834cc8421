#pragma once
// A function group of the local kit. Item keys its handler does not take are written to
// the kit's debug log as not offered here.
#include <functional>
#include <string_view>

#include "game/ui/kit/IKitFunctionGroup.h"

namespace kit {

class IKit;

class LocalFunctionGroup : public IKitFunctionGroup {
 public:
  // The handler returns false for item keys it does not know.
  using Handler = std::function<bool(std::string_view itemKey)>;
  LocalFunctionGroup(KitGroup group, IKit& kit, Handler handler = {});

  KitGroup group() const override { return group_; }
  void HandleItem(std::string_view itemKey) override;

 private:
  KitGroup group_;
  IKit& kit_;
  Handler handler_;
};

}  // namespace kit
