#include "engine/platform/Log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>

namespace engine {

struct LogCapture::State {
  std::mutex mutex;
  std::vector<LogLine> lines;
};

namespace {

LogLevel FromSpd(spdlog::level::level_enum level) {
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
    std::lock_guard lock(state_->mutex);
    state_->lines.push_back({FromSpd(msg.level), std::string(msg.payload.data(), msg.payload.size())});
  }
  void flush_() override {}

 private:
  std::shared_ptr<LogCapture::State> state_;
};

struct Registry {
  std::shared_ptr<spdlog::logger> logger;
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
  R().logger->log(ToSpd(level), "{}", text);
}
std::string Log::Printable(std::string_view text, std::size_t maxLength) {
  std::string out;
  for (char c : text.substr(0, maxLength)) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f)
      out += fmt::format("\\x{:02x}", u);
    else
      out += c;
  }
  if (text.size() > maxLength) out += "...";
  return out;
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::SetConsoleEnabled(bool enabled) {
  auto& sinks = R().logger->sinks();
  auto it = std::find(sinks.begin(), sinks.end(), R().console);
  if (enabled && it == sinks.end()) sinks.push_back(R().console);
  if (!enabled && it != sinks.end()) sinks.erase(it);
}

bool Log::AddFileSink(const std::string& path) {
  try {
    auto sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, true);
    sink->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
    R().logger->sinks().push_back(sink);
    return true;
  } catch (const spdlog::spdlog_ex&) {
    return false;
  }
}

void Log::RemoveFileSinks() {
  auto& sinks = R().logger->sinks();
  sinks.erase(std::remove_if(sinks.begin(), sinks.end(),
                             [](const auto& s) {
                               return std::dynamic_pointer_cast<spdlog::sinks::basic_file_sink_mt>(s) != nullptr;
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
                               return c && c->state() == state_.get();
                             }),
              sinks.end());
}

std::vector<LogLine> LogCapture::Lines() const {
  std::lock_guard lock(state_->mutex);
  return state_->lines;
}

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
  std::lock_guard lock(state_->mutex);
  return std::any_of(state_->lines.begin(), state_->lines.end(), [&](const LogLine& l) {
    return l.level == level && l.text.find(fragment) != std::string::npos;
  });
}

int LogCapture::Count(std::string_view fragment) const {
  std::lock_guard lock(state_->mutex);
  return static_cast<int>(std::count_if(state_->lines.begin(), state_->lines.end(), [&](const LogLine& l) {
    return l.text.find(fragment) != std::string::npos;
  }));
}

void LogCapture::Clear() {
  std::lock_guard lock(state_->mutex);
  state_->lines.clear();
}

}  // namespace engine
