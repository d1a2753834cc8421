#include "game/ui/kit/LocalKit.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "RecordingKitView.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/platform/Resources.h"
#include "game/ui/kit/DeviceIdentity.h"
#include "game/ui/kit/KitAnswerQueue.h"
#include "game/ui/kit/Kit.h"
#include "game/ui/kit/KitCommandLine.h"

using kit::LocalKit;
using kit::LocalKitOptions;
using kit::RealNameMode;

namespace {

// The delay counts Ticks: with 2, the first Tick stays silent and the second answers. The debug
// log path keeps its default.
LocalKitOptions Options(RealNameMode mode, int delay = 3, bool initOk = true) {
  LocalKitOptions o;
  o.realName = mode;
  o.answerDelayFrames = delay;
  o.initSucceeds = initOk;
  return o;
}

// A file that cannot be opened reads as an empty string, so the caller's expectation on the
// content fails instead of this helper.
std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

TEST(LocalKit, InitAnswersAfterTheDelayWithTheSameIdentifiersEveryTime) {
  LocalKit kit(Options(RealNameMode::Unverified, 2));
  std::vector<std::string> ids;
  auto onOk = [&](const std::string& d, const std::string& i, const std::string& s, const std::string& u) {
    ids = {d, i, s, u};
  };
  kit.Init(onOk, [](int, const std::string&) { FAIL() << "init should succeed"; });
  kit.Tick();
  EXPECT_TRUE(ids.empty()) << "answered inside the delay";
  kit.Tick();
  ASSERT_EQ(ids.size(), 4u);
  // The shape of a random (version 4) UUID: the third group begins with 4 and the fourth with 8,
  // 9, a or b.
  const std::regex uuid("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  for (const auto& id : ids) EXPECT_TRUE(std::regex_match(id, uuid)) << id;
  EXPECT_NE(ids[0], ids[1]);

  // A second kit in the same process (a restart) reports the same device.
  LocalKit again(Options(RealNameMode::Unverified, 1));
  std::string secondDevice;
  // The generic parameter pack swallows the identifiers that are not compared, and the failure
  // callback is left empty because this start succeeds.
  again.Init([&](const std::string& d, auto&&...) { secondDevice = d; }, {});
  again.Tick();
  EXPECT_EQ(secondDevice, ids[0]);
}

TEST(LocalKit, InitFailureGivesACodeAndAMessageAndNoIdentifiers) {
  LocalKit kit(Options(RealNameMode::Unverified, 1, false));
  bool succeeded = false;
  int code = 0;
  std::string message;
  // Records a success instead of failing on the spot, so that the check after the Tick covers it
  // together with the code.
  kit.Init([&](auto&&...) { succeeded = true; },
           [&](int c, const std::string& m) {
             code = c;
             message = m;
           });
  kit.Tick();
  EXPECT_FALSE(succeeded);
  EXPECT_EQ(code, LocalKit::kInitFailCode);
  EXPECT_FALSE(message.empty());
}

TEST(LocalKit, RealNameAnswerFollowsTheModeAtTheTimeOfTheAnswer) {
  struct Case {
    RealNameMode mode;
    const char* expected;
  };
  for (auto c : {Case{RealNameMode::Verified, "adult=1 verified=1"}, Case{RealNameMode::Unverified, "adult=0 verified=0"},
                 Case{RealNameMode::Fail, "fail 2001"}}) {
    // A new kit for each row, built unverified, so that the Verified and Fail results can only
    // come from the switch made after the question.
    LocalKit kit(Options(RealNameMode::Unverified, 2));
    std::vector<std::string> answers;
    kit.QueryDeviceRealNameState(
        [&](bool adult, bool verified) {
          answers.push_back(std::string("adult=") + (adult ? "1" : "0") + " verified=" + (verified ? "1" : "0"));
        },
        [&](int code, const std::string& m) {
          EXPECT_FALSE(m.empty());
          answers.push_back("fail " + std::to_string(code));
        });
    kit.SetRealNameMode(c.mode);  // changed while the query is outstanding
    kit.Tick();
    EXPECT_TRUE(answers.empty());
    kit.Tick();
    EXPECT_THAT(answers, testing::ElementsAre(c.expected)) << kit::RealNameModeName(c.mode);
    // Switching the mode in between must not make the kit count or ask the question again.
    EXPECT_EQ(kit.realNameQueries(), 1);
  }
}

TEST(LocalKit, OutstandingQueriesAreEachAnsweredInAskingOrder) {
  LocalKit kit(Options(RealNameMode::Verified, 2));
  std::vector<int> order;
  for (int i = 0; i < 3; ++i) {
    kit.QueryDeviceRealNameState([&order, i](bool, bool) { order.push_back(i); }, {});
    // With a delay of 2, queries 0 and 1 have one Tick left after this, while query 2 joins with
    // both still to go. The next Tick therefore answers 0 and 1, and the one after it answers 2.
    if (i == 1) kit.Tick();  // queries 0 and 1 are one frame older than 2
  }
  kit.Tick();
  EXPECT_THAT(order, testing::ElementsAre(0, 1));
  kit.Tick();
  EXPECT_THAT(order, testing::ElementsAre(0, 1, 2));
  EXPECT_EQ(kit.pendingAnswers(), 0u);
}

TEST(KitAnswerQueue, AFailingAnswerIsLoggedAndTheOthersStillRunAnswersPostedMeanwhileWait) {
  engine::LogCapture log;
  kit::KitAnswerQueue q;
  std::vector<std::string> ran;
  // Posted first on purpose: the exception must be caught for this answer alone, or the ones
  // behind it in the same Tick would be lost.
  q.Post(1, [] { throw std::runtime_error("boom"); });
  q.Post(1, [&] {
    ran.push_back("second");
    // Added while the queue is being worked through; it must wait for the next Tick and not
    // disturb the running pass.
    q.Post(1, [&] { ran.push_back("posted meanwhile"); });
  });
  // Even a delay of zero never answers from inside Post, so a caller is not called back before its
  // own call returns.
  q.Post(0, [&] { ran.push_back("zero waits a tick too"); });
  q.Tick();
  EXPECT_THAT(ran, testing::ElementsAre("second", "zero waits a tick too"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "boom"));
  q.Tick();
  EXPECT_THAT(ran.back(), "posted meanwhile");
}

TEST(LocalKit, GameSettingsGroupShowsTheAgreementTextsOnTheView) {
  LocalKit kit;
  RecordingKitView view;
  kit.SetView(&view);
  auto& group = kit.Group(kit::KitGroup::GameSettings);
  EXPECT_EQ(&group, &kit.Group(kit::KitGroup::GameSettings)) << "one shared instance";
  group.HandleItem(kit::items::kOpenPrivacyProtocol);
  group.HandleItem(kit::items::kOpenUserProtocol);
  // An unknown item opens no page, which is why two pages are expected from three calls; it only
  // leaves a line in the debug log.
  group.HandleItem("open_something_else");
  ASSERT_EQ(view.pages.size(), 2u);
  EXPECT_EQ(view.pages[0].first, "隐私协议");
  EXPECT_EQ(view.pages[1].first, "用户协议");
  for (const auto& [title, body] : view.pages) {
    // The length tells the real text from the short notice shown when a text is missing.
    EXPECT_GT(body.size(), 200u) << title << ": the text comes from assets/texts";
    EXPECT_EQ(body.find("暂时无法显示"), std::string::npos) << title;
  }
  EXPECT_TRUE(kit.debugLog().Contains("game_settings: item \"open_something_else\" is not offered"));
}

TEST(LocalKit, AMissingAgreementTextShowsANoticeAndIsLogged) {
  engine::LogCapture gameLog;
  // The process id keeps test processes running at the same time out of each other's directory.
  const auto empty = std::filesystem::temp_directory_path() / ("kit-no-assets-" + std::to_string(::getpid()));
  std::filesystem::create_directories(empty);
  engine::Resources::SetRoot(empty);
  LocalKit kit;
  RecordingKitView view;
  kit.SetView(&view);
  kit.ShowUserAgreement();
  // Restored before the first ASSERT, which would leave the test early and keep later tests
  // looking for assets in the empty directory.
  engine::Resources::SetRoot({});
  std::filesystem::remove_all(empty);
  ASSERT_EQ(view.pages.size(), 1u);
  EXPECT_EQ(view.pages[0].first, "用户协议");
  EXPECT_THAT(view.pages[0].second, testing::HasSubstr("暂时无法显示"));
  // The missing text is reported twice, to the game's log for the asset problem and to the kit's
  // own log.
  EXPECT_TRUE(gameLog.Contains(engine::LogLevel::Error, "kit text missing: texts/user_agreement.txt"));
  EXPECT_TRUE(kit.debugLog().Contains("agreement text missing"));
}

TEST(LocalKit, AuthenticationScreenVerifiesTheDeviceOnlyWhenConfirmed) {
  LocalKit kit(Options(RealNameMode::Unverified, 1));
  RecordingKitView view;
  kit.SetView(&view);
  kit.StartRealNameAuthentication();
  ASSERT_EQ(view.authScreens, 1);
  // Leaving the screen must not change the mode; the second round, which confirms, does.
  view.cancel();
  EXPECT_EQ(kit.realNameMode(), RealNameMode::Unverified);

  kit.StartRealNameAuthentication();
  view.verify();
  EXPECT_EQ(kit.realNameMode(), RealNameMode::Verified);
  // An exact list, so it also shows that cancelling raised no toast.
  EXPECT_THAT(view.toasts, testing::ElementsAre("实名认证成功"));
  bool verified = false;
  kit.QueryDeviceRealNameState([&](bool, bool v) { verified = v; }, {});
  kit.Tick();
  EXPECT_TRUE(verified);

  // A screen left open by a kit that is gone calls back into nothing.
  auto gone = std::make_unique<LocalKit>();
  gone->SetView(&view);
  gone->StartRealNameAuthentication();
  gone.reset();
  // The view still holds the callback of the destroyed kit. There is nothing to compare; the test
  // passes if the call does no harm.
  view.verify();
}

TEST(LocalKit, DebugLogGoesToItsOwnFileAndNotToTheGameLog) {
  auto path = std::filesystem::temp_directory_path() / ("kit-log-test-" + std::to_string(::getpid()) + ".log");
  engine::LogCapture gameLog;
  {
    // The kit lives only in this block, so the file is read after its destruction, when the log
    // has been closed.
    LocalKitOptions o;
    o.debugLogPath = path.string();
    LocalKit kit(o);
    kit.DebugLog("deviceID = abc");
  }
  EXPECT_THAT(ReadFile(path), testing::HasSubstr("deviceID = abc"));
  EXPECT_FALSE(gameLog.Contains("deviceID"));
  std::filesystem::remove(path);

  // A path that cannot be opened costs only the file: the game's log gets an error and the kit
  // goes on keeping its lines in memory.
  LocalKitOptions bad;
  bad.debugLogPath = "/nonexistent-dir/kit.log";
  LocalKit kit(bad);
  EXPECT_TRUE(gameLog.Contains(engine::LogLevel::Error, "kit debug log cannot be opened"));
  kit.DebugLog("still kept");
  EXPECT_TRUE(kit.debugLog().Contains("still kept"));
}

TEST(LocalKitOptions, CommandLineValuesParseExactly) {
  EXPECT_EQ(kit::ParseKitInit("ok"), true);
  EXPECT_EQ(kit::ParseKitInit("fail"), false);
  // Matching is exact and case-sensitive, and an unknown word yields nullopt instead of falling
  // back to a default.
  EXPECT_EQ(kit::ParseKitInit("OK"), std::nullopt);
  EXPECT_EQ(kit::ParseRealNameMode("verified"), RealNameMode::Verified);
  EXPECT_EQ(kit::ParseRealNameMode("unverified"), RealNameMode::Unverified);
  EXPECT_EQ(kit::ParseRealNameMode("fail"), RealNameMode::Fail);
  EXPECT_EQ(kit::ParseRealNameMode(""), std::nullopt);

  using kit::KitCommandLine;
  LocalKitOptions o;
  // Apply returns nullopt on success and an error text otherwise, and writes the parsed value into
  // the options it is given.
  EXPECT_EQ(KitCommandLine::Apply("--kit-init", "fail", o), std::nullopt);
  EXPECT_EQ(KitCommandLine::Apply("--real-name", "verified", o), std::nullopt);
  EXPECT_EQ(KitCommandLine::Apply("--kit-answer-frames", "7", o), std::nullopt);
  EXPECT_EQ(KitCommandLine::Apply("--kit-log", "k.log", o), std::nullopt);
  EXPECT_FALSE(o.initSucceeds);
  EXPECT_EQ(o.realName, RealNameMode::Verified);
  EXPECT_EQ(o.answerDelayFrames, 7);
  EXPECT_EQ(o.debugLogPath, "k.log");
  // For the frames, 0 and 601 lie outside the accepted range and "3x" has trailing characters, so
  // a number must be read to its end. The same options object is used again, so the 7 set above
  // shows whether a rejected value leaked in.
  for (auto [opt, val] : {std::pair{"--kit-init", "yes"}, {"--real-name", "Verified"}, {"--kit-answer-frames", "0"},
                          {"--kit-answer-frames", "3x"}, {"--kit-answer-frames", "601"}, {"--kit-log", ""}}) {
    auto error = KitCommandLine::Apply(opt, val, o);
    ASSERT_TRUE(error.has_value()) << opt << " " << val;
    // The message has to name the option, so that whoever typed the command line can tell which
    // one was refused.
    EXPECT_THAT(*error, testing::HasSubstr(opt));
  }
  EXPECT_EQ(o.answerDelayFrames, 7) << "a rejected value changes nothing";
}

TEST(Kit, GetMakesADefaultLocalKitAndInstallReplacesItInItsWorldOnly) {
  engine::World world;
  // Asked before the first Get, because Get creates a kit when there is none, while Installed only
  // looks.
  EXPECT_EQ(kit::Kit::Installed(), nullptr);
  EXPECT_NE(dynamic_cast<LocalKit*>(&kit::Kit::Get()), nullptr);
  auto mine = std::make_shared<LocalKit>(Options(RealNameMode::Verified));
  kit::Kit::Install(mine);
  EXPECT_EQ(&kit::Kit::Get(), mine.get());
  {
    engine::World other;
    // Kits are held per world: the one installed in the first world is not visible here, and Get
    // makes this world a kit of its own.
    EXPECT_EQ(kit::Kit::Installed(other), nullptr);
    EXPECT_NE(&kit::Kit::Get(other), mine.get());
  }
  // The second world has come and gone without touching the first one's kit.
  EXPECT_EQ(&kit::Kit::Get(world), mine.get());
  kit::Kit::Reset();
  // After a reset Get starts over with a new default kit, even though the test still holds the old
  // one alive.
  EXPECT_NE(&kit::Kit::Get(), mine.get());
  EXPECT_NE(dynamic_cast<LocalKit*>(&kit::Kit::Get()), nullptr);
}
