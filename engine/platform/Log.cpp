/*
 * Sends the program's log lines through one spdlog logger whose list of sinks changes at run time.
 * The console, checked log files and in-memory captures are sinks in that list, and Write passes a
 * line to whichever are attached. File and capture sinks are found again by their dynamic type, so
 * the functions that query or remove them need no handles. Printable makes foreign text fit for a
 * log line by escaping what would disturb it; Write does not call it, so callers apply it
 * themselves.
 */
#include "engine/platform/Log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>

namespace engine {

// Shared by a LogCapture and its sink, so the lines live as long as either of them. The mutex
// keeps a reader from seeing the list while a line is added.
struct LogCapture::State {
  std::mutex mutex;
  std::vector<LogLine> lines;
};

namespace {

LogLevel FromSpd(spdlog::level::level_enum level) {
  // Critical counts as Error, while trace and debug fall through to Info.
  if (level >= spdlog::level::err) return LogLevel::Error;
  if (level == spdlog::level::warn) return LogLevel::Warning;
  return LogLevel::Info;
}

class CaptureSink final : public spdlog::sinks::base_sink<std::mutex> {
 public:
  explicit CaptureSink(std::shared_ptr<LogCapture::State> state) : state_(std::move(state)) {}
  const LogCapture::State* state() const { return state_.get(); }

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    // base_sink already holds its own mutex here, but LogCapture's readers take only this one.
    std::lock_guard lock(state_->mutex);
    // The payload is a view into the message, so the text is copied to outlast the call.
    state_->lines.push_back({FromSpd(msg.level), std::string(msg.payload.data(), msg.payload.size())});
  }
  void flush_() override {}

 private:
  std::shared_ptr<LogCapture::State> state_;
};

// Appends to its file and checks every write: a full disk is reported, not a log that
// silently stops.
class CheckedFileSink final : public spdlog::sinks::base_sink<std::mutex> {
 public:
  // Takes ownership of `file`, which must not be null; the destructor closes it.
  explicit CheckedFileSink(std::FILE* file) : file_(file) {}
  ~CheckedFileSink() override { std::fclose(file_); }
  bool failed() const { return failed_; }

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    // The first failure is final: later lines are dropped, even if there is room on the disk
    // again.
    if (failed_) return;
    spdlog::memory_buf_t line;
    formatter_->format(msg, line);
    // Flushed line by line, because buffered text could hide a full disk until much later. That
    // leaves flush_ nothing to do.
    if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() || std::fflush(file_) != 0) failed_ = true;
  }
  void flush_() override {}

 private:
  std::FILE* file_;
  // Atomic because Log::FileSinkFailed reads it without taking the sink's mutex.
  std::atomic<bool> failed_{false};
};

struct Registry {
  std::shared_ptr<spdlog::logger> logger;
  // Kept apart from the logger's list, so the console can be detached and put back with its
  // pattern intact.
  std::shared_ptr<spdlog::sinks::sink> console;
  Registry() {
    console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    console->set_pattern("[%L] %v");
    logger = std::make_shared<spdlog::logger>("game", spdlog::sinks_init_list{console});
    logger->set_level(spdlog::level::trace);
    logger->flush_on(spdlog::level::info);
  }
};

Registry& R() {
  // Built on first use, so logging works even from the constructors of other static objects.
  static Registry registry;
  return registry;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return spdlog::level::info;
    case LogLevel::Warning: return spdlog::level::warn;
    case LogLevel::Error: return spdlog::level::err;
  }
  return spdlog::level::info;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  // The text goes in as an argument, not as the format, so braces in it are printed as they are.
  R().logger->log(ToSpd(level), "{}", text);
}
namespace {

// The length of the well-formed UTF-8 character at the start of `text`, and its code
// point; 0 when the bytes there are not one.
std::size_t Utf8Character(std::string_view text, char32_t& cp) {
  // `text` must not be empty; Printable calls this only while bytes remain.
  const auto b0 = static_cast<unsigned char>(text[0]);
  std::size_t length;
  if (b0 < 0x80) {
    cp = b0;
    return 1;
  }
  if (b0 >= 0xC2 && b0 <= 0xDF) length = 2, cp = b0 & 0x1F;
  else if (b0 >= 0xE0 && b0 <= 0xEF) length = 3, cp = b0 & 0x0F;
  else if (b0 >= 0xF0 && b0 <= 0xF4) length = 4, cp = b0 & 0x07;
  else return 0;
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if ((b & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  // Rejects overlong forms, surrogates and values above 0x10FFFF, so that Printable escapes their
  // bytes one by one.
  const bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
  if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return length;
}

// Characters that move the cursor, break the line or reorder what a reader sees.
bool IsHidden(char32_t cp) {
  // Control characters including DEL and 0x80 to 0x9F, the line and paragraph separators, and the
  // marks, embeddings and isolates that set text direction.
  return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x200E || cp == 0x200F || cp == 0x2028 || cp == 0x2029 ||
         (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069);
}

}  // namespace

// `maxLength` counts bytes of the input, not of the result, which escapes and the closing dots can
// make longer.
std::string Log::Printable(std::string_view text, std::size_t maxLength) {
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    char32_t cp = 0;
    const std::size_t length = Utf8Character(text.substr(i), cp);
    // A malformed byte counts as one. With a limit of 3, "ab" followed by a two-byte character
    // stops at 2 and gives "ab...".
    if (i + std::max<std::size_t>(length, 1) > maxLength) break;  // never half a character
    if (length == 0) {
      out += fmt::format("\\x{:02x}", static_cast<unsigned char>(text[i]));
      ++i;
      continue;
    }
    if (cp < 0x20 || cp == 0x7F)
      out += fmt::format("\\x{:02x}", static_cast<unsigned>(cp));
    else if (IsHidden(cp))
      out += fmt::format("\\u{:04x}", static_cast<unsigned>(cp));
    else
      out.append(text.substr(i, length));
    i += length;
  }
  if (i < text.size()) out += "...";
  return out;
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::SetConsoleEnabled(bool enabled) {
  auto& sinks = R().logger->sinks();
  // Looked up first, so that enabling twice does not print each line twice and disabling twice
  // does nothing.
  auto it = std::find(sinks.begin(), sinks.end(), R().console);
  if (enabled && it == sinks.end()) sinks.push_back(R().console);
  if (!enabled && it != sinks.end()) sinks.erase(it);
}

bool Log::AddFileSink(const std::string& path) {
  // Appends to what is there; the "e" closes the file in programs this process starts. A second
  // call with the same path adds a second sink, and each line is then written twice.
  std::FILE* file = std::fopen(path.c_str(), "ae");
  if (!file) return false;
  auto sink = std::make_shared<CheckedFileSink>(file);
  // IsLogFile recognises a log by the start of this pattern, so the two must change together.
  sink->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
  R().logger->sinks().push_back(sink);
  return true;
}

bool Log::IsLogFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return true;  // a new file
  char head[27] = {};
  in.read(head, sizeof head);
  // An empty file has nothing to lose and counts as a log.
  if (in.gcount() == 0) return true;
  // "[2027-01-03 07:04:15.123] [", as AddFileSink's pattern starts every line.
  constexpr const char* kShape = "[dddd-dd-dd dd:dd:dd.ddd] [";
  if (in.gcount() < 27) return false;
  // Each 'd' stands for one digit, and the other characters must match exactly. Only the shape is
  // tested, so a month of 99 would pass.
  for (int i = 0; i < 27; ++i)
    if (kShape[i] == 'd' ? (head[i] < '0' || head[i] > '9') : head[i] != kShape[i]) return false;
  return true;
}

bool Log::FileSinkFailed() {
  // The failure is remembered in the sink itself, so ask before RemoveFileSinks drops it.
  for (const auto& sink : R().logger->sinks())
    if (auto file = std::dynamic_pointer_cast<CheckedFileSink>(sink); file && file->failed()) return true;
  return false;
}

// The list holds the lasting reference to each file sink, so erasing it also closes the file.
void Log::RemoveFileSinks() {
  auto& sinks = R().logger->sinks();
  sinks.erase(std::remove_if(sinks.begin(), sinks.end(),
                             [](const auto& s) {
                               return std::dynamic_pointer_cast<CheckedFileSink>(s) != nullptr;
                             }),
              sinks.end());
}

LogCapture::LogCapture() : state_(std::make_shared<State>()) {
  R().logger->sinks().push_back(std::make_shared<CaptureSink>(state_));
}

LogCapture::~LogCapture() {
  auto& sinks = R().logger->sinks();
  sinks.erase(std::remove_if(sinks.begin(), sinks.end(),
                             [this](const auto& s) {
                               auto c = std::dynamic_pointer_cast<CaptureSink>(s);
                               // Compares the state, so that with several captures alive each
                               // removes only its own sink.
                               return c && c->state() == state_.get();
                             }),
              sinks.end());
}

std::vector<LogLine> LogCapture::Lines() const {
  // Returns a copy made under the lock, which later log lines do not change.
  std::lock_guard lock(state_->mutex);
  return state_->lines;
}

// Takes no lock itself, because Count does and the mutex cannot be locked twice by one thread.
bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
  std::lock_guard lock(state_->mutex);
  return std::any_of(state_->lines.begin(), state_->lines.end(), [&](const LogLine& l) {
    return l.level == level && l.text.find(fragment) != std::string::npos;
  });
}

// Counts lines, not occurrences: a line with the fragment twice adds one, and an empty fragment
// matches every line.
int LogCapture::Count(std::string_view fragment) const {
  std::lock_guard lock(state_->mutex);
  return static_cast<int>(std::count_if(state_->lines.begin(), state_->lines.end(), [&](const LogLine& l) {
    return l.text.find(fragment) != std::string::npos;
  }));
}

void LogCapture::Clear() {
  std::lock_guard lock(state_->mutex);
  // The sink stays attached, so lines logged after this are captured again.
  state_->lines.clear();
}

}  // namespace engine
