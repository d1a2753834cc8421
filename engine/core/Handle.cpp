/*
 * Holds the handle recorder's per-thread slot, the redirection of handles after a copy, and the
 * dead-handle error.
 */
#include "engine/core/Handle.h"

#include <string>

#include "engine/core/TypeName.h"

namespace engine {

namespace detail {
thread_local HandleRecorder* gHandleRecorder = nullptr;
}

void HandleBase::Remap(const std::unordered_map<const Object*, std::shared_ptr<Object>>& map) {
  auto target = target_.lock();
  if (!target) return;
  auto it = map.find(target.get());
  // Both fields change together, because alive() trusts raw_ whenever target_ has not expired.
  if (it != map.end()) target_ = it->second, raw_ = it->second.get();
}

void HandleBase::ThrowDead(const std::type_info& type) {
  throw DeadHandleError("use of a handle whose target is gone (" + ReadableTypeName(type) + ")");
}

}  // namespace engine
