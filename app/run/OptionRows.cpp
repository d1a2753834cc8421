/*
 * Builds rows for the option table. Each factory returns a name, a value hint, a help text and a
 * setter that fills AppOptions or returns an error message. An empty value hint marks an option
 * without an argument, which is how AppOptions::Parse knows whether to read the next one.
 */
#include "app/run/OptionRows.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/platform/Log.h"

namespace option_rows {

std::string Echo(const std::string& value) { return engine::Log::Printable(value, 200); }

std::string Short(double number) {
  char text[32];
  // Drops needless digits: 60.0 gives "60" and 0.5 gives "0.5".
  std::snprintf(text, sizeof text, "%g", number);
  return text;
}

std::optional<double> ParseNumber(const std::string& text) {
  // strtod, not from_chars: the browser build's library has no floating-point from_chars.
  if (text.empty() || text.size() > 64 || std::isspace(static_cast<unsigned char>(text[0]))) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // The end test refuses trailing text such as "60fps"; the other refuses "inf", "nan" and
  // overflowing values such as "1e999".
  if (end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<long long> ParseWhole(const std::string& text) {
  long long value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // Refuses "12x", where reading stops early, and values too large for the type; from_chars itself
  // takes no leading space or plus sign.
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

OptionRow Switch(std::string name, std::string help, bool AppOptions::*field) {
  return {std::move(name), "", std::move(help), [field](AppOptions& o, const std::string&) -> std::optional<std::string> {
            o.*field = true;
            return std::nullopt;
          }};
}

OptionRow Path(std::string name, std::string value, std::string help, std::string AppOptions::*field) {
  // Built before name is moved into the row, as in Choice.
  const std::string error = name + " needs a path";
  return {std::move(name), std::move(value), std::move(help),
          [=](AppOptions& o, const std::string& v) -> std::optional<std::string> {
            if (v.empty()) return error;
            o.*field = v;
            return std::nullopt;
          }};
}

OptionRow Choice(std::string name, std::vector<std::string> words, std::string help, std::string AppOptions::*field) {
  std::string value, list;
  for (std::size_t i = 0; i < words.size(); ++i) {
    value += (i ? "|" : "") + words[i];
    // For a, b and c the hint becomes "a|b|c" and the message says "a, b or c".
    list += (i == 0 ? "" : i + 1 == words.size() ? " or " : ", ") + words[i];
  }
  const std::string error = name + " takes " + list;
  return {std::move(name), value, std::move(help), [=](AppOptions& o, const std::string& v) -> std::optional<std::string> {
            for (const auto& w : words)
              if (v == w) {
                o.*field = v;
                return std::nullopt;
              }
            return error;
          }};
}

OptionRow Custom(std::string name, std::string value, std::string help,
                 std::function<std::optional<std::string>(AppOptions&, const std::string&)> set) {
  return {std::move(name), std::move(value), std::move(help), std::move(set)};
}

}  // namespace option_rows
