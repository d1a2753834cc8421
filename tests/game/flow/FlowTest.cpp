/*
 * Runs the game flow in a small scene, from the start screen through the shopping countdown, the
 * camera move and the loading to the truck's departure, and also a restart. The fixture builds the
 * scene through a registered function, and Bind then looks up the objects the tests use. Tests act
 * inside a frame through Frame, let time pass with Seconds, and read the state of MainCanvas, the
 * panels, the camera and the truck. After a scene reload Bind must be called again before those
 * pointers are used.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "HubFixture.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Log.h"
#include "game/flow/MainCanvas.h"
#include "game/framework/GlobalEventHandler.h"
#include "game/loading/Truck.h"
#include "game/scene/PlainPanel.h"
#include "game/shopping/GoodsItemController.h"
#include "game/shopping/PlayerController.h"
#include "game/ui/PanelController.h"

using testing::ElementsAre;
using testing::IsEmpty;
using Velmora::Orvel::Scripts::Panel;
using Velmora::Orvel::Scripts::PanelController;
using Velmora::Orvel::Scripts::Truck;

namespace {

// The start and both markers lie far apart, so the camera's position alone shows which move has
// been made.
const engine::Vec3 kCameraStart{0, 10, -10};
const engine::Vec3 kBay{50, 8, 0};
const engine::Vec3 kTail{60, 5, 12};
const engine::Vec3 kTailEuler{10, 90, 0};

// A small game scene: the flow controller with its markers, camera, truck and the
// player's shopper, and plain panels under the panel controller.
class FlowFixture : public testing::Test {
 protected:
  // The scene is registered as a function so that a reload can build it again. Build reads
  // withCamera and countDownTime when it runs, so a fixture that changes them must do so before
  // this call.
  void SetUp() override {
    world.RegisterScene("flow", [this](engine::World& w) { Build(w); });
    world.LoadScene("flow");
    Bind();
  }
  void Build(engine::World& w) {
    w.CreateObject("driver")->AddComponent<spine_test::Driver>();
    auto* stack = w.CreateTemplate("CartStack");
    auto* player = w.CreateObject("Player");
    w.CreateObject("CartSaveGoods", player);
    player->AddComponent<PlayerController>()->playerCartHinge = stack;
    auto* camera = w.CreateObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform().SetPosition(kCameraStart);
    auto* bayMarker = w.CreateObject("TransportCamera");
    bayMarker->transform().SetPosition(kBay);
    auto* tailMarker = w.CreateObject("TailCamera");
    tailMarker->transform().SetPosition(kTail);
    tailMarker->transform().SetLocalEulerAngles(kTailEuler);
    auto* bay = w.CreateObject("GameTransport");
    // Find returns null for this object while it is inactive, so the tests use Find to see whether
    // the loading bay has been switched on.
    bay->SetActive(false);
    auto* truck = w.CreateObject("Truck")->AddComponent<Truck>();

    auto* canvas = w.CreateObject("Canvas");
    auto* mc = canvas->AddComponent<MainCanvas>();
    // Without a camera only this reference is null; the camera object is still in the scene, so
    // Bind finds it either way.
    mc->mainCamera = withCamera ? camera : nullptr;
    mc->GameTransportCameraPosition = bayMarker;
    mc->GameTransportTailCameraPosition = tailMarker;
    mc->gameTransport = bay;
    mc->truck = truck;
    mc->countDownTime = countDownTime;
    std::vector<engine::Handle<Velmora::Orvel::Scripts::BaseUiPanel<Panel>>> list;
    for (Panel id : {Panel::Main, Panel::End, Panel::Pause, Panel::Playing, Panel::Transport, Panel::Joy,
                     Panel::Setting})
      list.emplace_back(w.CreateObject(ToString(id), canvas)->AddComponent<PlainPanel>(id));
    canvas->AddComponent<PanelController>()->uiScripts = list;
  }
  // Stores plain pointers into the current scene, which a reload leaves stale.
  void Bind() {
    driver = world.FindObjectOfType<spine_test::Driver>();
    mc = world.Find("Canvas")->GetComponent<MainCanvas>();
    camera = world.Find("Main Camera");
    truck = world.FindObjectOfType<Truck>();
  }
  // Runs fn inside the step, as game code would run, not between two steps. Each call replaces the
  // previous function, so an action happens in one frame only.
  void Frame(std::function<void()> fn = {}) {
    driver->during = std::move(fn);
    world.Step(dt);
  }
  // Rounds to the nearest number of frames, so a quotient just under a whole number does not lose
  // one: 1.25 s at 0.25 s each is 5 frames.
  void Seconds(double s) {
    for (int i = 0, n = static_cast<int>(s / dt + 0.5); i < n; ++i) Frame();
  }
  std::vector<std::string> Shown() {
    std::vector<std::string> out;
    for (auto* p : world.FindObjectsOfType<PlainPanel>(true))
      if (p->IsShow()) out.push_back(ToString(p->type()));
    return out;
  }
  // Plays from the start until the countdown has handed over to the camera move.
  engine::SceneObject* AddLayer(const std::string& name, std::initializer_list<const char*> goods) {
    // Layers hang under the player's cart hinge, which the scene creates on load. The order of the
    // calls is the order of the layers, and the order of the names is that of the goods within
    // one.
    auto* root = mc->player()->TempPlayerCartHinge.get();
    auto* layer = world.CreateObject(name, root);
    layer->AddComponent<engine::RigidBody>();
    for (const char* g : goods) world.CreateObject(g, layer)->AddComponent<GoodsItemController>();
    return layer;
  }
  // Ends as soon as the routine id is back to 0. It starts the game on MainCanvas directly, so the
  // game state does not change to playing; tests that need that set it themselves.
  void PlayUntilTimeUp() {
    Frame([this] { mc->StartGame(); });
    while (mc->countDownRoutine() != 0) Frame();
  }

  std::vector<std::string> log;
  engine::World world;
  double dt = 0.25;  // exact in binary: the countdown reaches 0 exactly
  float countDownTime = 60;
  bool withCamera = true;
  spine_test::Driver* driver = nullptr;
  MainCanvas* mc = nullptr;
  engine::SceneObject* camera = nullptr;
  Truck* truck = nullptr;
};

void ExpectNear(const engine::Vec3& a, const engine::Vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
  EXPECT_NEAR(a.z, b.z, 1e-3f);
}

TEST_F(FlowFixture, SceneLoadFindsThePlayerAndShowsTheStartScreenAndJoystick) {
  ASSERT_NE(mc->player(), nullptr);
  EXPECT_EQ(mc->player()->TempPlayerCartHinge->name(), "Player_0");
  EXPECT_EQ(mc->player()->TempPlayerCartHinge->parent()->name(), "CartSaveGoods");
  Frame();
  EXPECT_THAT(Shown(), ElementsAre("Main", "Joy"));
  EXPECT_EQ(mc->GameState, Game::GameStart);
}

// With steps of 0.25 s the 60 s take 240 steps to reach exactly 0. That value does not end the
// countdown: one more step takes it to -0.25, and the routine finishes in the frame after.
TEST_F(FlowFixture, TimeRunsOutAtTheFirstStepBelowZeroNotAtZero) {
  Frame([this] { mc->StartGame(); });
  EXPECT_FLOAT_EQ(mc->CountDownTime, 59.75f);  // the first pass runs at once
  while (mc->CountDownTime > 0) Frame();
  EXPECT_EQ(mc->CountDownTime, 0.0f);
  Frame();  // zero still counts on
  EXPECT_EQ(mc->CountDownTime, -0.25f);
  EXPECT_NE(mc->countDownRoutine(), 0u);
  Frame();
  EXPECT_EQ(mc->countDownRoutine(), 0u);
  // frame 1 starts it with the first step, frame 240 reaches zero, 241 goes below, 242 moves
  EXPECT_EQ(world.clock().frameCount(), 242u);
}

TEST_F(FlowFixture, CountdownKeepsPaceWithTheClockAtCommonFrameRates) {
  for (int fps : {30, 50, 60, 144}) {
    SCOPED_TRACE(fps);
    dt = 1.0 / fps;
    world.ReloadScene();
    Bind();
    // Set after Bind, because the reload made a new MainCanvas with the fixture's 60 s.
    mc->countDownTime = 2;
    Frame([this] { mc->StartGame(); });
    // Taken after the frame that already made the first step. The tolerance of 3.5 frames covers
    // this, the extra step below zero and rounding: about 0.117 s at 30 frames per second and
    // 0.024 s at 144. The loop gives up after 10 s, so a countdown that stalls fails the check.
    const double start = world.clock().time();
    while (mc->countDownRoutine() != 0 && world.clock().time() - start < 10) Frame();
    EXPECT_NEAR(world.clock().time() - start, 2.0, 3.5 * dt);
  }
}

TEST_F(FlowFixture, StartingAgainRestartsTheOneCountdownFromTheFullTime) {
  Frame([this] { mc->StartGame(); });
  Seconds(10);
  // Keeps the id of the first routine, to show that it is stopped and not left counting beside the
  // new one.
  const auto first = mc->countDownRoutine();
  Frame([this] { mc->StartGame(); });
  EXPECT_FLOAT_EQ(mc->CountDownTime, 59.75f);
  EXPECT_FALSE(world.routines().IsRunning(first));
  EXPECT_TRUE(world.routines().IsRunning(mc->countDownRoutine()));
}

TEST_F(FlowFixture, TimeUpMovesTheCameraThenHandsOverToTheTransportPanel) {
  Frame();
  const engine::Quat rotation = camera->transform().rotation();
  PlayUntilTimeUp();
  mc->SetGameState(Game::GamePlaying);  // as the start screen would have set it
  // The two waits bracket the camera move: it is still under way 1.25 s after the countdown and
  // done by 1.75 s.
  Seconds(1.25);
  EXPECT_EQ(mc->GameState, Game::GamePlaying);  // still on the way
  EXPECT_FALSE(world.Find("GameTransport"));
  Seconds(0.5);
  ExpectNear(camera->transform().position(), kBay);
  // This move changes only the position. The later move to the truck's tail also takes over the
  // marker's rotation.
  EXPECT_NEAR(engine::AngleBetween(camera->transform().rotation(), rotation), 0.0f, 1e-3f);
  EXPECT_EQ(mc->GameState, Game::GameTransport);
  EXPECT_NE(world.Find("GameTransport"), nullptr);
  EXPECT_THAT(Shown(), ElementsAre("Transport"));
}

TEST_F(FlowFixture, GatheringWalksTheLayersFromLastToFirstAndFreezesThem) {
  auto* first = AddLayer("layer0", {"a", "b"});
  auto* second = AddLayer("layer1", {"c", "d"});
  PlayUntilTimeUp();
  // Longer than the camera move, after which the goods have been gathered.
  Seconds(2);
  std::vector<std::string> names;
  for (auto& item : mc->ItemList) names.push_back(item->sceneObject().name());
  // Only the layers are walked backwards; the goods within each layer keep their order.
  EXPECT_THAT(names, ElementsAre("c", "d", "a", "b"));
  for (auto* layer : {first, second})
    EXPECT_EQ(layer->GetComponent<engine::RigidBody>()->constraints, engine::RigidBodyConstraints::FreezeAll);
  EXPECT_EQ(first->childCount(), 2u);  // the goods stay in the cart
}

TEST_F(FlowFixture, EmptyCartStillBeginsTheLoading) {
  PlayUntilTimeUp();
  Seconds(2);
  EXPECT_THAT(mc->ItemList, IsEmpty());
  EXPECT_EQ(mc->GameState, Game::GameTransport);
}

class FlowWithoutCamera : public FlowFixture {
 protected:
  // The flag has to be set first, since the base SetUp builds the scene at once.
  void SetUp() override {
    withCamera = false;
    FlowFixture::SetUp();
  }
};

TEST_F(FlowWithoutCamera, TheGameStaysAtTheEndOfShopping) {
  mc->countDownTime = 1;
  PlayUntilTimeUp();
  mc->SetGameState(Game::GamePlaying);
  // Well beyond the 1.75 s in which the move would have finished with a camera.
  Seconds(5);
  EXPECT_EQ(mc->GameState, Game::GamePlaying);
  EXPECT_FALSE(world.Find("GameTransport"));
}

TEST_F(FlowFixture, LoadingEndStartsTheTruckAfterOneSecondAndStopsItThreeSecondsLater) {
  engine::LogCapture capture;
  Frame([] {
    Velmora::common::GlobalEventHandler::TriggerEvent(Velmora::common::GlobalEvt::GameTransportEnd);
  });
  // The event is queued, not handled at once, so the state is still the old one after the frame
  // that raised it.
  EXPECT_EQ(mc->GameState, Game::GameStart);
  Frame();  // delivered one frame later
  EXPECT_EQ(mc->GameState, Game::GameEnd);
  // The time of delivery, from which the delays of the truck are measured.
  const double end = world.clock().time();
  std::map<std::string, double> at;
  while (world.clock().time() - end < 6) {
    Frame();
    // Only the first frame with the truck driving is recorded, and likewise the first with it
    // braked, so later frames do not overwrite the times.
    if (truck->motor == 1 && truck->brake == 0 && !at.count("start")) at["start"] = world.clock().time() - end;
    if (truck->brake == 1 && truck->motor == 0 && !at.count("stop")) at["stop"] = world.clock().time() - end;
    // Comparing for equality works because the frame time of 0.25 s adds up without rounding. This
    // falls between the start at 1 s and the stop at 4 s.
    if (world.clock().time() - end == 1.5) {
      ExpectNear(camera->transform().position(), kTail);
      EXPECT_NEAR(engine::AngleBetween(camera->transform().rotation(), engine::EulerToQuat(kTailEuler)), 0, 0.01f);
    }
  }
  // If the truck never started, the map would give 0 here and the check would fail.
  EXPECT_DOUBLE_EQ(at["start"], 1.0);
  EXPECT_DOUBLE_EQ(at["stop"], 4.0);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Info, "命令卡车启动"));
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Info, "游戏结算"));
  EXPECT_FALSE(world.Find("GameTransport"));
}

TEST_F(FlowFixture, RestartDuringPauseReloadsTheSceneAtNormalSpeed) {
  engine::LogCapture capture;
  PlayUntilTimeUp();
  // Slows the clock almost to a halt, as in a pause. The reload must still happen within one frame
  // and bring the scale back to 1.
  world.clock().SetTimeScale(0.001f);
  const auto loads = world.sceneLoadCount();
  // Kept only to compare addresses; the object belongs to the old scene and must not be used after
  // the restart.
  MainCanvas* old = mc;
  Frame([this] { mc->RestartGame(); });
  Bind();
  EXPECT_EQ(world.sceneLoadCount(), loads + 1);
  EXPECT_NE(mc, old);
  EXPECT_EQ(world.clock().timeScale(), 1.0f);
  EXPECT_EQ(mc->GameState, Game::GameStart);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "重新开始"));
}

}  // namespace
