#pragma once
// One of the kit's function groups: it acts on item keys as the kit defines.
#include <string_view>

#include "game/ui/kit/KitTypes.h"

namespace kit {

class IKitFunctionGroup {
 public:
  virtual ~IKitFunctionGroup() = default;
  virtual KitGroup group() const = 0;
  virtual void HandleItem(std::string_view itemKey) = 0;
};

}  // namespace kit
