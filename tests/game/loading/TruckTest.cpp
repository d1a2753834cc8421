/*
 * Checks how a truck turns goods into labels, a running count and a final score, in a small scene
 * built by hand. Goods reach it through the carrier's trigger handlers, which most tests call
 * directly and one leaves to the physics. Entering and leaving goods change the recorded items and
 * the totals at once, while the text catches up over later frames, one count after another. Points
 * feed the running count, and rewards feed GetScore, the transport display and the score announced
 * on the hub when loading ends. SetUp must run the truck's first frame before a handler is called
 * or an event is sent.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/platform/Log.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/framework/GlobalEventHandler.h"
#include "game/loading/GameTransport.h"
#include "game/loading/Truck.h"
#include "game/shopping/GoodsItemController.h"

using testing::ElementsAre;
using Velmora::common::GoodItemType;
using Velmora::Orvel::Scripts::Truck;
using Velmora::Orvel::Scripts::TruckCarrier;
using Velmora::Orvel::Scripts::Wheel;

namespace {

// Listens for the final score on the hub.
class ScoreEar : public engine::Component {
  ENGINE_COMPONENT(ScoreEar)
 public:
  // Every announcement is kept, so a test that expects one element also fails on a second
  // delivery.
  std::vector<int> scores;
  void OnCreate() override {
    Velmora::common::GlobalEventHandler::AddListener(
        Velmora::common::GlobalEvt::AddScore, Velmora::Orvel::Scripts::EventCallback::Bind<&ScoreEar::Heard>(this));
  }

 private:
  // The cast throws unless the message holds exactly an int, so the type of the announced score is
  // checked as well.
  void Heard(const Velmora::Orvel::Scripts::EventMessagePtr& m) { scores.push_back(std::any_cast<int>(m->data)); }
};

// A truck with two wheels, a label template and its running count, a cargo volume over
// its origin, and goods to hand it. Frames of 0.125 s: a 0.5 s count-up takes four.
class TruckFixture : public testing::Test {
 protected:
  // An eighth is exact in binary, so four frames add up to exactly 0.5 and a count ends on its
  // fourth frame.
  static constexpr double kFrame = 0.125;

  void SetUp() override {
    world.Service<engine::TweenSystem>();
    world.Service<engine::PhysicsWorld>();
    // Build runs when the scene is loaded, so the fixture's pointers are set only after LoadScene.
    world.RegisterScene("truck", [this](engine::World& w) { Build(w); });
    world.LoadScene("truck");
    Step();  // the truck's first frame wires the carrier and the hub
  }
  void Build(engine::World& w) {
    auto* t = w.CreateObject("Truck");
    truck = t->AddComponent<Truck>();
    for (int i = 0; i < 2; ++i) {
      auto* wheelObject = w.CreateObject("Wheel", t);
      truck->wheels.emplace_back(Wheel::AddTo(*wheelObject));
    }
    auto* cargo = w.CreateObject("Cargo", t);
    auto* volume = cargo->AddComponent<engine::BoxCollider>();
    // As a trigger the volume reports goods but does not hold them up; they fall through it onto
    // whatever lies below.
    volume->isTrigger = true;
    volume->size = {4, 4, 4};
    carrier = cargo->AddComponent<TruckCarrier>();
    truck->_carrier = carrier;
    auto* labelTemplate = w.CreateTemplate("Label");
    labelTemplate->AddComponent<engine::RectTransform>();
    // The text must be the label's first child, as LabelTexts and the colour check look for it
    // there.
    auto* text = w.CreateObject("Text", labelTemplate)->AddComponent<engine::TextLabel>();
    // A colour other than white lets a test tell entering labels from leaving ones.
    text->color = engine::UiColor{1, 0.8f, 0.2f, 1};
    truck->addScorePre = labelTemplate;
    labels = w.CreateObject("Labels");
    truck->addScorePrePos = labels;
    truck->text = w.CreateObject("Count")->AddComponent<engine::TextLabel>();
    scoreEar = w.CreateObject("Ear")->AddComponent<ScoreEar>();
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Step(kFrame);
  }
  // A goods item with a collider, away from the truck.
  engine::Collider& Goods(int score, int reward, const char* name = "Goods") {
    auto* o = world.CreateObject(name);
    // This is well outside the cargo volume, which reaches 2 from the origin, so the physics does
    // not record the goods in addition to the handler calls made by the tests.
    o->transform().SetPosition({20, 0, 0});
    auto* g = o->AddComponent<GoodsItemController>(GoodItemType::Cola, reward);
    // Points and reward are set apart so that a test can show which of the two a total uses.
    g->score = score;
    return *o->AddComponent<engine::BoxCollider>();
  }
  std::vector<std::string> LabelTexts() {
    std::vector<std::string> out;
    for (auto* l : labels->children()) out.push_back(l->child(0)->GetComponent<engine::TextLabel>()->text);
    return out;
  }
  // The step comes before the reading, so element i is the text after i + 1 frames and a
  // four-frame count ends at index 3.
  std::vector<std::string> CountOverFrames(int frames) {
    std::vector<std::string> out;
    for (int i = 0; i < frames; ++i) {
      Step();
      out.push_back(truck->text->text);
    }
    return out;
  }

  // Declared before the world, the capture is destroyed after it and so outlives everything in the
  // scene.
  engine::LogCapture log;
  engine::World world;
  Truck* truck = nullptr;
  TruckCarrier* carrier = nullptr;
  engine::SceneObject* labels = nullptr;
  ScoreEar* scoreEar = nullptr;
};

TEST_F(TruckFixture, TheDriveCommandBecomesTorquesOnEveryWheel) {
  struct Case {
    float motor, brake, motorTorque, brakeTorque;
  } cases[] = {
      {1, 0.05f, 1000, 0},  // 0.05 is not yet braking
      {1, 0.06f, 0, 6},     // above it the brake cuts the drive
      {0.5f, 0, 500, 0},
      {0, 1, 0, 100},
      {2, 0, 2000, 0},  // not clamped
  };
  // The motor is scaled by 1000 and the brake by 100, and a brake above 0.05 sets the motor torque
  // to zero: 0.06 gives 0 and 6. One step carries the command to the wheels and on to their
  // colliders.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "motor " << c.motor << " brake " << c.brake);
    truck->motor = c.motor;
    truck->brake = c.brake;
    Step();
    for (auto& w : truck->wheels) {
      EXPECT_FLOAT_EQ(w->motorTorque(), c.motorTorque);
      EXPECT_FLOAT_EQ(w->brakeTorque(), c.brakeTorque);
      EXPECT_FLOAT_EQ(w->wheelCollider->motorTorque, c.motorTorque);
    }
  }
}

TEST_F(TruckFixture, GoodsEnteringLeavingAndEnteringAgainAreLabelledAndCountedOneAfterAnother) {
  engine::Collider& cola = Goods(10, 10);
  // No frame runs between the three handler calls, so the labels and totals below are read before
  // the text has begun to count.
  carrier->onTriggerEnter(cola);
  EXPECT_EQ(cola.sceneObject().parent(), &truck->sceneObject()) << "made a child of the truck";
  carrier->onTriggerExit(cola);
  EXPECT_EQ(cola.sceneObject().parent(), nullptr);
  carrier->onTriggerEnter(cola);
  EXPECT_EQ(truck->oldScore, 10) << "the running count is ahead of the text";
  EXPECT_EQ(truck->newScore, 10);
  ASSERT_THAT(LabelTexts(), ElementsAre("+10", "-10", "+10"));
  auto colour = [&](int i) { return labels->child(i)->child(0)->GetComponent<engine::TextLabel>()->color; };
  EXPECT_EQ(colour(1), (engine::UiColor{1, 1, 1, 1})) << "leaving goods are labelled in white";
  EXPECT_EQ(colour(0), (engine::UiColor{1, 0.8f, 0.2f, 1})) << "entering ones keep the template's colour";
  ASSERT_EQ(truck->items.size(), 1u);
  // 0 -> 10, 10 -> 0, 0 -> 10: four frames each, one after another, showing whole numbers.
  const auto shown = CountOverFrames(12);
  EXPECT_EQ(shown[3], "10");
  EXPECT_EQ(shown[7], "0");
  EXPECT_EQ(shown[11], "10");
  for (int i : {0, 1, 2}) EXPECT_LT(std::stoi(shown[i]), 10);
  EXPECT_GT(std::stoi(shown[4]), 0) << "then down again, from 10";
  // Equal neighbours are allowed because the text shows whole numbers and two frames may show the
  // same one.
  for (int i = 4; i <= 7; ++i) EXPECT_LE(std::stoi(shown[i]), std::stoi(shown[i - 1]));
}

TEST_F(TruckFixture, TwoGoodsEnteringTogetherQueueTheSecondCountFromTheFirstsEnd) {
  // The rewards are 1 each, so a final 17 can only come from the points, 10 + 7.
  carrier->onTriggerEnter(Goods(10, 1, "a"));
  carrier->onTriggerEnter(Goods(7, 1, "b"));
  const auto shown = CountOverFrames(8);
  EXPECT_EQ(shown[3], "10");
  // The second runs from 10 in the next four frames, easing out: past half way at half time.
  EXPECT_EQ(shown[4], "13");
  // At half time an even count from 10 to 17 would stand at 13.5; easing out has already brought
  // it to 15.
  EXPECT_EQ(shown[5], "15");
  EXPECT_EQ(shown[7], "17");
}

TEST_F(TruckFixture, TheTrucksOwnCollidersAndRepeatsAreNeverRecorded) {
  auto* wall = world.CreateObject("Wall", &truck->sceneObject());
  // The tag is what marks a collider as the truck's own; being a child of the truck is not enough,
  // since recorded goods become children too.
  wall->SetTag("Truck");
  auto* wallCollider = wall->AddComponent<engine::BoxCollider>();
  carrier->onTriggerEnter(*wallCollider);
  carrier->onTriggerExit(*wallCollider);
  EXPECT_TRUE(truck->items.empty());
  EXPECT_TRUE(labels->children().empty());
  engine::Collider& goods = Goods(3, 3);
  carrier->onTriggerEnter(goods);
  carrier->onTriggerEnter(goods);
  EXPECT_EQ(truck->items.size(), 1u);
  EXPECT_EQ(labels->childCount(), 1u);
  // Leaving without having been recorded: only its name is logged.
  engine::Collider& stranger = Goods(4, 4, "Stranger");
  // With no record to remove, leaving makes no "-4" label, and the label count stays at one.
  carrier->onTriggerExit(stranger);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Stranger"));
  EXPECT_EQ(labels->childCount(), 1u);
}

TEST_F(TruckFixture, TheScoreSumsRewardsNotPointsAndIsAnnouncedAtTheEndOfLoading) {
  for (auto [score, reward] : {std::pair{1, 5}, std::pair{9, 0}, std::pair{2, 7}})
    carrier->onTriggerEnter(Goods(score, reward));
  auto* crate = world.CreateObject("Crate");  // no goods component: recorded, adds nothing
  carrier->onTriggerEnter(*crate->AddComponent<engine::BoxCollider>());
  EXPECT_EQ(truck->items.size(), 4u);
  EXPECT_EQ(truck->GetScore(), 12);
  Velmora::common::GlobalEventHandler::TriggerEvent(Velmora::common::GlobalEvt::GameTransportEnd);
  Step(3);
  EXPECT_THAT(scoreEar->scores, ElementsAre(12));
}

TEST_F(TruckFixture, GoodsFallingIntoTheCargoVolumeAreRecordedAndBumpsOnTheBodyOnce) {
  auto* body = truck->sceneObject().AddComponent<engine::RigidBody>();
  // A kinematic body is not moved by gravity, so the truck stays put while the goods fall.
  body->isKinematic = true;
  auto* bed = world.CreateObject("Bed", &truck->sceneObject());
  bed->SetTag("Truck");
  // The bed is 1 high, so its top lies at -2, level with the bottom of the cargo volume. Goods
  // dropped from 5 must cross the volume before they touch it.
  bed->transform().SetLocalPosition({0, -2.5f, 0});
  bed->AddComponent<engine::BoxCollider>()->size = {6, 1, 6};
  engine::Collider& goods = Goods(6, 6);
  goods.sceneObject().transform().SetPosition({0, 5, 0});
  goods.sceneObject().AddComponent<engine::RigidBody>();
  Step(16);
  ASSERT_EQ(truck->items.size(), 1u);
  EXPECT_EQ(truck->items[0].get(), &goods.sceneObject());
  EXPECT_EQ(goods.sceneObject().parent(), &truck->sceneObject());
  EXPECT_THAT(LabelTexts(), ElementsAre("+6"));
  // Goods resting on the bed stay in contact with it for many frames, yet they are noted a single
  // time.
  ASSERT_EQ(truck->collided().size(), 1u);
  EXPECT_EQ(truck->collided()[0].get(), &goods.sceneObject());
}

TEST_F(TruckFixture, TheTransportDisplayCountsToEachRecountOverASecondAfterTheOneBefore) {
  auto* display = world.CreateObject("Display")->AddComponent<GameTransport>();
  display->truck = truck;
  display->text = world.CreateObject("DisplayText")->AddComponent<engine::TextLabel>();
  // The points are 0, so whatever the display shows comes from the rewards.
  for (int i = 0; i < 2; ++i) carrier->onTriggerEnter(Goods(0, 6));
  display->CalculateScore(nullptr);  // 12
  carrier->onTriggerEnter(Goods(0, 8));
  display->CalculateScore(nullptr);  // 20
  display->CalculateScore(nullptr);  // 20 again: a second from 20 to 20
  // The total is already at the last recount although no frame has run; only the text lags behind.
  EXPECT_EQ(display->oldScore, 20);
  std::vector<std::string> shown;
  for (int i = 0; i < 24; ++i) {
    Step();
    shown.push_back(display->text->text);
  }
  // A second is eight frames, so the three counts end at indices 7, 15 and 23. The last one runs
  // from 20 to 20 and still takes its full turn.
  EXPECT_EQ(shown[7], "12");
  EXPECT_GT(std::stoi(shown[8]), 12);
  EXPECT_EQ(shown[15], "20");
  EXPECT_EQ(shown[23], "20");
  // Goods gone from the truck: the next recount goes down.
  truck->items.pop_back();
  // The goods worth 8 were recorded last and are the ones removed, which leaves 6 + 6.
  display->CalculateScore(nullptr);
  Step(8);
  EXPECT_EQ(display->text->text, "12");
}

}  // namespace

// Rewards reach the catalogue's limit: the sum is exact in 64 bits and the announced score
// stops at the largest a message holds instead of wrapping round.
TEST_F(TruckFixture, RewardsAtTheCatalogueLimitSumWithoutWrapping) {
  constexpr std::int32_t kLargest = std::numeric_limits<std::int32_t>::max();
  carrier->onTriggerEnter(Goods(kLargest, kLargest));
  carrier->onTriggerEnter(Goods(kLargest, kLargest));
  carrier->onTriggerEnter(Goods(1, 40000000));
  // The LL suffix makes the expected value 64-bit: 4334967294, which would wrap to 39999998 in 32
  // bits.
  EXPECT_EQ(truck->GetScore(), 2LL * kLargest + 40000000);
  Velmora::common::GlobalEventHandler::TriggerEvent(Velmora::common::GlobalEvt::GameTransportEnd);
  Step(3);
  EXPECT_THAT(scoreEar->scores, ElementsAre(kLargest));
}
