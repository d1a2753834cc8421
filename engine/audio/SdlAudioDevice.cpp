/*
 * Open sets up SDL and starts the stream; from then on SDL's audio thread calls Callback, which
 * drains the queue into the mixer, while Push fills it from the other side. Finish ends this.
 */
#include "engine/audio/SdlAudioDevice.h"

#include <SDL.h>

#include "engine/platform/Log.h"

namespace engine {

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(int maxVoices) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Info(std::string("no audio device: ") + SDL_GetError());
    return nullptr;
  }
  SDL_AudioSpec want{};
  want.freq = Mixer::kDefaultRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &SdlAudioDevice::Callback;
  std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice(Mixer::kDefaultRate, maxVoices));
  want.userdata = device.get();
  SDL_AudioSpec have{};
  // No format change is allowed here, so SDL converts if it must and the callback can count on
  // stereo floats at the mixer's rate.
  device->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device->device_ == 0) {
    Log::Info(std::string("no audio device: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Log::Info(std::string("audio: ") + SDL_GetCurrentAudioDriver());
  SDL_PauseAudioDevice(device->device_, 0);
  return device;
}

SdlAudioDevice::~SdlAudioDevice() { Finish(); }

void SdlAudioDevice::Finish() {
  // Zero means never opened or already finished, so the destructor can follow an explicit Finish
  // without a second SDL_QuitSubSystem.
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);  // waits for a running callback
  device_ = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Callback(void* self, std::uint8_t* stream, int bytes) {
  auto* d = static_cast<SdlAudioDevice*>(self);
  while (const MixCommand* c = d->queue_.Peek()) {
    d->mixer_.Apply(*c);
    d->queue_.Pop();
  }
  // A stereo float frame is 8 bytes: a buffer of 8192 bytes asks for 1024 frames.
  d->mixer_.Mix(reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / (2 * sizeof(float)));
}

}  // namespace engine
