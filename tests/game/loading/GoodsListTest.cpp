/*
 * Exercises the goods list from filling to the end of loading. Goods enter through SetGoodsInfo,
 * which counts single items into records, or SetGoodsData, which takes the records themselves;
 * scripted presses and drags then take goods out of an entry and drop them on the floor. Results
 * are read from the entry labels, from the goods found in the scene and from the frames the ear
 * noted. Load comes first, then the goods, then a Step before EntryCentre is used to aim a press.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "LoadingFixture.h"
#include "engine/physics/RigidBody.h"
#include "game/loading/ItemListTest.h"
#include "game/shopping/GoodsItemController.h"

using testing::ElementsAre;
using Velmora::common::GoodInfo;
using Velmora::common::GoodsData;

namespace loading_test {
namespace {

// Reads the type and label text of each shown entry, so it tests what the player sees and not the
// records behind it.
std::vector<std::string> Counts(ItemList& list) {
  std::vector<std::string> out;
  for (auto* e : list.shownEntries()) out.push_back(ToString(e->type) + " " + e->txt_count->text);
  return out;
}

// Makes one GoodInfo for each kind named, repeats included, so the counting is left to
// SetGoodsInfo.
std::vector<GoodInfo> Infos(std::initializer_list<GoodItemType> kinds) {
  std::vector<GoodInfo> out;
  for (auto k : kinds) out.emplace_back(k);
  return out;
}

// Released goods still count after they leave the list, so the number grows over several holds.
// Templates are not included: a test below expects 0 while the Chips1 template exists.
int GoodsInScene(engine::World& world, GoodItemType kind) {
  int n = 0;
  for (auto* g : world.FindObjectsOfType<GoodsItemController>())
    if (g->GoodsType() == kind) ++n;
  return n;
}

using GoodsList = LoadingFixture;

TEST_F(GoodsList, CountsKindsInOrderOfFirstOccurrenceAndWorksOnTheListItWasGiven) {
  Load();
  list->SetGoodsInfo(Infos({GoodItemType::Cola, GoodItemType::Chips1, GoodItemType::Cola, GoodItemType::Cola,
                            GoodItemType::Chips1}));
  EXPECT_THAT(Records(), ElementsAre(GoodsData{GoodItemType::Cola, 3}, GoodsData{GoodItemType::Chips1, 2}));
  EXPECT_THAT(Counts(*list), ElementsAre("Cola 3", "Chips1 2"));
  // ItemCount gives the number of kinds, 2 here, not the 5 goods.
  EXPECT_EQ(list->ItemCount(), 2);

  auto given = std::make_shared<ItemList::GoodsList>(ItemList::GoodsList{{GoodItemType::Cube, 4}});
  list->SetGoodsData(given);
  Step();
  // One hold can take up to 5 goods, so all 4 cubes go and their record is removed from the shared
  // list.
  Hold(0, {0, 0, 5});
  EXPECT_TRUE(given->empty()) << "the hold changed the very list that was handed over";
}

TEST_F(GoodsList, EntriesArePooledHiddenAndRefilledNeverDestroyed) {
  Load();
  list->SetGoodsData({{GoodItemType::Cola, 1}, {GoodItemType::Chips1, 2}, {GoodItemType::Cube, 3}});
  const auto first = list->shownEntries();
  ASSERT_EQ(first.size(), 3u);
  // All three entries go back to the pool and one is taken from its front, which leaves 2.
  list->SetGoodsData({{GoodItemType::Cube, 9}});
  EXPECT_THAT(Counts(*list), ElementsAre("Cube 9"));
  EXPECT_EQ(list->pooledEntryCount(), 2u);
  EXPECT_EQ(list->shownEntries()[0], first[0]) << "reused from the front of the pool";
  EXPECT_FALSE(first[1]->sceneObject().activeSelf());
  EXPECT_FALSE(first[2]->sceneObject().activeSelf());

  // SetGoodsData does not merge repeated kinds: four Cola records need four entries. The three
  // existing ones are reused and a fourth is made.
  list->SetGoodsData({{GoodItemType::Cola, 1}, {GoodItemType::Cola, 2}, {GoodItemType::Cola, 3}, {GoodItemType::Cola, 4}});
  Step();
  const auto content = list->content->children();
  ASSERT_EQ(content.size(), 4u) << "one more entry made, none destroyed";
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(content[i], &first[i]->sceneObject()) << "creation order stays";
  EXPECT_EQ(list->pooledEntryCount(), 0u);
  // The entry just made must point back to the list like the reused ones, because a press on an
  // entry without a list selects nothing.
  for (auto* e : list->shownEntries()) EXPECT_EQ(e->_list.get(), list);
}

TEST_F(GoodsList, AKindWithoutACatalogueRowKeepsWhatItsEntryShowedAndTheOthersAreFilled) {
  Load();
  list->SetGoodsData({{GoodItemType::Cola, 1}, {GoodItemType::Chips1, 2}});
  log.Clear();
  // The second entry last showed Chips1 2. Tvinkies has no row, so that entry is left as it was
  // while the Cola entry still gets its new count.
  list->SetGoodsData({{GoodItemType::Cola, 5}, {GoodItemType::Tvinkies, 7}});
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Tvinkies 图标无法设置！"));
  EXPECT_THAT(Counts(*list), ElementsAre("Cola 5", "Chips1 2")) << "the reused entry shows its previous kind and count";
}

TEST_F(GoodsList, HoldsTakeAtMostCountReduceStackedInALooseColumnAndLowerTheCount) {
  Load();
  list->SetGoodsData({{GoodItemType::Cola, 12}});
  Step();
  ASSERT_THAT(Counts(*list), ElementsAre("Cola 12"));

  const engine::Vec2 at = EntryCentre(0);
  const engine::Vec2 over = ScreenOver({2, 0, 4});
  // The path rises from the entry to about 80, still inside the list, and then to 160, above its
  // height of 100; the second move is the one that takes goods out.
  PressAndMove(at, {{at.x, at.y + 30}, {at.x, kListHeight + 60}});
  // The drag that lifts the goods out already puts them under the finger.
  auto* held = list->heldItem();
  ASSERT_NE(held, nullptr);
  const auto copies = list->heldCopies();
  // The held item and its 4 copies make up the 5 goods of one hold.
  ASSERT_EQ(copies.size(), 4u);
  input().TouchMove(0, over);
  Step();
  const engine::Vec3 p = held->transform().position();
  EXPECT_NEAR(p.x, 2, 0.05f);
  EXPECT_NEAR(p.y, list->offsetH, 1e-3f) << "offsetH above the floor";
  EXPECT_NEAR(p.z, 4, 0.05f);
  EXPECT_TRUE(line->enabled());
  ASSERT_EQ(line->positions.size(), 2u);
  EXPECT_NEAR(line->positions[0].y, 0, 1e-3f);
  EXPECT_NEAR(line->positions[1].y, list->offsetH, 1e-3f);
  for (std::size_t i = 0; i < copies.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(copies[i]->parent(), held);
    const engine::Vec3 d = copies[i]->transform().position() - p;
    // Cola is 0.5 high, so the copies sit 2.5, 5, 7.5 and 10 above the held item.
    EXPECT_NEAR(d.y, (0.5f + 2) * static_cast<float>(i + 1), 1e-3f) << "its own height plus 2 apart";
    // Sideways a copy may be off by up to 0.5 on either axis, so a range is checked and not a
    // fixed place.
    EXPECT_GE(d.x, 0);
    EXPECT_LE(d.x, 0.5f);
    EXPECT_GE(d.z, 0);
    EXPECT_LE(d.z, 0.5f);
  }
  Lift();
  EXPECT_FALSE(line->enabled());
  EXPECT_THAT(Counts(*list), ElementsAre("Cola 7"));
  EXPECT_EQ(list->heldItem(), nullptr);
  for (auto* c : copies) {
    // On release the copies leave the held item and become bodies of their own; as its children
    // they would go on moving with it.
    EXPECT_EQ(c->parent(), nullptr);
    auto* body = c->GetComponent<engine::RigidBody>();
    EXPECT_FALSE(body->isKinematic);
    EXPECT_FLOAT_EQ(body->mass, 0.5f);
    EXPECT_TRUE(body->interpolate);
    EXPECT_TRUE(c->GetComponent<engine::BoxCollider>()->enabled());
  }
  auto* heldBody = held->GetComponent<engine::RigidBody>();
  EXPECT_FALSE(heldBody->isKinematic);
  EXPECT_FLOAT_EQ(heldBody->mass, config->GetGoodsConfig(GoodItemType::Cola)->prefab->GetComponent<engine::RigidBody>()->mass)
      << "the held item keeps its template's mass";
  // Eight frames are 2 s of falling.
  Step(8);
  EXPECT_LT(held->transform().position().y, list->offsetH - 0.5f) << "it falls under physics";

  // Two more holds run the count down from 7 to 2 to 0, and the goods in the scene up from 5 to 10
  // to 12.
  Hold(0, {-2, 0, 4});
  EXPECT_THAT(Counts(*list), ElementsAre("Cola 2"));
  EXPECT_EQ(GoodsInScene(world, GoodItemType::Cola), 10);
  Hold(0, {0, 0, 6});
  EXPECT_TRUE(list->shownEntries().empty());
  EXPECT_EQ(GoodsInScene(world, GoodItemType::Cola), 12) << "the last hold took the 2 that were left";
}

TEST_F(GoodsList, TheEndOfLoadingIsRaisedOnceTwoSecondsOfFrameTimeAfterTheLastRelease) {
  Load();
  list->SetGoodsData({{GoodItemType::Chips1, 3}});
  Step();
  Hold(0, {0, 0, 5});  // the release happens in the frame of Lift
  // Read right after the Step inside Lift, so this is the number of the frame that handled the
  // release.
  const std::uint64_t release = world.clock().frameCount();
  EXPECT_TRUE(list->shownEntries().empty());
  EXPECT_EQ(GoodsInScene(world, GoodItemType::Chips1), 3);
  // Twelve frames are 3 s, enough to cover the 2 s wait and the hub's delay of one frame.
  Step(12);
  // 2 s at 0.25 s a frame: raised in the 8th frame counting the release's, heard one later.
  ASSERT_THAT(ear->frames, ElementsAre(release + 7 + 1));
  // Another 5 s would bring a second delivery if the list raised the event again while it stays
  // empty.
  Step(20);
  EXPECT_EQ(ear->frames.size(), 1u);
}

TEST_F(GoodsList, AListThatGetsNoGoodsEndsTheLoadingBeforeItsFirstFrame) {
  Load();
  // Loading runs no frame, so the count starts at 0 and the ear hears the event in frame 2.
  EXPECT_EQ(world.clock().frameCount(), 0u);
  Step();  // the list's first frame raises it; the hub delivers it in the next
  EXPECT_TRUE(ear->frames.empty());
  Step();
  EXPECT_THAT(ear->frames, ElementsAre(2u));
}

TEST_F(GoodsList, OnlyADragThatRisesStrictlyAboveTheListTakesGoodsAndEveryDragEndClearsTheSelection) {
  Load();
  list->SetGoodsData({{GoodItemType::Cola, 3}, {GoodItemType::Chips1, 2}});
  Step();
  const engine::Vec2 at = EntryCentre(1);
  // Exactly at the list's height: nothing.
  PressAndMove(at, {{at.x + 20, at.y}, {at.x + 20, kListHeight}});
  // The press alone sets the selection, before anything is taken out.
  EXPECT_EQ(list->selected, GoodItemType::Chips1);
  EXPECT_EQ(list->heldItem(), nullptr);
  Lift();
  EXPECT_EQ(list->selected, GoodItemType::None) << "a drag that stayed in the list resets the selection";
  EXPECT_EQ(GoodsInScene(world, GoodItemType::Chips1), 0);

  // A press alone keeps the selection; a later drag started anywhere on the list takes that kind.
  input().TouchDown(0, at);
  Step();
  input().TouchUp(0);
  Step();
  EXPECT_EQ(list->selected, GoodItemType::Chips1);
  // The two entries, each 100 wide, end far to the left of x 1000, so this drag starts on the
  // list's background and relies on the selection kept from the press. Its last point, 101, is
  // just above the list.
  PressAndMove({1000, 50}, {{1000, 70}, {1000, kListHeight + 1}});
  EXPECT_NE(list->heldItem(), nullptr);
  Lift();
  EXPECT_EQ(GoodsInScene(world, GoodItemType::Chips1), 2);
  EXPECT_THAT(Counts(*list), ElementsAre("Cola 3"));
}

TEST_F(GoodsList, AKindMissingFromTheCatalogueOrItsTemplateTakesNothingOut) {
  Load();
  list->SetGoodsData({{GoodItemType::Cola, 3}});
  Step();
  // A copy of the asset is changed, so the fixture's config keeps its rows for the second half of
  // the test.
  auto rows = std::make_shared<Velmora::Orvel::GoodsItemConfigAsset>(*config);
  rows->configs.erase(rows->configs.begin());  // Cola has no row any more
  list->config = rows;
  const engine::Vec2 at = EntryCentre(0);
  // The first move stays inside the list; the other two, at about 140 and 180, are above it, which
  // gives the two log entries.
  PressAndMove(at, {{at.x, at.y + 30}, {at.x, kListHeight + 40}, {at.x, kListHeight + 80}});
  EXPECT_EQ(log.Count("读取配置表失败:Cola"), 2) << "each drag event above the line tries again";
  Lift();
  EXPECT_EQ(GoodsInScene(world, GoodItemType::Cola), 0);
  EXPECT_THAT(Counts(*list), ElementsAre("Cola 3"));

  rows = std::make_shared<Velmora::Orvel::GoodsItemConfigAsset>(*config);
  // Row 0 is Cola. This time the row is found but has no template, which is reported with a
  // different message.
  rows->configs[0].prefab = nullptr;
  list->config = rows;
  log.Clear();
  Hold(0, {0, 0, 5});
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "预制体尚未配置：Cola"));
  EXPECT_EQ(GoodsInScene(world, GoodItemType::Cola), 0);
  EXPECT_THAT(Counts(*list), ElementsAre("Cola 3")) << "nothing held, nothing counted off";
}

TEST_F(GoodsList, ThePointerRayPassesThroughGoodsAndAMissLeavesTheHeldGoodsWhereTheyAre) {
  Load();
  list->SetGoodsData({{GoodItemType::Cube, 2}});
  Step();
  // A crate of goods standing on the floor under the finger.
  auto* crate = world.Instantiate(*config->GetGoodsConfig(GoodItemType::Cube)->prefab);
  crate->transform().SetPosition({3, 0, 3});
  crate->transform().SetLocalScale({4, 4, 4});
  // The collider has to be on, or the ray would miss the crate for that reason and the test would
  // show nothing.
  crate->GetComponent<engine::BoxCollider>()->SetEnabled(true);
  const engine::Vec2 at = EntryCentre(0);
  PressAndMove(at, {{at.x, at.y + 30}, {at.x, kListHeight + 60}, ScreenOver({3, 0, 3})});
  auto* held = list->heldItem();
  ASSERT_NE(held, nullptr);
  EXPECT_NEAR(held->transform().position().y, list->offsetH, 1e-3f) << "over the floor, not over the crate";

  // No surface within reach: the goods stay.
  camera->transform().SetPosition({0, 200, 0});
  const engine::Vec3 before = held->transform().position();
  input().TouchMove(0, {900, 500});
  Step();
  EXPECT_EQ(held->transform().position(), before);
  Lift();
}

TEST_F(GoodsList, TheTestButtonFillsTheListWithOneEntryPerRowCountingFromZero) {
  // Build has already set list and config when this callback runs, so the filler can be given
  // both.
  Load([&](engine::World& w) {
    auto* button = w.CreateObject("Fill", w.Find("Canvas"));
    button->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {200, 80});
    button->AddComponent<engine::Image>();
    auto* filler = button->AddComponent<Velmora::Orvel::Scripts::Test::ItemListTest>();
    filler->btn = button->AddComponent<engine::Button>();
    filler->list = list;
    filler->config = config;
  });
  Step();
  // The button is centred on the canvas, so its middle is (640, 360). Press and release there, one
  // frame apart, make the click.
  input().TouchDown(0, {640, 360});
  Step();
  input().TouchUp(0);
  Step();
  // The count given is the row's index, so Cola gets 0 and still has an entry.
  EXPECT_THAT(Counts(*list), ElementsAre("Cola 0", "Chips1 1", "Cube 2"));
}

}  // namespace
}  // namespace loading_test
