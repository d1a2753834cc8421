/*
 * Hands out instance ids from one process-wide counter starting at 1, copies included.
 */
#include "engine/core/Object.h"

namespace engine {

namespace {
std::uint64_t NextId() {
  static std::uint64_t next = 1;
  return next++;
}
}  // namespace

Object::Object() : id_(NextId()) {}
Object::Object(const Object&) : std::enable_shared_from_this<Object>(), id_(NextId()) {}

}  // namespace engine
