#pragma once
// Every command-line option of the game, one row each; AppOptions::Parse and --help both
// read this table.
#include <vector>

#include "app/run/OptionRows.h"

const std::vector<OptionRow>& OptionTable();
// The row of an option name, or nullptr.
const OptionRow* FindOption(const std::string& name);
