/*
 * Holds the fixed table of departments, each with its sign, its colour, the goods types it stocks
 * and how they are displayed, and finds an entry by its sign. Both functions work on the same
 * single table, so a pointer from FindDepartment refers to an element of the list that
 * Departments() returns.
 */
#include "game/scene/StoreDepartments.h"

namespace store {

using K = Velmora::common::GoodItemType;
using engine::Color;

// Entries are filled by position: sign, colour, goods, then display. Those that stop after the
// goods take Department's default display; furniture and instruments, the last two, ask for
// Platform instead. Each goods type is listed under one department only, a rule to keep when
// adding more.
const std::vector<Department>& Departments() {
  // Built on the first call and kept until the program ends. Being const, it never grows or
  // reallocates, so references and pointers into it stay valid.
  static const std::vector<Department> all = {
      {"果蔬",
       Color::FromBytes(80, 170, 70),
       {K::BeetBox, K::CabbageBox, K::GreenPearBox, K::PineappleBox, K::PumpkinBox, K::watermelonBox,
        K::grelm_box_for_vegetables__9_, K::grelm_box_for_vegetables__12_, K::grelm_box_for_vegetables__15_,
        K::grelm_box_for_vegetables__18_, K::grelm_box_for_vegetables__21_, K::grelm_box_for_vegetables__24_,
        K::grelm_box_for_vegetables__27_, K::grelm_box_for_vegetables, K::nangua, K::YellowMelon}},
      {"饮料",
       Color::FromBytes(50, 120, 210),
       {K::Cola, K::Cola_Po, K::Cola_green, K::grelm_soda_box1, K::grelm_soda_box2, K::grelm_soda_box3,
        K::grelm_soda_box10__63_, K::grelm_soda_box11, K::grelm_soda_box__18_, K::SM_Prop_Milk_01}},
      {"零食",
       Color::FromBytes(240, 140, 30),
       {K::Chips1, K::Chips2, K::Chips3, K::Chips4, K::shupian, K::shupian002, K::baomihua, K::tiantianquan,
        K::Tvinkies}},
      {"糖果",
       Color::FromBytes(230, 90, 150),
       {K::bangbangtang_01, K::bangbangtang_02, K::CandyBox, K::qiaokeli001_1, K::qiaokeli001_2, K::bingqilin,
        K::binggang, K::SM_Prop_Donut_Pink_01__17_, K::SM_Prop_Cake_01, K::SM_Prop_Cake_01__2_}},
      {"生鲜", Color::FromBytes(200, 50, 50), {K::Chicken, K::ChickenLeg, K::MeatLeg}},
      {"玩具",
       Color::FromBytes(240, 200, 40),
       {K::ToyRabbit, K::ToySquirrel, K::SI_Prop_Toy_Bear_01, K::SI_Prop_Toy_Bear_02, K::SI_Prop_Toy_Bear_03,
        K::SI_Prop_Toy_Bear_04, K::SI_Prop_Toy_Bear_05}},
      {"厨具",
       Color::FromBytes(40, 160, 160),
       {K::jiaobanji, K::coffeemachine, K::kafeiji, K::SM_Prop_Blender_01__7_, K::SM_Prop_CoffeeMachine_01__1_,
        K::SM_Prop_Kettle_01__5_, K::SM_Prop_Pot_01__2_, K::SM_Prop_Toaster_02__3_, K::SM_Prop_Microwave_01__2_,
        K::SM_Prop_Dishes_01__17_, K::SM_Prop_Dishes_02__41_, K::SM_Prop_Dishes_04__30_}},
      {"电器",
       Color::FromBytes(70, 80, 190),
       {K::SM_Prop_Computer_Monitor_Curved_01, K::SM_Prop_Computer_Tower_Modern_01, K::SM_Prop_Console_PlayBox_01,
        K::SM_Prop_Controller_01, K::SM_Prop_Headphones_01, K::SM_Prop_Laptop_Folding_01}},
      {"家具",
       Color::FromBytes(150, 100, 60),
       {K::gamingChairA, K::gamingChairB, K::gamingChairC, K::SM_Prop_Chair_01__3_, K::SM_Prop_Chair_03__3_,
        K::SM_Prop_Chair_07__3_, K::SM_Prop_Chair_09__3_},
       Display::Platform},
      {"乐器",
       Color::FromBytes(140, 70, 180),
       {K::SI_Prop_Instrument_Guitar_01__1_, K::SI_Prop_Instrument_Guitar_01__2_, K::SI_Prop_Instrument_Guitar_04,
        K::SI_Prop_Instrument_Guitar_06, K::electronicOrgan},
       Display::Platform},
  };
  return all;
}

// Compares the whole sign exactly, entry by entry: "饮料" fails against "果蔬" and matches the second
// entry. The signs must stay distinct, since a repeated one would hide the later department. A
// sign not in the table gives nullptr, which the caller has to check for.
const Department* FindDepartment(const std::string& sign) {
  for (const auto& d : Departments())
    if (d.sign == sign) return &d;
  return nullptr;
}

}  // namespace store
