/*
 * Starts the kit from OnCreate and, when it answers, shows the device identifier on the label and
 * publishes it in MainCanvas::DID, where the personal-information page reads it. A failed start
 * goes to the kit's debug log and leaves DID as it was. OnUpdate turns the K key into a real-name
 * authentication request through SDKDistribute.
 */
#include "game/ui/SDKTest.h"

#include <fmt/format.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "game/flow/MainCanvas.h"
#include "game/ui/KitRuntime.h"
#include "game/ui/SDKDistribute.h"
#include "game/ui/kit/Kit.h"

void SDKTest::OnCreate() {
  world().Service<KitRuntime>();
  engine::Handle<SDKTest> self(this);
  engine::World* w = &world();  // the kit, and so this answer, end with the world
  kit::Kit::Get(*w).Init(
      [self, w](const std::string& deviceId, const std::string& installId, const std::string& ssId,
                const std::string& userUniqueId) {
        kit::Kit::Get(*w).DebugLog("deviceID = " + deviceId + "--installID = " + installId + "--ssID = " + ssId +
                                 "--userUniqueID=" + userUniqueId);
        // The scene may have been reloaded while the kit was starting.
        if (auto* me = self.get())
          if (auto* label = me->DID.get()) label->text = deviceId;
        // Published even if this component has gone, because the personal-information page reads
        // the world's value and not this label.
        MainCanvas::DID.In(*w) = deviceId;
      },
      [w](int code, const std::string& message) {
        kit::Kit::Get(*w).DebugLog(fmt::format("Init Fail errCode = {0}, errMessage = {1}", code, message));
      });
}

void SDKTest::OnUpdate() {
  if (!world().Service<engine::Input>().KeyDown(engine::Key::K)) return;
  engine::Log::Info("测试SDK");
  SDKDistribute::HandleItemClick(world(), "real_name_system", kit::items::kRealNameAuthentication);
}
