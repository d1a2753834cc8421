#include "game/ui/SoundSwitch.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/legacy/Global.h"
#include "game/ui/WhileAlive.h"

namespace {
int& Setting(SoundSwitch::Kind kind) {
  return kind == SoundSwitch::Kind::Sound ? Global::Values().Sound : Global::Values().Music;
}
}  // namespace

bool SoundSwitch::on() const { return Setting(kind) == 0; }

void SoundSwitch::OnFirstFrame() {
  if (auto* b = sceneObject().GetComponent<engine::Button>()) b->AddClickListener(WhileAlive<&SoundSwitch::Toggle>(this));
  ShowState();
}

void SoundSwitch::Toggle() {
  int& value = Setting(kind);
  value = value == 0 ? 1 : 0;
  ShowState();
}

std::string SoundSwitch::Caption(Kind kind) {
  return std::string(kind == Kind::Sound ? "音效" : "音乐") + (Setting(kind) == 0 ? "：开" : "：关");
}

void SoundSwitch::ShowState() {
  if (auto* label = sceneObject().GetComponentInChildren<engine::TextLabel>(true)) label->text = Caption(kind);
}
