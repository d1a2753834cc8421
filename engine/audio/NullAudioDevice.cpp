/*
 * The game's side queues commands with Push and moves a target frame forward with AdvanceTo; MixTo
 * follows that target in blocks, on the mixing thread or inside AdvanceTo itself. Each block goes
 * from the mixer to the level sums, the WAV writer and, if asked, the kept output. Finish lets the
 * thread reach the last target, joins it and closes the file, after which the levels can be read.
 */
#include "engine/audio/NullAudioDevice.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace engine {

namespace {
constexpr std::uint64_t kBlockFrames = 1024;
}

NullAudioDevice::NullAudioDevice(Options options)
    : options_(std::move(options)), mixer_(options_.sampleRate, options_.maxVoices) {
  if (!options_.wavPath.empty()) ok_ = wav_.Open(options_.wavPath, options_.sampleRate);
  if (!options_.wavPath.empty() || options_.measure) StartMixing();
}

NullAudioDevice::~NullAudioDevice() { Finish(); }

void NullAudioDevice::StartMixing() {
  if (mixes_) return;
  mixes_ = true;
  block_.resize(2 * kBlockFrames);
  if (options_.threaded) thread_ = std::thread([this] { Run(); });
}

void NullAudioDevice::KeepOutput() {
  keep_ = true;
  StartMixing();
}

void NullAudioDevice::AdvanceTo(std::uint64_t frame) {
  if (finished_) return;
  if (!mixes_) {
    position_ = std::max(position_, frame);
    return;
  }
  if (!options_.threaded) {
    MixTo(frame);
    return;
  }
  // Only the caller's side writes target_, so it can read it relaxed; max keeps a smaller frame
  // from moving it back. The release makes commands pushed before this call visible to a thread
  // that sees the new target.
  target_.store(std::max(frame, target_.load(std::memory_order_relaxed)), std::memory_order_release);
}

void NullAudioDevice::Run() {
  while (true) {
    // stop_ is read before target_: once the stop is seen, the last target is seen too, and its
    // frames are mixed before the thread ends.
    const bool stopping = stop_.load(std::memory_order_acquire);
    const std::uint64_t target = target_.load(std::memory_order_acquire);
    if (position_ < target)
      MixTo(target);
    else if (stopping)
      return;
    else
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

void NullAudioDevice::MixTo(std::uint64_t target) {
  while (position_ < target) {
    // From frame 0 to 3000 with one command at 1500, the blocks end at 1024, 1500, 2524 and 3000.
    std::uint64_t until = std::min(target, position_ + kBlockFrames);
    // Commands due by now apply before the next frame; a later one ends the block there.
    while (const MixCommand* c = queue_.Peek()) {
      if (c->atFrame > position_) {
        until = std::min(until, c->atFrame);
        break;
      }
      mixer_.Apply(*c);
      queue_.Pop();
    }
    const std::size_t n = static_cast<std::size_t>(until - position_);
    mixer_.Mix(block_.data(), n);
    Measure(block_.data(), 2 * n);
    wav_.Write(block_.data(), n);
    if (keep_) kept_.insert(kept_.end(), block_.begin(), block_.begin() + static_cast<std::ptrdiff_t>(2 * n));
    position_ = until;
  }
}

void NullAudioDevice::Measure(const float* samples, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const double s = samples[i];
    peak_ = std::max(peak_, std::abs(s));
    sumSquares_ += s * s;
  }
}

void NullAudioDevice::Finish() {
  if (finished_) return;
  finished_ = true;
  if (thread_.joinable()) {
    stop_.store(true, std::memory_order_release);
    thread_.join();
  }
  wav_.Close();
}

MixLevels NullAudioDevice::levels() const {
  MixLevels l;
  if (!mixes_) {
    l.frames = position_;
    return l;
  }
  if (options_.threaded && !finished_) return l;  // the mixing thread owns them until then
  l.mixed = true;
  l.peak = peak_;
  l.frames = position_;
  l.rms = position_ ? std::sqrt(sumSquares_ / static_cast<double>(2 * position_)) : 0;
  return l;
}

}  // namespace engine
