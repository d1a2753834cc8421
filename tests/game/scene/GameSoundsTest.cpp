/*
 * Switches sound and music off and on through the settings card, and opens the pause panel, then
 * reads the result back as group volumes, captions, stored values and cue counts. The sound
 * component gets the canvas from the fixture's start, so that start has to run first. Frames are
 * stepped after each change, before the volumes are read.
 */
#include <gtest/gtest.h>

#include "SettingsSceneFixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/TextLabel.h"
#include "game/legacy/Global.h"
#include "game/scene/GameSounds.h"
#include "game/ui/PanelController.h"

using engine::SoundGroup;

namespace {

class GameSoundsTest : public SettingsSceneFixture {
 protected:
  void StartWithSound() {
    Start();
    world.CreateObject("GameSounds")->AddComponent<GameSounds>()->main = main;
    Step(2);
  }
  engine::AudioSystem& audio() { return world.Service<engine::AudioSystem>(); }
  // A switch without a label gives an empty string, so the comparison fails with a readable
  // message.
  std::string Caption(const char* name) {
    auto* label = Find((std::string("Card/GameSettingPanel/") + name).c_str())->GetComponentInChildren<engine::TextLabel>(true);
    return label ? label->text : "";
  }
  struct Levels {
    float effects, music, ui;
  };
  Levels Groups() {
    return {audio().groupVolume(SoundGroup::Effects), audio().groupVolume(SoundGroup::Music),
            audio().groupVolume(SoundGroup::Ui)};
  }
};

TEST_F(GameSoundsTest, TheSwitchesSilenceTheirGroupsAndKeepTheirStateInGlobal) {
  StartWithSound();
  // The stored values count the other way round from a volume: 0 is on and 1 is off.
  EXPECT_EQ(Global::Values().Sound, 0);
  EXPECT_EQ(Caption("SoundSwitch"), "音效：开");
  Tap(settings.startGear);
  Tap(*Find("Card/GameSettingPanel/SoundSwitch"));
  Step();
  EXPECT_EQ(Global::Values().Sound, 1);
  EXPECT_EQ(Caption("SoundSwitch"), "音效：关");
  auto g = Groups();
  EXPECT_EQ(g.effects, 0);
  EXPECT_EQ(g.ui, 0);
  // The sound switch covers effects and interface sounds together; music has its own switch and
  // stays at full volume.
  EXPECT_EQ(g.music, 1);

  Tap(*Find("Card/GameSettingPanel/MusicSwitch"));
  Step();
  EXPECT_EQ(Global::Values().Music, 1);
  EXPECT_EQ(Groups().music, 0);

  Tap(*Find("Card/GameSettingPanel/SoundSwitch"));
  Tap(*Find("Card/GameSettingPanel/MusicSwitch"));
  Step();
  g = Groups();
  EXPECT_EQ(Global::Values().Sound, 0);
  EXPECT_EQ(Global::Values().Music, 0);
  EXPECT_EQ(g.effects, 1);
  EXPECT_EQ(g.music, 1);
  EXPECT_EQ(g.ui, 1);
  EXPECT_GT(audio().cues().at("button_click"), 0) << "the settings' buttons click while the sound is on";
}

TEST_F(GameSoundsTest, APauseSilencesTheEffectsAndLowersTheMusic) {
  StartWithSound();
  Velmora::Orvel::Scripts::PanelController::instance()->Show(Panel::Pause, true);
  Step(2);
  const auto g = Groups();
  EXPECT_EQ(g.effects, 0);
  EXPECT_GT(g.music, 0);
  EXPECT_LT(g.music, 1);
  // A count of one means the pause lowered the music already playing and did not start it again.
  EXPECT_EQ(audio().cues().at("music_shopping"), 1);
}

}  // namespace
