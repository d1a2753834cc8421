/*
 * Runs the store's small scene components in a real engine world and checks what they log, the
 * velocities they give their bodies and the parameters they set on an animation. The base fixture
 * owns the world and a log capture, and steps time in frames of 1/50 s. Derived fixtures call the
 * base SetUp first, build their own objects, then let a few frames pass so that bodies and
 * triggers are in the simulation before a test acts. Tests feed keys through the scripted input
 * source and step a frame before they look at the outcome.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/anim/AnimationController.h"
#include "engine/anim/TimelinePlayer.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Log.h"
#include "engine/ui/Scrollbar.h"
#include "game/shopping/Clown.h"
#include "game/shopping/GoodsItemController.h"
#include "game/shopping/PhysisControl.h"
#include "game/shopping/SettlementArea.h"
#include "game/shopping/TempUIControl.h"
#include "game/shopping/TimelineControl.h"

using Velmora::common::GoodItemType;

namespace {

class PropsTest : public testing::Test {
 protected:
  // Both services are requested before a derived fixture creates its first object, which is why
  // derived SetUps begin by calling this one.
  void SetUp() override {
    world.Service<engine::Input>();
    world.Service<engine::PhysicsWorld>();
  }
  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) world.Step(1.0 / 50);  // one physics step a frame
  }
  // Keys pressed here take effect in the following Frame, so a test has to step before it checks
  // the reaction.
  engine::ScriptedInputSource& input() { return world.Service<engine::Input>().scripted(); }

  // Every item gets the same type and the same second argument, so score is the one value in which
  // two items differ.
  engine::SceneObject* Goods(engine::SceneObject* parent, int score) {
    auto* o = world.CreateObject("Goods", parent);
    o->AddComponent<GoodsItemController>(GoodItemType::Cube, 1)->score = score;
    return o;
  }

  // Declared before the world and therefore destroyed after it, so the capture is still alive
  // while the world tears its objects down.
  engine::LogCapture log;
  engine::World world;
};

// The player's cart stack as the store has it: layers under "Player_0", goods on the
// layers; one item placed on the root itself and a child that is neither.
class SettlementAreaTest : public PropsTest {
 protected:
  void SetUp() override {
    PropsTest::SetUp();
    auto* area = world.CreateObject("SettlementArea");
    auto* volume = area->AddComponent<engine::BoxCollider>();
    volume->isTrigger = true;
    // Centred on the origin, the trigger reaches from -2 to 2 in x and z. The cart at x = 20, the
    // player at -10 and the stranger at 10 all begin outside it.
    volume->size = {4, 2, 4};
    area->AddComponent<SettlementArea>();

    auto* cart = world.CreateObject("CartSaveGoods");
    cart->SetTag("Cart");
    cart->transform().SetPosition({20, 0, 0});
    auto* stack = world.CreateObject("Player_0", cart);
    auto* layer0 = world.CreateObject("layer0", stack);
    auto* layer1 = world.CreateObject("layer1", stack);
    Goods(layer0, 10);
    Goods(layer0, 5);
    Goods(layer1, 7);
    // Sits on the stack root, not on a layer, and its 100 is far above the layers' sum of 22, so a
    // total that skips it or counts it twice is easy to tell.
    Goods(stack, 100);
    world.CreateObject("Marker", stack);

    player = world.CreateObject("Player");
    player->SetTag("Player");
    player->transform().SetPosition({-10, 0, 0});
    player->AddComponent<engine::BoxCollider>();
    // Kinematic bodies stay where SetPosition puts them: gravity does not pull them out of the
    // trigger's height and contacts do not push them.
    player->AddComponent<engine::RigidBody>()->isKinematic = true;
    stranger = world.CreateObject("Shopper");
    stranger->transform().SetPosition({10, 0, 0});
    stranger->AddComponent<engine::BoxCollider>();
    stranger->AddComponent<engine::RigidBody>()->isKinematic = true;
    Frame(2);
  }
  // Moves the object into the trigger and out again, with three frames at each place for the
  // physics to notice. Ending outside matters, because a second call then counts as a new entry.
  // The stranger is left at the player's starting place, which does no harm as both are kinematic.
  void Enter(engine::SceneObject* who) {
    who->transform().SetPosition({0, 0, 0});
    Frame(3);
    who->transform().SetPosition({-10, 0, 0});
    Frame(3);
  }
  engine::SceneObject* player = nullptr;
  engine::SceneObject* stranger = nullptr;
};

// The stranger goes first: had its entry used up the single settlement, the player's entry would
// log nothing and the count of 1 would fail.
TEST_F(SettlementAreaTest, ThePlayersFirstEntryLogsTheScoreOfTheCartsGoodsAndLaterOnesNothing) {
  Enter(stranger);
  EXPECT_FALSE(log.Contains("开始结算")) << "only the player settles";

  Enter(player);
  EXPECT_EQ(log.Count("开始结算"), 1);
  // On the layers 10 + 5 + 7, on the root itself 100; the marker adds nothing.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "结算结果：获得总分122"));

  // Emptying the capture limits the last check to the second entry, which may not log a line of
  // any kind.
  log.Clear();
  Enter(player);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SettlementAreaTest, WithoutTheCartsStackItSaysSoAndSettlesNothing) {
  // "Player_0" is a child of the tagged cart, so destroying the cart removes the stack and its
  // goods as well. The area then warns with the missing name and still logs a result, with a total
  // of 0.
  world.DestroyImmediate(world.FindWithTag("Cart"));
  Enter(player);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Player_0"));
  EXPECT_TRUE(log.Contains("结算结果：获得总分0"));
}

struct PushCase {
  const char* name;
  Toward toward;
  float force;  // total per physics step
};
// GoogleTest finds this overload by argument type and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const PushCase& c, std::ostream* os) { *os << c.name; }

class PhysisControlTest : public PropsTest, public testing::WithParamInterface<PushCase> {};

// With gravity off, the pushing force alone changes the velocity, by force / mass * step. For Up,
// at a step of 0.02 s, that is 196.2 / 2 * 0.02 = 1.962 per step.
TEST_P(PhysisControlTest, PushesWithItsTotalForceEveryPhysicsStep) {
  auto* box = world.CreateObject("Crate");
  box->AddComponent<engine::BoxCollider>();
  auto* body = box->AddComponent<engine::RigidBody>();
  body->mass = 2;
  body->useGravity = false;
  box->AddComponent<PhysisControl>()->toward = GetParam().toward;
  Frame(2);  // the body joins the simulation
  const float step = world.clock().fixedDeltaTime();
  // The component already pushes during the two joining frames, so the body is moving by now and
  // the test compares differences from this value.
  const float before = body->velocity().y;
  Frame(1);
  EXPECT_NEAR(body->velocity().y - before, GetParam().force / 2 * step, 1e-3f);
  Frame(1);
  EXPECT_NEAR(body->velocity().y - before, 2 * GetParam().force / 2 * step, 1e-3f) << "again in the next step";
  EXPECT_FLOAT_EQ(body->velocity().x, 0);
}

// Up and Default share 196.2, twice the 98.1 that the value 7 gets, and Down is -9 times 98.1. The
// cast value thus proves that an unnamed direction is not treated as Default.
INSTANTIATE_TEST_SUITE_P(Props, PhysisControlTest,
                         testing::Values(PushCase{"Up", Toward::Up, 196.2f}, PushCase{"Default", Toward::Default, 196.2f},
                                         PushCase{"Down", Toward::Down, -882.9f},
                                         PushCase{"Other", static_cast<Toward>(7), 98.1f}),
                         [](const testing::TestParamInfo<PushCase>& info) { return std::string(info.param.name); });

// A character standing on a floor, with an animation that supplies a constant speed.
class ClownTest : public PropsTest {
 protected:
  void SetUp() override {
    PropsTest::SetUp();
    auto* floor = world.CreateObject("Floor");
    // The floor is 1 thick and centred at y = -0.5, which puts its surface at y = 0, the height at
    // which the character is created.
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<engine::BoxCollider>()->size = {50, 1, 50};
    auto* character = world.CreateObject("Clown");
    auto* capsule = character->AddComponent<engine::CapsuleCollider>();
    capsule->center = {0, 1, 0};
    body = character->AddComponent<engine::RigidBody>();
    // Without frozen rotation the capsule could tip over and the ground checks would depend on how
    // it fell.
    body->constraints = engine::RigidBodyConstraints::FreezeRotation;
    anim = character->AddComponent<engine::AnimationController>();
    anim->SetFloat("speed", 2);
    clown = character->AddComponent<Clown>();
    // Gives the character time to come to rest, since the tests expect it to be grounded when they
    // begin.
    Frame(5);
  }
  engine::RigidBody* body = nullptr;
  engine::AnimationController* anim = nullptr;
  Clown* clown = nullptr;
};

// Release takes 0.025 off per frame, as 1 to 0.975 shows. On the way up the value must still be
// below 1 after 40 frames and exactly 1 after the 41st. The exact comparisons also require that it
// stops at 1 and at 0 and does not overshoot while further frames pass.
TEST_F(ClownTest, LeftShiftBlendsIntoTheRunIn41FramesAndBackOut) {
  input().PressKey(engine::Key::LeftShift);
  for (int f = 1; f <= 40; ++f) {
    Frame();
    ASSERT_LT(anim->GetFloat("run"), 1.0f) << "frame " << f;
  }
  Frame();
  EXPECT_EQ(anim->GetFloat("run"), 1.0f);
  Frame(5);
  EXPECT_EQ(anim->GetFloat("run"), 1.0f);

  input().ReleaseKey(engine::Key::LeftShift);
  Frame();
  EXPECT_FLOAT_EQ(anim->GetFloat("run"), 0.975f);
  Frame(45);
  EXPECT_EQ(anim->GetFloat("run"), 0.0f);
}

TEST_F(ClownTest, OnTheGroundItMovesForwardAtTheAnimationsSpeedAndTakesTheJump) {
  EXPECT_TRUE(clown->isGrounded());
  EXPECT_TRUE(anim->GetBool("gr"));
  EXPECT_NEAR(body->velocity().z, 2, 1e-3f);
  input().PressKey(engine::Key::Space);
  Frame();
  EXPECT_TRUE(anim->GetBool("jump"));
}

TEST_F(ClownTest, InTheAirItIgnoresJumpAndLeavesItsVelocityToThePhysics) {
  clown->transform().SetPosition({0, 5, 0});
  // On the ground the character was walking at 2 along z. Clearing that makes the final z check
  // meaningful, as leftover speed would look like walking in the air.
  body->SetVelocity({0, 0, 0});
  // The grounded state is renewed as frames pass, so one is needed after the move to y = 5.
  Frame();
  ASSERT_FALSE(clown->isGrounded());
  const float before = body->velocity().y;
  input().PressKey(engine::Key::Space);
  Frame();
  EXPECT_FALSE(anim->GetBool("jump"));
  EXPECT_LT(body->velocity().y, before) << "falling";
  EXPECT_NEAR(body->velocity().z, 0, 1e-4f) << "no walking in the air";
}

TEST_F(PropsTest, TimelineKeysPlayTheTruckOn2AndTheCameraOn1TheTruckFirst) {
  auto* truck = world.CreateObject("Truck")->AddComponent<engine::TimelinePlayer>();
  auto* camera = world.CreateObject("Camera")->AddComponent<engine::TimelinePlayer>();
  truck->track.AddPosition(0, {0, 0, 0}).AddPosition(5, {10, 0, 0});
  camera->track.AddPosition(0, {0, 0, 0}).AddPosition(5, {0, 10, 0});
  auto* control = world.CreateObject("TimelineControl")->AddComponent<TimelineControl>();
  control->TruckPlayableTrack = truck;
  control->CameraPlayableTrack = camera;

  // Key 1 is tapped before key 2, yet the truck must win, so precedence does not come from the
  // order of the taps. The camera starts only when key 1 is tapped again in a later frame.
  input().TapKey(engine::Key::Alpha1);
  input().TapKey(engine::Key::Alpha2);
  Frame();
  EXPECT_TRUE(truck->IsPlaying());
  EXPECT_FALSE(camera->IsPlaying());
  input().TapKey(engine::Key::Alpha1);
  Frame();
  EXPECT_TRUE(camera->IsPlaying());
}

TEST_F(PropsTest, TempUIControlPutsTheScrollbarBackToItsDefault) {
  auto* bar = world.CreateObject("TruckScrollbar")->AddComponent<engine::Scrollbar>();
  bar->SetValue(0.9f);
  auto* control = world.CreateObject("TempUIControl")->AddComponent<TempUIControl>();
  // The bar and the default are assigned before the first Frame, because the component applies the
  // default during that frame without being asked. The second half checks the explicit call, which
  // works at once with no frame between.
  control->TruckScrollbar = bar;
  control->defaultValue = 0.25f;
  Frame();
  EXPECT_FLOAT_EQ(bar->value(), 0.25f);
  bar->SetValue(0.6f);
  control->SetDefaultValue();
  EXPECT_FLOAT_EQ(bar->value(), 0.25f);
}

}  // namespace
