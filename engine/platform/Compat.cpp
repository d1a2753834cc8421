#include "engine/platform/Compat.h"

#include <cerrno>
#include <cstdlib>
#include <string>

namespace engine {

std::from_chars_result FromCharsByStrtod(const char* first, const char* last, double& value) {
  // strtod also takes leading space, a '+', hex and a locale's decimal point; from_chars
  // takes none of them, so neither do we.
  if (first == last || *first == '+' || *first == ' ' || (*first >= '\t' && *first <= '\r'))
    return {first, std::errc::invalid_argument};
  const char* digits = *first == '-' ? first + 1 : first;
  if (last - digits >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
    value = 0;  // from_chars reads the "0" and stops at the 'x'
    return {digits + 1, std::errc()};
  }
  const std::string text(first, last);  // strtod needs a terminated string
  char* end = nullptr;
  errno = 0;
  const double parsed = std::strtod(text.c_str(), &end);
  const auto used = end - text.c_str();
  if (used == 0 || (used == 1 && *first == '-')) return {first, std::errc::invalid_argument};
  if (errno == ERANGE) return {first + used, std::errc::result_out_of_range};
  value = parsed;
  return {first + used, std::errc()};
}

}  // namespace engine
