#pragma once
// Loads the goods catalogue file. Any fault (syntax, an unknown kind name, a missing,
// unknown, repeated or mistyped field, a value out of range, too many rows) gives no
// catalogue and one message that names the file, the line and the field, e.g.
//   assets/goods/catalogue.json:7:58: row 5 (Cola), field "flyTime": must be greater than 0, got 0
// The message is one line of bounded length: the pieces of the file it quotes are in
// Log::Printable form (escaped and cut), numbers as written. A file that cannot be read
// is named without a place ("path: cannot open the file"). The app prints the message
// and exits non-zero. Nothing is skipped, nothing is logged.
//
// The format: {"goods": [ {row}, ... ]}, one row per line by convention, at most
// kMaxGoodsCatalogueRows rows, each with the fields kind (a GoodItemType name other than
// None), score, reward (whole numbers, 0..2147483647), H, S (whole numbers, 1..59 and
// 1..5: the cart's grid), flyTime (0 < t <= 10), flyHeight (0..20), attachDis,
// attachSpeed (0..1000), shape (Box, Cylinder, Sphere, Capsule, Plane), size ([x, y, z],
// each 0 < s <= 10) and colors (one or two "#rrggbb" or "#rrggbbaa"). The ranges hold for
// the values as stored, in single precision: 1e-50 is no flyTime, since it would be 0.
#include <cstddef>
#include <optional>
#include <string>

#include "game/catalogue/GoodsCatalogue.h"

namespace Velmora::Orvel {

// Each row becomes two object templates that live as long as the scene, and the world
// walks its templates at teardown and every frame. The game has 102 kinds and looks up the
// first row of each, so ten rows a kind is already far beyond any real catalogue; past
// that a file only slows every scene load, frame and restart down.
inline constexpr std::size_t kMaxGoodsCatalogueRows = 1024;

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
