#pragma once
// Loads the goods catalogue file. Any fault (syntax, an unknown kind name, a missing,
// unknown, repeated or mistyped field, a value out of range) gives no catalogue and one
// message that names the file, the line and the field, e.g.
//   assets/goods/catalogue.json:7:58: row 5 (Cola), field "flyTime": must be greater than 0, got 0
// The app prints that message and exits non-zero. Nothing is skipped, nothing is logged.
//
// The format: {"goods": [ {row}, ... ]}, one row per line by convention, each with the
// fields kind (a GoodItemType name other than None), score, reward (whole numbers >= 0),
// H, S (whole numbers, 1..59 and 1..5: the cart's grid), flyTime (0 < t <= 10),
// flyHeight (0..20), attachDis, attachSpeed (>= 0), shape (Box, Cylinder, Sphere,
// Capsule, Plane), size ([x, y, z], each 0 < s <= 10) and colors (one or two "#rrggbb").
#include <optional>
#include <string>

#include "game/catalogue/GoodsCatalogue.h"

namespace Velmora::Orvel {

struct GoodsCatalogueLoad {
  std::optional<GoodsCatalogue> catalogue;
  std::string error;

  bool ok() const { return catalogue.has_value(); }
  explicit operator bool() const { return ok(); }
};

// The shipped catalogue: goods/catalogue.json in the packaged resources' folder.
std::string DefaultGoodsCataloguePath();

GoodsCatalogueLoad LoadGoodsCatalogue(const std::string& path);
// The same from text held in memory; `name` stands for the file in messages.
GoodsCatalogueLoad ParseGoodsCatalogue(std::string text, std::string name);

}  // namespace Velmora::Orvel
