#pragma once
// --record and --replay in a run: the recorder copies each frame's input (live and the
// bot's alike) and time step into a record; the replay reads one back, sets the options
// and the seed it was made with, and feeds its frames to the world in place of a player.
#include <memory>
#include <string>
#include <vector>

#include "app/run/AppOptions.h"
#include "app/record/InputRecordFile.h"
#include "engine/core/World.h"

class InputRecorder {
 public:
  InputRecorder(engine::World& world, const AppOptions& options);
  ~InputRecorder();
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;

  // Call before each frame is stepped, with its time step.
  void BeginFrame(double dt);
  // Writes the record whole; the error line, or empty.
  std::string Write(const std::string& path);

 private:
  engine::World& world_;
  std::string text_;
  std::size_t frames_ = 0;
  std::pair<int, int> screen_{0, 0};         // the size last written
  std::pair<int, int> screenAtStart_{0, 0};  // at the start of the pending frame
  std::vector<engine::InputEvent> pending_;
  bool framePending_ = false;
  double dt_ = 0;
  void Flush();
};

class InputReplay {
 public:
  // Reads the file and applies its seed and options to `options`; nullptr and `error` set
  // when it cannot be replayed.
  static std::unique_ptr<InputReplay> Load(const std::string& path, AppOptions& options, std::string& error);
  ~InputReplay();

  // Becomes the world's input source (in place of a window's).
  void Attach(engine::World& world);
  bool finished() const { return next_ >= record_.frames.size(); }
  // Sets the frame's surface size and queues its events; its time step.
  double BeginFrame(engine::World& world);

  struct Source;

 private:
  InputRecord record_;
  std::size_t next_ = 0;
  std::shared_ptr<std::vector<engine::InputEvent>> queued_ = std::make_shared<std::vector<engine::InputEvent>>();
};
