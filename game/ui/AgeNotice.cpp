/*
 * A flag kept per world leaves the first notice open and deactivates every one created after it.
 */
#include "game/ui/AgeNotice.h"

#include "engine/core/SceneObject.h"
#include "game/ui/WhileAlive.h"

void AgeNotice::OnCreate() {
  bool& seen = shown.In(world());
  if (seen) sceneObject().SetActive(false);
  seen = true;
  if (auto* b = closeButton.get()) b->AddClickListener(WhileAlive<&AgeNotice::Close>(this));
}

void AgeNotice::Close() { sceneObject().SetActive(false); }
