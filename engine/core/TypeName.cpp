/*
 * Turns typeid names into readable ones through the C++ ABI demangler, falling back to the raw
 * name when that fails.
 */
#include "engine/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string ReadableTypeName(const std::type_info& type) {
  int status = 0;
  // The demangler returns malloc memory, hence free as the deleter.
  std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  return status == 0 && readable ? std::string(readable.get()) : std::string(type.name());
}

std::string SimpleTypeName(const std::type_info& type) {
  const std::string full = ReadableTypeName(type);
  // The last "::" outside template arguments ends the qualification.
  std::size_t start = 0;
  // "a::B<c::D>" gives "B<c::D>": the inner "::" sits at depth 1 and is passed over.
  int depth = 0;
  for (std::size_t i = 0; i + 1 < full.size(); ++i) {
    if (full[i] == '<') ++depth;
    if (full[i] == '>') --depth;
    if (depth == 0 && full[i] == ':' && full[i + 1] == ':') start = i + 2;
  }
  return full.substr(start);
}

}  // namespace engine
