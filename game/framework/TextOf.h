#pragma once
// The text form of any value, as the log shows it: strings as they are, numbers in
// decimal, enumerations by the name their type gives through an ADL-found
// `ToString(value)` (falling back to the number), anything else through fmt or <<.
#include <fmt/format.h>

#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

namespace Velmora::Orvel::Scripts {

namespace detail {
template <class T>
concept HasAdlToString = requires(const T& v) {
  { ToString(v) } -> std::convertible_to<std::string_view>;
};
template <class T>
concept Streamable = requires(std::ostream& os, const T& v) { os << v; };
template <class T>
struct IsSmartPointer : std::false_type {};
template <class T>
struct IsSmartPointer<std::shared_ptr<T>> : std::true_type {};
template <class T, class D>
struct IsSmartPointer<std::unique_ptr<T, D>> : std::true_type {};
}  // namespace detail

template <class T>
std::string TextOf(const T& value) {
  if constexpr (std::is_same_v<T, std::nullptr_t>) {
    return "Null";
  } else if constexpr (std::is_pointer_v<T> && std::is_convertible_v<const T&, std::string_view>) {
    return value == nullptr ? std::string("Null") : std::string(value);
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return std::string(std::string_view(value));
  } else if constexpr (detail::HasAdlToString<T>) {
    return std::string(std::string_view(ToString(value)));
  } else if constexpr (std::is_same_v<T, char>) {
    return std::string(1, value);
  } else if constexpr (std::is_same_v<T, bool>) {
    return value ? "True" : "False";
  } else if constexpr (std::is_enum_v<T>) {
    return std::to_string(static_cast<long long>(value));
  } else if constexpr (std::is_arithmetic_v<T>) {
    return fmt::format("{}", value);
  } else if constexpr (std::is_pointer_v<T> || detail::IsSmartPointer<T>::value) {
    if (!value) return "Null";
    return TextOf(*value);
  } else if constexpr (fmt::is_formattable<T>::value) {
    return fmt::format("{}", value);
  } else if constexpr (detail::Streamable<T>) {
    std::ostringstream os;
    os << value;
    return os.str();
  } else {
    static_assert(sizeof(T) == 0, "give this type a ToString(value), a fmt formatter or an operator<<");
  }
}

}  // namespace Velmora::Orvel::Scripts
