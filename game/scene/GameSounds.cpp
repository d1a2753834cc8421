/*
 * Plays the game's music and effects mostly by watching state: after each frame's updates it
 * compares shelves, cart, clock, truck, goods list and panels with the values remembered from
 * earlier, and a change is the cue. OnCreate makes the two music sources, and OnFirstFrame finds
 * the objects to watch and starts the shopping music. When the countdown runs out, WatchShopping
 * sets fadeStart_, and CrossFade then blends to the loading music over the following frames.
 * CartKnockSound stands apart and answers collisions directly.
 */
#include "game/scene/GameSounds.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/flow/MainCanvas.h"
#include "game/legacy/Global.h"
#include "game/loading/ItemList.h"
#include "game/loading/Truck.h"
#include "game/shopping/GoodsController.h"
#include "game/shopping/PlayerController.h"
#include "game/ui/PanelController.h"
#include "game/ui/PanelEnd.h"

using engine::SoundGroup;
using Velmora::Orvel::Scripts::Panel;
using Velmora::Orvel::Scripts::PanelController;

namespace {

// Seconds are rounded to the nearest below, so starting under 5.5 makes 5 the first one ticked.
constexpr double kTickBelow = 5.5;
constexpr float kLandingPitchStep = 0.06f;
constexpr float kLandingPitchTop = 1.9f;
constexpr double kScoreTickGap = 0.1;  // a fast count ticks no faster than this

// Every clip a game plays, read before play starts: a clip read at its first cue is a file
// read inside a frame (the loading music alone is 1.7 MB).
constexpr const char* kGameClips[] = {
    "music_shopping", "music_loading", "button_click", "shelf_bump", "goods_land", "score_popup",
    "cart_hit", "countdown_tick", "time_up", "camera_move", "list_pick", "truck_drop",
    "truck_miss", "truck_horn", "truck_engine", "score_count", "end_panel"};

// Also false when there is no controller or no such panel.
bool Shown(const engine::World& world, Panel panel) {
  auto* panels = PanelController::instance(world);
  auto* p = panels ? panels->GetPanel(panel) : nullptr;
  return p && p->IsShow();
}

// `playing` sets only the starting volume; the source is silent until the caller starts it with
// Play().
engine::AudioSource* Music(engine::SceneObject& parent, const char* name, const char* clip, bool playing) {
  auto* s = parent.world().CreateObject(name, &parent)->AddComponent<engine::AudioSource>();
  s->clip = clip;
  s->group = SoundGroup::Music;
  s->loop = true;
  s->volume = playing ? 1.0f : 0.0f;
  return s;
}

}  // namespace

void GameSounds::OnCreate() {
  shoppingMusic_ = Music(sceneObject(), "MusicShopping", "music_shopping", true);
  loadingMusic_ = Music(sceneObject(), "MusicLoading", "music_loading", false);
}

void GameSounds::OnFirstFrame() {
  auto& w = world();
  auto& audio = w.Service<engine::AudioSystem>();
  for (const char* clip : kGameClips) audio.Clip(clip);
  auto* m = main.get();
  if (m && m->mainCamera && !m->mainCamera->GetComponent<engine::AudioListener>())
    m->mainCamera->AddComponent<engine::AudioListener>();
  if (auto* player = w.Find("Player"); player && !player->GetComponent<CartKnockSound>())
    player->AddComponent<CartKnockSound>();
  if (m && m->truck) {
    // The source sits on the truck's own object, so the sound moves with it. WatchLoading starts
    // and stops it.
    engine_ = m->truck->sceneObject().AddComponent<engine::AudioSource>();
    engine_->clip = "truck_engine";
    engine_->loop = true;
    engine_->spatial = true;
    engine_->minDistance = 15;
    engine_->maxDistance = 90;
    engine_->volume = 0.7f;
  }
  for (auto* shelf : w.FindObjectsOfType<GoodsController>(true)) shelves_.emplace_back(shelf);
  if (auto* player = w.Find("Player")) {
    player_ = engine::Handle<engine::SceneObject>(player);
    if (auto* pc = player->GetComponent<PlayerController>()) playerController_ = engine::Handle(pc);
  }
  if (auto* list = w.FindObjectOfType<Velmora::Orvel::Scripts::ItemList>(true)) list_ = engine::Handle(list);
  if (auto* panel = w.FindObjectOfType<Velmora::Orvel::Scripts::PanelEnd>(true)) endPanel_ = engine::Handle(panel);
  // Runs parallel to shelves_: flag i belongs to shelf i, so both must keep the same size and
  // order.
  shelfBusy_.assign(shelves_.size(), false);
  // Reaches only the buttons that exist at this moment. Each listener holds a handle, because a
  // button may outlive this object.
  for (auto* button : w.FindObjectsOfType<engine::Button>(true))
    button->AddClickListener([self = engine::Handle<GameSounds>(this)] {
      if (auto* s = self.get()) s->PlayFlat("button_click", 0.8f, 1, SoundGroup::Ui);
    });
  // Sets the group volumes before the music starts, so a player who has turned music off does not
  // hear its first frame.
  UpdateGroups();
  shoppingMusic_->volume = musicVolume;
  shoppingMusic_->Play();
}

void GameSounds::PlayAt(const std::string& clip, const engine::Vec3& at, float volume, float pitch) {
  auto& audio = world().Service<engine::AudioSystem>();
  // Gain and pan are worked out once, at the start of the sound; it does not follow an object that
  // moves on.
  const auto place = audio.Place(at, 12, 80);
  audio.Play(audio.Clip(clip), SoundGroup::Effects, volume * place.gain, place.pan, pitch);
}

void GameSounds::PlayFlat(const std::string& clip, float volume, float pitch, SoundGroup group) {
  auto& audio = world().Service<engine::AudioSystem>();
  audio.Play(audio.Clip(clip), group, volume, 0, pitch);
}

void GameSounds::UpdateGroups() {
  auto& audio = world().Service<engine::AudioSystem>();
  const bool paused = Shown(world(), Panel::Pause);
  const auto& g = Global::Values(world());
  // A setting of 0 means on. With both settings on, pausing gives effects 0, interface 1 and music
  // pausedMusic.
  const float effects = g.Sound == 0 && !paused ? 1.0f : 0.0f;
  const float ui = g.Sound == 0 ? 1.0f : 0.0f;  // the pause panel's own buttons still click
  const float music = g.Music == 0 ? (paused ? pausedMusic : 1.0f) : 0.0f;
  // The order must match the numbering of SoundGroup, since the index is cast to it below.
  const float want[3] = {effects, music, ui};
  // Only a changed volume is passed on to the audio system.
  for (int i = 0; i < 3; ++i)
    if (want[i] != groups_[i]) {
      groups_[i] = want[i];
      audio.SetGroupVolume(static_cast<SoundGroup>(i), want[i]);
    }
}

void GameSounds::OnAfterUpdate() {
  UpdateGroups();
  // Runs before the check for main, so a fade under way finishes even if main is gone.
  CrossFade();
  auto* m = main.get();
  if (!m) return;
  WatchShopping(*m);
  WatchLoading(*m);
  WatchPanels();
}

void GameSounds::WatchShopping(MainCanvas& m) {
  auto* player = player_.get();
  auto* pc = playerController_.get();
  for (std::size_t i = 0; i < shelves_.size(); ++i) {
    auto* shelf = shelves_[i].get();
    const bool busy = shelf && shelf->transferring() && player && shelf->target.get() == player;
    // Only the change from idle to busy sounds, once per transfer to the player. It also resets
    // run_, so the landing pitch climbs afresh from 1 for each shelf.
    if (busy && !shelfBusy_[i]) {
      PlayAt("shelf_bump", shelf->transform().position(), 0.9f);
      run_ = 0;
    }
    shelfBusy_[i] = busy;
  }
  if (pc) {
    const std::size_t goods = pc->cartStack().goodsCount();
    if (goods > cartGoods_) {
      // The pitch rises with each landing of a run: 1.0, 1.06, 1.12 and so on, reaching the top of
      // 1.9 at the sixteenth. Several goods landing in one frame make one sound and one step.
      const float pitch = std::min(kLandingPitchTop, 1.0f + kLandingPitchStep * static_cast<float>(run_));
      PlayFlat("goods_land", 0.7f, pitch);
      ++run_;
    }
    cartGoods_ = goods;
  }
  if (m.GameState == Game::GamePlaying && m.CountDownTime < kTickBelow && m.CountDownTime >= 0) {
    // Rounds to the nearest second: 5.4 gives 5, and 4.49 gives 4. A tick needs a smaller number
    // than the last, so each second sounds once however many frames it lasts.
    const int second = static_cast<int>(std::floor(m.CountDownTime + 0.5));
    if (second < lastTick_) PlayFlat("countdown_tick", second <= 2 ? 0.9f : 0.7f, second <= 2 ? 1.12f : 1.0f);
    lastTick_ = second;
  }
  // timeUp_ is never cleared here, so the switch to the loading music happens once, although the
  // clock stays below 0.
  if (!timeUp_ && m.GameState == Game::GamePlaying && m.CountDownTime < 0) {
    timeUp_ = true;
    PlayFlat("time_up", 0.8f);
    PlayFlat("camera_move", 0.7f);
    fadeStart_ = world().clock().unscaledTime();
    // Starts silent, since CrossFade raises the volume from the next frame on.
    loadingMusic_->volume = 0;
    loadingMusic_->Play();
  }
}

void GameSounds::CrossFade() {
  // A negative start time means that no fade is running.
  if (fadeStart_ < 0) return;
  // At least 0.1 s, so a transition time of 0 does not divide by zero.
  const double length = main ? std::max(0.1f, main->cameraTransitionTime) : 1.5;
  const float f = static_cast<float>(std::clamp((world().clock().unscaledTime() - fadeStart_) / length, 0.0, 1.0));
  // Equal power, so the music does not dip in the middle of the move.
  if (auto* s = shoppingMusic_.get()) s->volume = musicVolume * std::cos(f * 1.5707963f);
  // Halfway, at f = 0.5, both tracks play at about 0.71 of musicVolume; the squares of the two
  // factors add up to 1 throughout.
  if (auto* s = loadingMusic_.get()) s->volume = musicVolume * std::sin(f * 1.5707963f);
  if (f >= 1) {
    if (auto* s = shoppingMusic_.get()) s->Stop();
    fadeStart_ = -1;
  }
}

void GameSounds::WatchLoading(MainCanvas& m) {
  auto* truck = m.truck.get();
  if (truck) {
    const engine::Vec3 at = truck->transform().position();
    // Compares the number of recorded objects with the last frame's, so several drops in one frame
    // make one sound.
    if (truck->items.size() > truckItems_) PlayAt("truck_drop", at, 0.5f);
    if (truck->items.size() < truckItems_) PlayAt("truck_miss", at, 0.45f);
    truckItems_ = truck->items.size();
    // The same test as the truck's own, with its brake threshold of 0.05, so the engine sound ends
    // when the brake cuts the drive.
    const bool driving = truck->motor > 0 && truck->brake <= 0.05f;
    if (driving && !driving_) {
      PlayAt("truck_horn", at, 0.8f);
      if (auto* e = engine_.get()) e->Play();
    } else if (!driving && driving_) {
      if (auto* e = engine_.get()) e->Stop();
    }
    driving_ = driving;
    if (auto* count = truck->text.get(); count && count->text != truckCount_) {
      const double now = world().clock().unscaledTime();
      // The first text seen is only remembered, not ticked. A change that comes too soon after the
      // last tick is stored without a sound.
      if (!truckCount_.empty() && now - lastCount_ >= kScoreTickGap) {
        PlayFlat("score_count", 0.3f);
        lastCount_ = now;
      }
      truckCount_ = count->text;
    }
  }
  // A hidden list is not sampled, and listLeft_ keeps its value until the list is active again.
  if (auto* list = list_.get(); list && list->sceneObject().activeInHierarchy()) {
    int left = 0;
    if (const auto& data = list->goodsDatas())
      for (const auto& d : *data) left += d.count;
    // A negative listLeft_ means nothing has been counted yet. A fall from 10 to 5 makes one
    // sound, while a refill only updates the number.
    if (listLeft_ >= 0 && left < listLeft_) PlayFlat("list_pick", 0.5f, 1, SoundGroup::Ui);
    listLeft_ = left;
  }
}

void GameSounds::WatchPanels() {
  const bool end = Shown(world(), Panel::End);
  if (end && !endShown_) PlayFlat("end_panel", 0.8f);
  endShown_ = end;
  auto* panel = end ? endPanel_.get() : nullptr;
  auto* score = panel ? panel->Score.get() : nullptr;
  if (score && score->text != endScore_) {
    const double now = world().clock().unscaledTime();
    // Shares lastCount_ with the truck's count, so the two together tick no faster than the gap
    // allows.
    if (now - lastCount_ >= kScoreTickGap) {
      PlayFlat("score_count", 0.6f, 1, SoundGroup::Ui);
      lastCount_ = now;
    }
    endScore_ = score->text;
  }
}

void CartKnockSound::OnCollisionEnter(const engine::Collision& collision) {
  auto* other = collision.sceneObject.get();
  if (!other || !other->CompareTag("Player")) return;
  const double now = world().clock().unscaledTime();
  // Timed with the unscaled clock, so the 0.4 s are real seconds whatever the game's time scale.
  if (now - last_ < 0.4) return;  // one knock per bump, not one per touching part
  last_ = now;
  auto& audio = world().Service<engine::AudioSystem>();
  // Loudness follows impact speed: 4 or more gives full strength, 2 gives 0.5, and anything under
  // 1.4 stays at 0.35 so a light touch is still heard.
  const float strength = std::clamp(glm::length(collision.relativeVelocity) / 4.0f, 0.35f, 1.0f);
  const auto place = audio.Place(collision.point, 12, 80);
  audio.Play(audio.Clip("cart_hit"), SoundGroup::Effects, strength * place.gain, place.pan);
}
