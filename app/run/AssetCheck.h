#pragma once
// `--check-assets`: loads every model, icon, font and text the game ships and prints one
// line per kind of asset with counts, sizes and triangle counts, then the problems found.
// Passes (returns 0) only when every catalogue kind has its model and every file loads.
#include <cstdio>
#include <string>

// `cataloguePath` empty checks the shipped catalogue.
int RunAssetCheck(std::FILE* out, const std::string& cataloguePath);
