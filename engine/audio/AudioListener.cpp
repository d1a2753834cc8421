/*
 * Enabling takes over the system's single listener slot; disabling empties it only while this
 * object still holds it.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

namespace engine {

void AudioListener::OnEnable() { world().Service<AudioSystem>().SetListener(this); }

void AudioListener::OnDisable() {
  if (auto* audio = world().FindService<AudioSystem>(); audio && audio->listener() == this) audio->SetListener(nullptr);
}

}  // namespace engine
