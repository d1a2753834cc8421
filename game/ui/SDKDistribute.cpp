/*
 * Turns a group key and an item key into a call on one of the kit's function groups.
 * HandleItemClick logs the pair, looks the group up in kGroups and drops an empty or unknown key
 * after the log line. Real-name items branch off to RealNameSystem, where the check asks the kit
 * for the device's state. The answer returns through a callback that updates the page held in
 * PersonalInformationQuery::ins and toasts the result.
 */
#include "game/ui/SDKDistribute.h"

#include <array>
#include <utility>

#include "engine/core/World.h"
#include "engine/core/WorldStatic.h"
#include "engine/platform/Log.h"
#include "engine/platform/RepeatedLine.h"
#include "game/framework/TextOf.h"
#include "game/ui/PersonalInformationQuery.h"
#include "game/ui/kit/Kit.h"

using Velmora::Orvel::Scripts::TextOf;

namespace {

// Two keys, game_settings and require_idfa, lead to the same group. The size must equal the number
// of rows: with too few, the spare pairs would have empty keys, and GroupOf would match an empty
// string to a group.
constexpr std::array<std::pair<std::string_view, kit::KitGroup>, 14> kGroups{{
    {"game_settings", kit::KitGroup::GameSettings},
    {"require_idfa", kit::KitGroup::GameSettings},
    {"real_name_system", kit::KitGroup::RealName},
    {"login_function", kit::KitGroup::Login},
    {"payment_function", kit::KitGroup::Payment},
    {"ad", kit::KitGroup::Ad},
    {"float_ball", kit::KitGroup::FloatBall},
    {"screen_recording", kit::KitGroup::ScreenRecording},
    {"feedback_system", kit::KitGroup::Feedback},
    {"redeem_code", kit::KitGroup::RedeemCode},
    {"user_reach", kit::KitGroup::UserReach},
    {"appreciation_functions", kit::KitGroup::Appreciation},
    {"game_event_verification", kit::KitGroup::GameEventVerification},
    {"short_video_share", kit::KitGroup::ShortVideoShare},
}};

}  // namespace

std::optional<kit::KitGroup> SDKDistribute::GroupOf(std::string_view secondListNameId) {
  for (const auto& [key, group] : kGroups)
    if (key == secondListNameId) return group;
  return std::nullopt;
}

namespace {

// The start screen asks for the real-name state every frame: its lines are written once
// and then counted, one per call site and world.
engine::WorldStatic<engine::RepeatedLine> itemLine, checkLine, answerLine;

void LogRepeated(engine::World& world, const engine::WorldStatic<engine::RepeatedLine>& line, const std::string& text) {
  line.In(world).Write(engine::LogLevel::Info, text, world.clock().unscaledTime());
}

// The kit answers later, from its own tick, with no world in hand.
void LogRepeated(const engine::WorldStatic<engine::RepeatedLine>& line, const std::string& text) {
  // The line counted is that of the world current when the answer arrives.
  LogRepeated(engine::World::Current(), line, text);
}

}  // namespace

void SDKDistribute::HandleItemClick(const std::string& secondListNameId, const std::string& itemNameId) {
  HandleItemClick(engine::World::Current(), secondListNameId, itemNameId);
}

void SDKDistribute::HandleItemClick(engine::World& world, const std::string& secondListNameId,
                                    const std::string& itemNameId) {
  LogRepeated(world, itemLine, "secondListNameId:" + secondListNameId + "--itemNameId:" + itemNameId);
  if (secondListNameId.empty()) return;
  auto group = GroupOf(secondListNameId);
  if (!group) return;
  switch (*group) {
    case kit::KitGroup::RealName:
      RealNameSystem(world, itemNameId);
      break;
    case kit::KitGroup::ScreenRecording:
      // The shared instance is made, but the item key is not passed on.
      kit::Kit::Get(world).Group(*group);
      break;
    default:
      // The item key goes on unchanged: "ad" with some item key becomes HandleItem of that key on
      // the Ad group.
      kit::Kit::Get(world).Group(*group).HandleItem(itemNameId);
      break;
  }
}

void SDKDistribute::RealNameSystem(engine::World& world, const std::string& itemNameId) {
  auto& kit = kit::Kit::Get(world);
  kit.Group(kit::KitGroup::RealName);  // the group's shared instance exists from first use
  // The check and the authentication are calls on the kit itself, so they are picked out here;
  // other item keys fall through to the group's own HandleItem.
  if (itemNameId == kit::items::kCheckRealName) {
    CheckRealName(world);
  } else if (itemNameId == kit::items::kRealNameAuthentication) {
    kit.StartRealNameAuthentication();
  } else {
    kit.Group(kit::KitGroup::RealName).HandleItem(itemNameId);
  }
}

void SDKDistribute::CheckRealName(engine::World& world) {
  LogRepeated(world, checkLine, "CHECK_IF_THE_REAL_NAME_AUTHENTICATION");
  kit::Kit::Get(world).QueryDeviceRealNameState(
      [](bool isAdult, bool isRealNameVerified) {
        std::string text = std::string("get device Verified onSuc isRealNameVerified:") +
                           TextOf(isRealNameVerified) + "---isAdult:" + TextOf(isAdult);
        LogRepeated(answerLine, text);
        // The page may have gone with a scene reload since the question was asked.
        if (auto* page = PersonalInformationQuery::ins.get()) {
          // The flag must be set before SetRealName, which chooses the label's text from it. A
          // true value also ends the page's asking in OnUpdate, while false lets it ask again next
          // frame.
          page->ISRealName = isRealNameVerified;
          page->SetRealName();
        }
        kit::Kit::Get().ShowToast(text);
      },
      [](int code, const std::string& message) {
        // A failure leaves ISRealName as it was, so a page not yet verified keeps its text and
        // goes on asking.
        std::string text = "get device Verified info OnFail:" + std::to_string(code) + ",errMsg:" + message;
        engine::Log::Info(text);
        kit::Kit::Get().ShowToast(text);
      });
}
