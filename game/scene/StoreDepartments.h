#pragma once
// The departments of the supermarket: the sign over their shelves, their colour, which
// goods kinds they stock and how the shelf shows them.
#include <string>
#include <vector>

#include "engine/render/Color.h"
#include "game/shopping/GoodItemType.h"

namespace store {

enum class Display {
  Boards,    // a shelf unit with three boards of goods
  Platform,  // a low stand for big goods (furniture, instruments)
};

struct Department {
  std::string sign;  // shown over the shelves
  engine::Color color;
  std::vector<Velmora::common::GoodItemType> kinds;
  Display display = Display::Boards;
};

// Every department once, in a fixed order.
const std::vector<Department>& Departments();
// The department with this sign, or nullptr.
const Department* FindDepartment(const std::string& sign);

}  // namespace store
