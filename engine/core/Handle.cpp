#include "engine/core/Handle.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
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
  // typeid names are mangled; the message should name the type as the code does.
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(type, nullptr, nullptr, &status), std::free);
  const char* name = status == 0 && readable ? readable.get() : type;
  throw DeadHandleError(std::string("use of a handle whose target is gone (") + name + ")");
}

}  // namespace engine
