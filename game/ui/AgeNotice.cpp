#include "game/ui/AgeNotice.h"

#include "engine/core/SceneObject.h"

void AgeNotice::OnCreate() {
  if (auto* b = closeButton.get()) b->AddClickListener([this] { Close(); });
}

void AgeNotice::Close() { sceneObject().SetActive(false); }
