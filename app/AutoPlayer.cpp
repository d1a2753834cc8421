#include "app/AutoPlayer.h"

AutoPlayer::AutoPlayer(engine::World& world) : gestures_(world, AutoplayGestures::Start::Button, false) {}

void AutoPlayer::BeforeFrame() {
  if (!gestures_.started()) gestures_.TickStart();
}
