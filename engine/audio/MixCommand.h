#pragma once
// What the main thread tells the mixer. Every command carries the output frame at which
// it takes effect, so that a mix driven by the game's clock is the same on every run.
#include <cstdint>

#include "engine/audio/SoundClip.h"

namespace engine {

using VoiceId = std::uint32_t;  // 0 is no voice

// A browser build has no threads of ours: there the null device mixes inside the frame.
#ifdef __EMSCRIPTEN__
inline constexpr bool kThreadedMix = false;
#else
inline constexpr bool kThreadedMix = true;
#endif

enum class MixOp : std::uint8_t { Play, Stop, SetVoice, SetGroup, SetMaster };

struct MixCommand {
  MixOp op = MixOp::Play;
  std::uint64_t atFrame = 0;
  VoiceId voice = 0;
  const SoundClip* clip = nullptr;  // Play; the clip outlives every voice of it
  SoundGroup group = SoundGroup::Effects;
  bool loop = false;
  float volume = 1;  // Play, SetVoice; the gain of SetGroup and SetMaster
  float pan = 0;     // -1 left .. 1 right
  float pitch = 1;   // playback speed
};

}  // namespace engine
