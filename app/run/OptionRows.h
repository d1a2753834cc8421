#pragma once
// Builders for the rows of the option table (app/run/OptionTable.cpp): each makes one row from
// a name, what its value is, a help text and the field it sets, and derives the check and
// the error message from the range, so that no option says the same thing twice.
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "app/run/AppOptions.h"

struct OptionRow {
  std::string name;   // "--fps"
  std::string value;  // shown after the name in --help ("N", "FILE", "store|props"); empty: a switch
  std::string help;   // lines for --help, '\n' between them
  // Applies the value (empty for a switch); the error text when it is refused.
  std::function<std::optional<std::string>(AppOptions&, const std::string&)> set;
};

namespace option_rows {

// The value as it may be echoed on the terminal: escaped and cut.
std::string Echo(const std::string& value);
std::string Short(double number);  // 0.05, 10, 1000

template <class T, class V>
void Store(T& target, V value) {
  target = static_cast<T>(value);
}
template <class T, class V>
void Store(std::optional<T>& target, V value) {
  target = static_cast<T>(value);
}

std::optional<double> ParseNumber(const std::string& text);
std::optional<long long> ParseWhole(const std::string& text);

OptionRow Switch(std::string name, std::string help, bool AppOptions::*field);
// A decimal number within [low, high]; `unit` names it in the error ("a number of seconds").
template <class Field>
OptionRow Number(std::string name, std::string value, double low, double high, std::string help, Field field,
                 std::string unit = "a number") {
  const std::string error = name + " needs " + unit + (high >= 1e300 ? ", " + Short(low) + " or more"
                                                                     : " from " + Short(low) + " to " + Short(high));
  return {name, std::move(value), std::move(help), [=](AppOptions& o, const std::string& v) -> std::optional<std::string> {
            auto n = ParseNumber(v);
            if (!n || *n < low || *n > high) return error;
            Store(o.*field, *n);
            return std::nullopt;
          }};
}
// A whole number within [low, high].
template <class Field>
OptionRow Whole(std::string name, std::string value, long long low, long long high, std::string help, Field field,
                std::string unit = "a whole number") {
  const std::string error = name + " needs " + unit + " from " + std::to_string(low) + " to " + std::to_string(high);
  return {name, std::move(value), std::move(help), [=](AppOptions& o, const std::string& v) -> std::optional<std::string> {
            auto n = ParseWhole(v);
            if (!n || *n < low || *n > high) return error;
            Store(o.*field, *n);
            return std::nullopt;
          }};
}
// A path; empty is refused.
OptionRow Path(std::string name, std::string value, std::string help, std::string AppOptions::*field);
// One of a few words.
OptionRow Choice(std::string name, std::vector<std::string> words, std::string help, std::string AppOptions::*field);
// Anything else: the setter does its own checking.
OptionRow Custom(std::string name, std::string value, std::string help,
                 std::function<std::optional<std::string>(AppOptions&, const std::string&)> set);

}  // namespace option_rows
