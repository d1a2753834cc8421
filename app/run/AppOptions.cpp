/*
 * Turns the command line into an AppOptions and prints the help text, both from the rows of one
 * option table. Parse looks up each argument, lets the row's setter store the value, and stops at
 * the first error. Conflicts between options are checked after the loop, so the order of the
 * arguments does not matter to them.
 */
#include "app/run/AppOptions.h"

#include "app/run/OptionTable.h"

namespace {

constexpr std::size_t kHelpColumn = 22;  // where help texts start

std::string UsageLine(const OptionRow& row) {
  std::string head = "  " + row.name + (row.value.empty() ? "" : " " + row.value);
  std::string out;
  std::size_t start = 0;
  bool first = true;
  // Runs once even for an empty help text, as 0 <= 0 holds; after the last line start is size + 1,
  // which ends the loop.
  while (start <= row.help.size()) {
    const std::size_t end = std::min(row.help.find('\n', start), row.help.size());
    const std::string line = row.help.substr(start, end - start);
    // A head of 21 characters still fits with one space before column 22; a longer one gets a line
    // of its own.
    if (first && head.size() + 1 <= kHelpColumn)
      out += head + std::string(kHelpColumn - head.size(), ' ') + line + "\n";
    else if (first)
      out += head + "\n" + std::string(kHelpColumn, ' ') + line + "\n";
    else
      out += std::string(kHelpColumn, ' ') + line + "\n";
    first = false;
    start = end + 1;
  }
  return out;
}

}  // namespace

std::string AppOptions::Usage() {
  std::string out = "Usage: supermarket [options]\n";
  for (const auto& row : OptionTable()) out += UsageLine(row);
  return out;
}

AppOptions::Parsed AppOptions::Parse(const std::vector<std::string>& args) {
  Parsed out;
  AppOptions& o = out.options;
  auto fail = [&](std::string message) {
    out.error = std::move(message);
    return out;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& name = args[i] == "-h" ? std::string("--help") : args[i];
    const OptionRow* row = FindOption(name);
    if (!row) return fail("unknown option: " + option_rows::Echo(name));
    std::string value;
    if (!row->value.empty()) {
      if (i + 1 >= args.size()) {
        // The row's own message says what the value should be.
        auto error = row->set(o, "");
        return fail(error ? *error : name + " needs a value");
      }
      // The next argument is taken as it stands, even if it looks like an option.
      value = args[++i];
    }
    if (auto error = row->set(o, value)) return fail(*error);
  }
  if (o.autoplaySettings && o.scene != "store") return fail("--autoplay-settings walks the store's settings: use --scene store");
  if (!o.replayPath.empty() && (o.autoplay || o.autoplaySettings))
    return fail("--replay plays the recorded input: it takes no bot (--autoplay, --autoplay-settings)");
  if (!o.replayPath.empty() && !o.recordPath.empty()) return fail("--replay and --record cannot be used together");
  return out;
}
