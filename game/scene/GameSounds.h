#pragma once
// The game's sound, listening from outside to what already happens: a shelf starting to
// hand goods to the player, goods landing in the cart, the countdown's last seconds, the
// camera's move to the bay, goods taken out of the list, landings in and falls out of the
// truck, the truck's drive, the end panel and its score. It plays the two music loops,
// cross-fading them over the camera's move, and sets the volume groups from the sound
// switches in Global and from the pause panel. Nothing of the game reads it back.
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/Collision.h"
#include "game/flow/MainCanvas.h"
#include "game/loading/ItemList.h"
#include "game/shopping/GoodsController.h"
#include "game/shopping/PlayerController.h"
#include "game/ui/PanelEnd.h"

class GameSounds : public engine::Component {
  ENGINE_COMPONENT(GameSounds)
 public:
  engine::Handle<MainCanvas> main;
  float musicVolume = 0.35f;
  float pausedMusic = 0.4f;  // of musicVolume, while the pause panel is up

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnAfterUpdate() override;

 private:
  void UpdateGroups();
  void WatchShopping(MainCanvas& m);
  void WatchLoading(MainCanvas& m);
  void WatchPanels();
  void CrossFade();
  void PlayAt(const std::string& clip, const engine::Vec3& at, float volume = 1, float pitch = 1);
  void PlayFlat(const std::string& clip, float volume = 1, float pitch = 1,
                engine::SoundGroup group = engine::SoundGroup::Effects);

  engine::Handle<engine::AudioSource> shoppingMusic_;
  engine::Handle<engine::AudioSource> loadingMusic_;
  engine::Handle<engine::AudioSource> engine_;
  std::vector<engine::Handle<GoodsController>> shelves_;
  // Found once: a search of the scene every frame cost more than the rest of the frame.
  engine::Handle<engine::SceneObject> player_;
  engine::Handle<PlayerController> playerController_;  // found once, with the player
  engine::Handle<Velmora::Orvel::Scripts::ItemList> list_;
  engine::Handle<Velmora::Orvel::Scripts::PanelEnd> endPanel_;
  std::vector<bool> shelfBusy_;
  std::size_t cartGoods_ = 0;
  int run_ = 0;                 // landings since the shelf's run began
  int lastTick_ = 1000;         // countdown second last ticked
  bool timeUp_ = false;
  double fadeStart_ = -1;       // unscaled seconds; the cross-fade's start
  std::size_t truckItems_ = 0;
  int listLeft_ = -1;
  bool driving_ = false;
  bool endShown_ = false;
  std::string endScore_, truckCount_;
  double lastCount_ = -1;
  float groups_[3] = {-1, -1, -1};
};

// On the player's shopper: a knock when its cart runs into another shopper.
class CartKnockSound : public engine::Component {
  ENGINE_COMPONENT(CartKnockSound)
 public:
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  double last_ = -10;
};
