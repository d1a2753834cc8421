/*
 * Runs the desk through whole scenes: goods fly to its anchors in batches, are scored through the
 * global event hub and destroyed, and a final GameTransport message lists their kinds. Build()
 * makes the scene and hands over the goods, Frame() steps the world and notes where each item is,
 * and Ear records what the hub delivers. Goods must be handed over before the desk's first frame,
 * or it stays idle. The tests check batching, stacking, timing, the empty list and duplicates.
 */
#include "game/loading/DeskUI.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "game/framework/EventCallback.h"
#include "game/framework/GlobalEventHandler.h"
#include "game/framework/UiEvtMsg.h"

using Velmora::common::GlobalEventHandler;
using Velmora::common::GlobalEvt;
using Velmora::common::GoodInfo;
using Velmora::common::GoodItemType;
using Velmora::Orvel::Scripts::DeskUI;
using Velmora::Orvel::Scripts::EventCallback;
using Velmora::Orvel::Scripts::EventMessagePtr;
using testing::ElementsAre;

namespace {

// Writes down the hub's AddScore and GameTransport deliveries with their frame.
class Ear : public engine::Component {
  // Registers itself with the hub on creation, so it has to exist before the desk sends anything.
  ENGINE_COMPONENT(Ear)
 public:
  struct Score {
    std::uint64_t frame;
    int score;
  };
  std::vector<Score> scores;
  std::vector<std::vector<GoodInfo>> transports;
  bool transportDataEmpty = false;

  void OnCreate() override {
    GlobalEventHandler::AddListener(GlobalEvt::AddScore, EventCallback::Bind<&Ear::OnScore>(this));
    GlobalEventHandler::AddListener(GlobalEvt::GameTransport, EventCallback::Bind<&Ear::OnTransport>(this));
  }
  void OnScore(const EventMessagePtr& m) {
    // The hub delivers a base message. The score sits in the derived UiEvtMsg, and the generic
    // data slot must be empty for this event.
    auto* msg = dynamic_cast<Velmora::common::UiEvtMsg*>(m.get());
    ASSERT_NE(msg, nullptr);
    EXPECT_FALSE(msg->data.has_value());
    scores.push_back({world().clock().frameCount(), msg->score});
  }
  void OnTransport(const EventMessagePtr& m) {
    // any_cast needs the exact stored type, here a shared pointer to the vector; another type
    // would throw.
    auto list = std::any_cast<std::shared_ptr<std::vector<GoodInfo>>>(m->data);
    // The list is copied, so the record does not change if the shared one is altered later.
    transports.push_back(*list);
  }
};

class DeskUITest : public testing::Test {
 protected:
  // Builds the desk with `anchors` anchors 2 units apart; `given` goods are handed over
  // at build time, before the desk's first frame (none when `give` is false).
  void Build(int anchors, int given, bool give = true) {
    // The builder runs inside LoadScene below, not here. It captures the counts by value and fills
    // the fixture's members through this.
    world.RegisterScene("desk", [=, this](engine::World& w) {
      GlobalEventHandler::instance();
      ear = w.CreateObject("ear")->AddComponent<Ear>();
      auto* deskObject = w.CreateObject("Desk");
      desk = deskObject->AddComponent<DeskUI>();
      for (int i = 0; i < anchors; ++i) {
        auto* anchor = w.CreateObject("Anchor" + std::to_string(i), deskObject);
        anchor->transform().SetLocalPosition({2.0f * static_cast<float>(i), 1, 0});
        desk->goodsRoot.emplace_back(anchor);
      }
      auto list = std::make_shared<DeskUI::GoodsList>();
      for (int i = 0; i < given; ++i) {
        auto* object = w.CreateObject("Goods" + std::to_string(i));
        object->transform().SetPosition({-5, 0, static_cast<float>(i)});
        object->transform().SetEulerAngles({0, 30.0f * static_cast<float>(i), 20});
        // Kinds repeat every five items while scores run from 1 upwards, so a score identifies one
        // item: item 6 has kind 1 and score 7.
        const auto kind = static_cast<GoodItemType>(i % 5);
        goods.push_back(object->AddComponent<GoodsItemController>(kind, i + 1));
        list->emplace_back(goods.back());
      }
      if (give) desk->SetGoods(list);
      // The same list is kept, not a copy, so a test can see what the desk does to it.
      given_ = list;
    });
    world.LoadScene("desk");
  }
  void Frame(double dt = 1.0 / 60) {
    world.Step(dt);
    // The last place each item was seen, relative to its anchor's position.
    for (std::size_t i = 0; i < goods.size(); ++i)
      if (auto* g = goods[i].get()) {
        // Items vanish after scoring, so their place has to be noted after each step. An entry in
        // last stays as it was once the handle is empty.
        auto* parent = g->sceneObject().parent();
        last[i] = {parent ? parent->name() : "", g->transform().position() - (parent ? parent->transform().position()
                                                                                       : engine::Vec3(0, 0, 0))};
      }
  }

  struct Seen {
    std::string anchor;
    engine::Vec3 offset;
  };
  engine::World world;
  DeskUI* desk = nullptr;
  Ear* ear = nullptr;
  std::vector<engine::Handle<GoodsItemController>> goods;
  std::shared_ptr<DeskUI::GoodsList> given_;
  std::map<std::size_t, Seen> last;
};

TEST_F(DeskUITest, FourteenGoodsOnTwoAnchorsGoInABatchOfTwelveThenTwo) {
  Build(2, 14);
  // Stops at the first report, or after 1200 frames (20 s of game time), so a desk that never
  // finishes fails the test instead of hanging it.
  for (int i = 0; i < 60 * 20 && ear->transports.empty(); ++i) Frame();
  ASSERT_EQ(ear->transports.size(), 1u) << "the end is reported once";

  // Layers count from the start of each batch: items 12 and 13 lie on layer 0 again.
  for (std::size_t i = 0; i < 14; ++i) {
    // Two anchors take turns, so a layer holds two items: item 10 is on layer 10 / 2 = 5, at 5 *
    // 0.64 = 3.2. Items 12 and 13 open the second batch and start at 0.
    const float layer = static_cast<float>(i < 12 ? i / 2 : 0);
    EXPECT_EQ(last[i].anchor, i % 2 == 0 ? "Anchor0" : "Anchor1") << i;
    EXPECT_NEAR(last[i].offset.y, 0.64f * layer, 1e-4f) << i;
    EXPECT_NEAR(last[i].offset.x, 0, 1e-4f) << i;
  }
  EXPECT_NEAR(last[10].offset.y, 3.2f, 1e-4f);
  for (const auto& g : goods) EXPECT_FALSE(g) << "every item is destroyed once scored";

  // 12 scores in one frame, 2 in a later one, in launch order, then the kinds in order.
  ASSERT_EQ(ear->scores.size(), 14u);
  std::vector<int> values;
  for (const auto& s : ear->scores) values.push_back(s.score);
  EXPECT_THAT(values, ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14));
  EXPECT_EQ(ear->scores[0].frame, ear->scores[11].frame);
  // The second batch is scored in a later frame than the first, while the items of one batch share
  // a frame.
  EXPECT_LT(ear->scores[11].frame, ear->scores[12].frame);
  EXPECT_EQ(ear->scores[12].frame, ear->scores[13].frame);
  std::vector<GoodInfo> kinds;
  for (int i = 0; i < 14; ++i) kinds.emplace_back(static_cast<GoodItemType>(i % 5));
  // One message covers both batches, with the kinds in the order the goods were given.
  EXPECT_EQ(ear->transports[0], kinds);
  EXPECT_TRUE(given_->empty()) << "the desk empties the very list it was given";
}

TEST_F(DeskUITest, AnEmptyListIsReportedAtOnceAndNoGoodsMeansTheDeskNeverStarts) {
  Build(2, 0);
  Frame();
  // The second frame shows that the empty report is not sent again.
  Frame();
  EXPECT_THAT(ear->transports, ElementsAre(std::vector<GoodInfo>{}));
  EXPECT_TRUE(ear->scores.empty());
}

TEST_F(DeskUITest, WithoutSetGoodsBeforeItsFirstFrameTheDeskStaysIdle) {
  Build(2, 3, false);
  Frame();
  // The desk has had its first frame without goods, so this call starts nothing and the three
  // goods stay in the list.
  desk->SetGoods(given_);  // too late
  for (int i = 0; i < 600; ++i) Frame();
  EXPECT_EQ(desk->flightCount(), 0u);
  EXPECT_TRUE(ear->transports.empty());
  EXPECT_TRUE(ear->scores.empty());
  EXPECT_EQ(given_->size(), 3u);
}

// One flight of 3 s in frames of 0.5 s: t reaches 1 in the sixth frame of the flight,
// passes 1.01 in the seventh and the flight is taken off in the eighth.
TEST_F(DeskUITest, AFlightInHalfSecondFramesEndsInItsEighthFrameFacingTheAnchorsWay) {
  Build(1, 1);
  // This frame starts the flight but does not advance it, so the count of eight begins with the
  // next one.
  Frame(0.5);  // the launch
  ASSERT_EQ(desk->flightCount(), 1u);
  auto* item = goods[0].get();
  for (int f = 1; f <= 7; ++f) {
    Frame(0.5);
    ASSERT_EQ(desk->flightCount(), 1u) << "frame " << f;
    // Six frames make 6 * 0.5 = 3 s, so t is 1 and the item is at the anchor, (0, 1, 0). It
    // started with a tilt of 20 degrees, which must be gone by now.
    if (f == 6) {
      EXPECT_NEAR(glm::length(item->transform().position() - engine::Vec3(0, 1, 0)), 0, 1e-4f);
      EXPECT_NEAR(engine::AngleBetween(item->transform().localRotation(), engine::QuatIdentity()), 0, 0.1f);
    }
  }
  // The seventh frame brought t to 3.5 / 3, about 1.17 and past 1.01. The flight is still counted
  // then and is removed in this frame.
  Frame(0.5);
  EXPECT_EQ(desk->flightCount(), 0u);
  EXPECT_EQ(item->transform().position(), engine::Vec3(0, 1, 0));
}

TEST_F(DeskUITest, AnItemGivenTwiceIsLaunchedOnce) {
  Build(2, 2);
  // The list now has three entries for two items. Two scores below mean that the repeated entry
  // was neither flown nor scored again.
  given_->push_back(goods[0]);
  for (int i = 0; i < 60 * 10 && ear->transports.empty(); ++i) Frame();
  EXPECT_EQ(ear->scores.size(), 2u);
}

}  // namespace
