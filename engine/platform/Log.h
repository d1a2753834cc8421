#pragma once
// Ownership: the log is the process's one shared service; it owns the sinks attached to it.
//
// The platform log: information, warning and error, written to whatever sinks are attached.
// Messages are plain UTF-8 text; format them with fmt before logging.
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // Outside text (an address, a path, a piece of a data file) as it may stand on one
  // log line: control characters and bytes that are not UTF-8 escaped as \xNN, and
  // characters that break lines or reorder text (C1 controls, line separators, bidi
  // marks) as \uNNNN; cut at a character boundary within `maxLength` bytes, with "..."
  // marking the cut.
  static std::string Printable(std::string_view text, std::size_t maxLength = 200);

  // Sinks. The console sink is attached by default; the app may add a file.
  static void SetConsoleEnabled(bool enabled);
  // Appends to the file; false when it cannot be opened. A write that fails (a full disk)
  // stops that file and FileSinkFailed() says so.
  static bool AddFileSink(const std::string& path);
  static bool FileSinkFailed();
  // Whether a file may be appended to as a log: missing, empty, or starting as ours does.
  static bool IsLogFile(const std::string& path);
  static void RemoveFileSinks();
};

// Collects every line logged while it lives; tests read it.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogLine> Lines() const;
  bool Contains(std::string_view fragment) const;
  bool Contains(LogLevel level, std::string_view fragment) const;
  int Count(std::string_view fragment) const;
  void Clear();

  struct State;  // shared with the sink

 private:
  std::shared_ptr<State> state_;
};

}  // namespace engine
