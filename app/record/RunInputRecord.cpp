/*
 * Turns a run into text and back. While recording, the input observer fills a pending list, and a
 * frame is appended to the text once the next one begins or the record is written. Load reads such
 * a file, applies its options and seed to the run's options and keeps the frames; Attach then
 * installs a source, and each BeginFrame queues one frame's events for it to hand over. Load has
 * to come before the options are put to use, and Attach before the first replayed frame is polled.
 */
#include "app/record/RunInputRecord.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "app/run/OptionTable.h"
#include "engine/input/Input.h"
#include "engine/platform/App.h"
#include "engine/platform/FileWrite.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "game/ui/kit/LocalKitOptions.h"

namespace {

// The options that change the game, as the command line would give them.
std::vector<std::pair<std::string, std::string>> RecordedOptions(const AppOptions& o) {
  // Load hands each pair to the option's row, so a value must be spelled as that row accepts it.
  std::vector<std::pair<std::string, std::string>> out = {
      {"--scene", o.scene},
      {"--fps", option_rows::Short(o.fps)},
      {"--kit-init", o.kit.initSucceeds ? "ok" : "fail"},
      {"--real-name", kit::RealNameModeName(o.kit.realName)},
      {"--kit-answer-frames", std::to_string(o.kit.answerDelayFrames)},
  };
  if (!o.cataloguePath.empty()) out.emplace_back("--catalogue", o.cataloguePath);
  return out;
}

}  // namespace

InputRecorder::InputRecorder(engine::World& world, const AppOptions& options) : world_(world) {
  InputRecord header;
  header.version = engine::App::version();
  header.seed = engine::Random::seed();
  header.options = RecordedOptions(options);
  text_ = input_record::Header(header);
  // The observer holds this, so the destructor has to take it away before the recorder goes.
  world.Service<engine::Input>().SetObserver([this](const std::vector<engine::InputEvent>& events) {
    pending_.insert(pending_.end(), events.begin(), events.end());
  });
}

InputRecorder::~InputRecorder() {
  if (auto* input = world_.FindService<engine::Input>()) input->SetObserver(nullptr);
}

// A frame's events arrive after its BeginFrame, so it can be appended only once the next one
// starts or the record is written.
void InputRecorder::Flush() {
  if (!framePending_) return;
  InputRecord::Frame frame{dt_, std::nullopt, std::move(pending_)};
  // The size goes with the first frame and with a change: 800x600, 800x600, 1024x768 puts it on
  // the first and third.
  if (frames_ == 0 || screenAtStart_ != screen_) frame.screen = screenAtStart_;
  screen_ = screenAtStart_;
  input_record::AppendFrame(text_, frame);
  ++frames_;
  // A moved-from vector has no promised content, so it is emptied before the next events.
  pending_.clear();
  framePending_ = false;
}

void InputRecorder::BeginFrame(double dt) {
  Flush();
  framePending_ = true;
  dt_ = dt;
  screenAtStart_ = {world_.screen().width(), world_.screen().height()};
}

std::string InputRecorder::Write(const std::string& path) {
  Flush();
  // The end goes on a copy, so text_ can still take further frames.
  std::string text = text_;
  input_record::AppendEnd(text, frames_);
  return engine::WriteFileWhole(path, text);
}

struct InputReplay::Source : engine::InputSource {
  explicit Source(std::shared_ptr<std::vector<engine::InputEvent>> queued) : queued(std::move(queued)) {}
  void Poll(std::vector<engine::InputEvent>& events) override {
    events.insert(events.end(), queued->begin(), queued->end());
    queued->clear();
  }
  std::shared_ptr<std::vector<engine::InputEvent>> queued;
};

std::unique_ptr<InputReplay> InputReplay::Load(const std::string& path, AppOptions& options, std::string& error) {
  const std::string shown = engine::Log::Printable(path);
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  // Opened at the end, the position is the size; a failed open or tellg gives -1.
  const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
  if (size < 0) {
    error = "cannot read the replay " + shown;
    return nullptr;
  }
  // Larger than a record can be: read only enough to let the reader say so.
  std::string text(static_cast<std::size_t>(std::min<std::streamoff>(size, input_record::kMaxFileBytes + 1)), '\0');
  in.seekg(0);
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  auto read = input_record::Read(text, engine::App::version());
  if (!read.record) {
    error = "cannot replay " + shown + ": " + read.error;
    return nullptr;
  }
  for (const auto& [name, value] : read.record->options) {
    const OptionRow* row = FindOption(name);
    // An empty result means the value was taken; rows already applied stay in options when a later
    // one is refused.
    auto refused = row ? row->set(options, value) : std::optional<std::string>("unknown option");
    if (refused) {
      error = "cannot replay " + shown + ": its option " + name + ": " + *refused;
      return nullptr;
    }
  }
  options.seed = read.record->seed;
  auto replay = std::unique_ptr<InputReplay>(new InputReplay);
  replay->record_ = std::move(*read.record);
  return replay;
}

// The source stays with the world's input and shares only the queue: the replay may be
// made before the world and outlive it.
InputReplay::~InputReplay() = default;

void InputReplay::Attach(engine::World& world) {
  world.Service<engine::Input>().SetSource(std::make_unique<Source>(queued_));
}

double InputReplay::BeginFrame(engine::World& world) {
  // Call while finished() is false: next_ is not checked here.
  const auto& frame = record_.frames[next_++];
  if (frame.screen) world.screen().SetSize(frame.screen->first, frame.screen->second);
  queued_->insert(queued_->end(), frame.events.begin(), frame.events.end());
  return frame.dt;
}
