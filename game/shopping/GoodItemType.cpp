/*
 * Turns goods kinds into names and back through one table, in which a name's position is the
 * numeric value of its kind. ToString indexes the table directly, and GoodItemTypeFromName
 * searches it from the start and casts the position found. The two are inverses for every value
 * the table covers.
 */
#include "game/shopping/GoodItemType.h"

#include <array>
#include <string>

namespace Velmora::common {

namespace {
// The order is the mapping: inserting or moving a name shifts the kinds of those after it, so a
// change here has to go with the same change in the enum. The size is written out, so a surplus
// name does not compile, but a missing one leaves an empty entry at the end that an empty name
// would match.
constexpr std::array<std::string_view, 103> kNames = {
    "Cube",
    "BeetBox",
    "binggang",
    "CabbageBox",
    "bangbangtang_01",
    "bangbangtang_02",
    "bingqilin",
    "CandyBox",
    "Chips1",
    "Chips2",
    "Chips3",
    "Chips4",
    "Cola",
    "Cola_Po",
    "Cola_green",
    "electronicOrgan",
    "GreenPearBox",
    "tiantianquan",
    "baomihua",
    "jiaobanji",
    "coffeemachine",
    "gamingChairA",
    "gamingChairB",
    "gamingChairC",
    "Chicken",
    "ChickenLeg",
    "MeatLeg",
    "ToyRabbit",
    "ToySquirrel",
    "grelm_box_for_vegetables__9_",
    "grelm_box_for_vegetables__10_",
    "grelm_box_for_vegetables__11_",
    "grelm_box_for_vegetables__12_",
    "grelm_box_for_vegetables__13_",
    "grelm_box_for_vegetables__14_",
    "grelm_box_for_vegetables__15_",
    "grelm_box_for_vegetables__16_",
    "grelm_box_for_vegetables__17_",
    "grelm_box_for_vegetables__18_",
    "grelm_box_for_vegetables__19_",
    "grelm_box_for_vegetables__21_",
    "grelm_box_for_vegetables__22_",
    "grelm_box_for_vegetables__23_",
    "grelm_box_for_vegetables__24_",
    "grelm_box_for_vegetables__25_",
    "grelm_box_for_vegetables__26_",
    "grelm_box_for_vegetables__27_",
    "grelm_box_for_vegetables__31_",
    "grelm_box_for_vegetables",
    "grelm_soda_box1",
    "grelm_soda_box2",
    "grelm_soda_box3",
    "grelm_soda_box10__63_",
    "grelm_soda_box11",
    "grelm_soda_box__18_",
    "kafeiji",
    "nangua",
    "PineappleBox",
    "PumpkinBox",
    "qiaokeli001_1",
    "qiaokeli001_2",
    "shupian",
    "shupian002",
    "SI_Prop_Instrument_Guitar_01__1_",
    "SI_Prop_Instrument_Guitar_01__2_",
    "SI_Prop_Instrument_Guitar_04",
    "SI_Prop_Instrument_Guitar_06",
    "SI_Prop_Toy_Bear_01",
    "SI_Prop_Toy_Bear_02",
    "SI_Prop_Toy_Bear_03",
    "SI_Prop_Toy_Bear_04",
    "SI_Prop_Toy_Bear_05",
    "slipper",
    "SM_Prop_Blender_01__7_",
    "SM_Prop_Cake_01__2_",
    "SM_Prop_Cake_01",
    "SM_Prop_Chair_01__3_",
    "SM_Prop_Chair_03__3_",
    "SM_Prop_Chair_07__3_",
    "SM_Prop_Chair_09__3_",
    "SM_Prop_CoffeeMachine_01__1_",
    "SM_Prop_Computer_Monitor_Curved_01",
    "SM_Prop_Computer_Tower_Modern_01",
    "SM_Prop_Console_PlayBox_01",
    "SM_Prop_Controller_01",
    "SM_Prop_Dishes_01__17_",
    "SM_Prop_Dishes_02__41_",
    "SM_Prop_Dishes_04__30_",
    "SM_Prop_Donut_Pink_01__17_",
    "SM_Prop_Headphones_01",
    "SM_Prop_Kettle_01__5_",
    "SM_Prop_Laptop_Folding_01",
    "SM_Prop_LargeSign_Icecream_01__1_",
    "SM_Prop_LargeSign_Lollypop_01__1_",
    "SM_Prop_LargeSign_Popcorn_01__1_",
    "SM_Prop_Microwave_01__2_",
    "SM_Prop_Milk_01",
    "SM_Prop_Pot_01__2_",
    "SM_Prop_Toaster_02__3_",
    "Tvinkies",
    "watermelonBox",
    "YellowMelon",
    "None",
};
}  // namespace

std::string ToString(GoodItemType type) {
  const auto i = static_cast<std::int32_t>(type);
  // Compared as signed numbers, so a negative value fails the first test instead of becoming a
  // huge index. Value 12 gives "Cola"; 103 is past the end and gives "103", which does not convert
  // back.
  if (i >= 0 && i < static_cast<std::int32_t>(kNames.size())) return std::string(kNames[static_cast<std::size_t>(i)]);
  return std::to_string(i);  // only a cast makes such a value; keep it readable
}

// The match is exact, including case: "Cola" gives value 12 and "cola" gives nullopt. "None" is an
// entry like the others, so it returns the last kind, 102, and not an empty result.
std::optional<GoodItemType> GoodItemTypeFromName(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<GoodItemType>(i);
  return std::nullopt;
}

}  // namespace Velmora::common
