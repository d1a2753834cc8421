/*
 * Pins down how the cart's slot grid numbers its cells and hands them out. Allocate takes a height
 * in levels and a side, returns the lowest key that fits or -1, and lists the cells it reserved;
 * Release takes such a list back. Several cases fix exact results at the edges of the grid, which
 * callers see as slot positions.
 */
#include "game/shopping/CartSlotGrid.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {
// Four columns, six rows and 60 levels, which makes 24 cells a level.
CartSlotGrid CartGrid() { return CartSlotGrid(4, 6, 60); }
}  // namespace

TEST(CartSlotGrid, KeysAddressColumnRowAndLevel) {
  const CartSlotGrid grid = CartGrid();
  EXPECT_EQ(grid.cellCount(), 1440);
  struct Case {
    int key, column, row, level;
  };
  // A key is column + 4 * (row + 6 * level). The last one is 3 + 4 * (5 + 6 * 59) = 1439.
  for (const Case c : {Case{0, 0, 0, 0}, Case{3, 3, 0, 0}, Case{4, 0, 1, 0}, Case{23, 3, 5, 0}, Case{24, 0, 0, 1},
                       Case{1439, 3, 5, 59}}) {
    EXPECT_EQ(grid.Column(c.key), c.column) << c.key;
    EXPECT_EQ(grid.Row(c.key), c.row) << c.key;
    EXPECT_EQ(grid.Level(c.key), c.level) << c.key;
  }
  EXPECT_FALSE(grid.IsFree(-1));
  EXPECT_FALSE(grid.IsFree(1440));
}

TEST(CartSlotGrid, AnOccupiedReservationCellLeavesTheKeyFreeForTheNextItem) {
  CartSlotGrid grid = CartGrid();
  // Column 1, row 1, level 1 gives key 29.
  grid.SetFree(0 + 1 + 4 * (1 + 6 * 1), false);  // the cell past a 1 x 1 x 1 footprint at key 0
  std::vector<std::int32_t> first, second;
  EXPECT_EQ(grid.Allocate(1, 1, first), 0);
  EXPECT_THAT(first, IsEmpty());
  EXPECT_TRUE(grid.IsFree(0));
  EXPECT_EQ(grid.Allocate(1, 1, second), 0);  // the same key again
}

TEST(CartSlotGrid, FootprintOfSixOrWiderNeverFitsAndSideZeroReservesNothing) {
  CartSlotGrid grid = CartGrid();
  std::vector<std::int32_t> reserved;
  EXPECT_EQ(grid.Allocate(1, 6, reserved), -1);
  EXPECT_EQ(grid.Allocate(1, 9, reserved), -1);
  // A side of zero reserves no cells, so key 0 is still free and is returned again.
  EXPECT_EQ(grid.Allocate(0, 0, reserved), 0);
  EXPECT_EQ(grid.Allocate(0, 0, reserved), 0);
  EXPECT_THAT(reserved, IsEmpty());
}

TEST(CartSlotGrid, TheSideTestDividesByLevelsTimesColumns) {
  CartSlotGrid grid = CartGrid();
  // Side 1 fits only below key 1200, side 2 below key 960.
  for (int k = 0; k < 1440; ++k) grid.SetFree(k, k >= 959);
  // The divisor is 60 * 4 = 240, and key / 240 + side has to stay below 6. For side 2, key 959
  // gives 3 + 2 = 5 and fits, while 960 gives 4 + 2 = 6 and does not.
  std::vector<std::int32_t> reserved;
  EXPECT_EQ(grid.Allocate(1, 2, reserved), 959);
  EXPECT_EQ(grid.Allocate(1, 2, reserved), -1);  // 960 onwards fails the side test
  for (int k = 0; k < 1440; ++k) grid.SetFree(k, k >= 1199);
  EXPECT_EQ(grid.Allocate(1, 1, reserved), 1199);
  EXPECT_EQ(grid.Allocate(1, 1, reserved), -1);
}

TEST(CartSlotGrid, TallGoodsStopBelowTheTopAndReleasedCellsAreFreeAgain) {
  // With one column and six rows a level holds six cells, so key 6 lies directly above key 0.
  CartSlotGrid grid(1, 6, 3);
  std::vector<std::int32_t> a, b, c;
  EXPECT_EQ(grid.Allocate(2, 1, a), 0);  // levels 0 and 1
  EXPECT_THAT(a, ElementsAre(0, 6));
  EXPECT_EQ(grid.Allocate(2, 1, b), 1);
  grid.Release(a);
  // The search starts from the lowest key again, so the released cell 0 is preferred to the free
  // ones after it.
  EXPECT_EQ(grid.Allocate(1, 1, c), 0);
}
