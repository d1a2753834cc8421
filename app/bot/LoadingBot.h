#pragma once
// The bot's part of the loading phase. It plays through the scripted input only, aiming
// at what is on screen: it presses an entry of the goods list, drags upward out of the
// list, carries the held goods over the truck's bed and lets go, until the list is
// empty. Entries it wants that are scrolled out of sight it first scrolls into view with
// a sideways drag on the list. Which entry and which spot on the bed come from a generator
// of its own seeded by the game's seed, so a seed picks its own game and the game's own
// draws are the same with or without the bot (a replay of its input plays the same game). With `miss` every fourth hold is
// dropped on the ground beside the truck instead.
#include <optional>
#include <utility>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "game/loading/ItemList.h"

class LoadingBot {
 public:
  LoadingBot(engine::World& world, bool miss, int fingerId = 4);

  // Queues this frame's input; call before each frame while the game is loading.
  void BeforeFrame();
  // The list is empty and no gesture is under way.
  bool finished() const { return finished_; }
  int holds() const { return holds_; }
  // True once for each moment worth a screenshot (goods hovering over the truck, labels
  // rising after a release), then false until the next.
  bool TakeScreenshotCue() { return std::exchange(cue_, false); }
  int scrolls() const { return scrolls_; }

 private:
  enum class Step { Choose, Scroll, Press, Rise, Carry, Hover, Rest };

  Velmora::Orvel::Scripts::ItemList* List();
  void Choose(Velmora::Orvel::Scripts::ItemList& list);
  // Where the goods of this hold should come down, on screen; nothing when the truck is
  // not in view.
  std::optional<engine::Vec2> DropPoint(bool beside);
  // Of a few spots on the bed, clear of its walls for goods that wide, the one where the
  // pile is lowest, on the floor.
  engine::Vec3 LowestSpot(const engine::Transform& volume, const engine::Vec3& centre, const engine::Vec3& half,
                          float heldWidth);
  // The widest the held kind's goods lie, as they show.
  float HeldWidth();
  void MoveTo(engine::Vec2 p);

  engine::World& world_;
  bool miss_;
  int finger_;
  engine::RandomStream random_;
  Step step_ = Step::Choose;
  int frames_ = 0;  // frames spent in the current step
  engine::Vec2 at_{0, 0};
  engine::Vec2 from_{0, 0};
  engine::Vec2 to_{0, 0};
  bool down_ = false;
  int holds_ = 0;
  int scrolls_ = 0;
  int scrollTries_ = 0;  // sideways drags made for the entry chosen last
  bool finished_ = false;
  bool cue_ = false;
  engine::Handle<Velmora::Orvel::Scripts::ItemList> list_;
};
