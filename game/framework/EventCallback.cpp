/*
 * Splits a callback's qualified method name into class and method, as views into the text that
 * name_ returns.
 */
#include "game/framework/EventCallback.h"

namespace Velmora::Orvel::Scripts {

namespace {
// Splits "Ns::Class::Method" at the last "::" outside template brackets.
std::size_t LastScope(std::string_view name) {
  int depth = 0;
  // Going backwards, '>' enters a bracket and '<' leaves it. In "A::B<C::D>::Run" the "::" inside
  // is skipped and the result is 10.
  for (std::size_t i = name.size(); i-- > 1;) {
    const char c = name[i];
    if (c == '>') ++depth;
    if (c == '<') --depth;
    if (depth == 0 && c == ':' && name[i - 1] == ':') return i - 1;
  }
  return std::string_view::npos;
}
}  // namespace

std::string_view EventCallback::className() const {
  if (!name_) return {};
  const auto full = name_();
  const auto at = LastScope(full);
  return at == std::string_view::npos ? std::string_view() : full.substr(0, at);
}

std::string_view EventCallback::methodName() const {
  if (!name_) return {};
  const auto full = name_();
  const auto at = LastScope(full);
  // A name without "::" is all method, and className gives empty text for it.
  return at == std::string_view::npos ? full : full.substr(at + 2);
}

}  // namespace Velmora::Orvel::Scripts
