/*
 * Makes a button switch the sound or the music setting, both kept in the world's Global values,
 * where 0 means on. The component stores only its kind: Toggle writes the shared value and the
 * caption is rebuilt from it.
 */
#include "game/ui/SoundSwitch.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/legacy/Global.h"
#include "game/ui/WhileAlive.h"

namespace {
int& Setting(engine::World& world, SoundSwitch::Kind kind) {
  auto& values = Global::Values(world);
  return kind == SoundSwitch::Kind::Sound ? values.Sound : values.Music;
}
}  // namespace

bool SoundSwitch::on() const { return Setting(world(), kind) == 0; }

void SoundSwitch::OnFirstFrame() {
  if (auto* b = sceneObject().GetComponent<engine::Button>()) b->AddClickListener(WhileAlive<&SoundSwitch::Toggle>(this));
  ShowState();
}

void SoundSwitch::Toggle() {
  int& value = Setting(world(), kind);
  // A value other than 0 counts as off, so 2 would go back to 0 just as 1 does.
  value = value == 0 ? 1 : 0;
  ShowState();
}

// Static, so that a button can be given its caption before a SoundSwitch is attached.
std::string SoundSwitch::Caption(engine::World& world, Kind kind) {
  return std::string(kind == Kind::Sound ? "音效" : "音乐") + (Setting(world, kind) == 0 ? "：开" : "：关");
}

void SoundSwitch::ShowState() {
  if (auto* label = sceneObject().GetComponentInChildren<engine::TextLabel>(true)) label->text = Caption(world(), kind);
}
