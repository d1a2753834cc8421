#include "engine/core/Handle.h"

#include <string>

namespace engine {

namespace detail {
thread_local HandleRecorder* gHandleRecorder = nullptr;
}

void HandleBase::Remap(const std::unordered_map<const Object*, std::shared_ptr<Object>>& map) {
  auto target = target_.lock();
  if (!target) return;
  auto it = map.find(target.get());
  if (it != map.end()) target_ = it->second;
}

void HandleBase::ThrowDead(const char* type) {
  throw DeadHandleError(std::string("use of a handle whose target is gone (") + type + ")");
}

}  // namespace engine
