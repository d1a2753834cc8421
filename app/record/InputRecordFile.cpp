/*
 * Turns a run's input into text and back. Write is Header, then AppendFrame per frame, then
 * AppendEnd, and a caller that builds the text piece by piece has to keep that order. Read checks
 * in a set order: size and first line, version, end line with its hash, and only then seed,
 * options and frames. ParseEvent takes apart what EventLine writes, so the two change together. A
 * failure comes back as a message without a record.
 */
#include "app/record/InputRecordFile.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/input/Key.h"
#include "engine/platform/Log.h"

namespace input_record {

namespace {

using engine::InputEvent;
using Type = InputEvent::Type;

constexpr std::string_view kMagic = "supermarket input record 1";
constexpr std::size_t kMaxLine = 512;
constexpr double kMaxCoordinate = 1e6;
constexpr int kMaxScreenSide = 16384;
// Header writes the options it is given, but Read refuses a name not in this list, so an option
// has to stand here for its record to be readable.
constexpr const char* kRecordedOptions[] = {"--scene", "--catalogue", "--fps", "--kit-init", "--real-name",
                                            "--kit-answer-frames"};

struct TypeName {
  Type type;
  std::string_view name;
};
constexpr TypeName kTypes[] = {{Type::KeyDown, "key-down"},       {Type::KeyUp, "key-up"},
                               {Type::MouseDown, "mouse-down"},   {Type::MouseUp, "mouse-up"},
                               {Type::MouseMove, "mouse-move"},   {Type::TouchDown, "touch-down"},
                               {Type::TouchMove, "touch-move"},   {Type::TouchUp, "touch-up"}};

std::uint64_t Fnv1a(std::string_view bytes) {
  std::uint64_t h = 1469598103934665603ull;
  for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
  return h;
}

// %a keeps each bit of the double, so Number reads back the same value; a float coordinate
// survives the widening and the return to float.
std::string Hex(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%a", value);
  return text;
}

std::string_view NameOf(Type type) {
  for (const auto& t : kTypes)
    if (t.type == type) return t.name;
  return "?";
}

// Key and button events come to 2 words, a mouse move to 3, a touch to 4; ParseEvent expects
// exactly these counts.
std::string EventLine(const InputEvent& e) {
  std::string line(NameOf(e.type));
  switch (e.type) {
    case Type::KeyDown:
    case Type::KeyUp: return line + " " + std::string(engine::KeyName(e.key));
    case Type::MouseDown:
    case Type::MouseUp: return line + " " + std::to_string(e.button);
    case Type::MouseMove: return line + " " + Hex(e.position.x) + " " + Hex(e.position.y);
    default: return line + " " + std::to_string(e.fingerId) + " " + Hex(e.position.x) + " " + Hex(e.position.y);
  }
}

// Splits a line at single spaces; an empty word (two spaces, a space at an end) is a fault.
std::optional<std::vector<std::string_view>> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t start = 0;
  while (true) {
    const std::size_t space = line.find(' ', start);
    const std::string_view word = line.substr(start, space == std::string_view::npos ? line.npos : space - start);
    // An empty line fails here as well, so a list that comes back has a first word and callers may
    // read w[0]. The words are views into the line and hold only as long as its text.
    if (word.empty() || words.size() > 8) return std::nullopt;
    words.push_back(word);
    if (space == std::string_view::npos) return words;
    start = space + 1;
  }
}

std::optional<double> Number(std::string_view word) {
  if (word.empty() || word.size() > 40) return std::nullopt;
  const std::string text(word);
  // strtod would skip leading white space such as a tab, so it is refused first.
  if (std::isspace(static_cast<unsigned char>(text[0]))) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // The whole word has to be used up (1.5x fails), and strtod's inf and nan are refused.
  if (end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<long long> Whole(std::string_view word, long long low, long long high) {
  // Twelve characters keep the value below 10^12, so the sum below cannot overflow.
  if (word.empty() || word.size() > 12) return std::nullopt;
  long long value = 0;
  bool negative = word[0] == '-';
  std::size_t i = negative ? 1 : 0;
  if (i == word.size()) return std::nullopt;
  for (; i < word.size(); ++i) {
    if (word[i] < '0' || word[i] > '9') return std::nullopt;
    value = value * 10 + (word[i] - '0');
  }
  if (negative) value = -value;
  if (value < low || value > high) return std::nullopt;
  return value;
}

std::optional<engine::Vec2> Position(std::string_view x, std::string_view y) {
  auto px = Number(x), py = Number(y);
  // Number lets only finite values through, so this bound, 1e6 to either side, is enough for the
  // cast to float.
  if (!px || !py || std::abs(*px) > kMaxCoordinate || std::abs(*py) > kMaxCoordinate) return std::nullopt;
  return engine::Vec2{static_cast<float>(*px), static_cast<float>(*py)};
}

std::optional<engine::Key> KeyNamed(std::string_view name) {
  for (int k = 0; k < engine::kKeyCount; ++k)
    if (engine::KeyName(static_cast<engine::Key>(k)) == name) return static_cast<engine::Key>(k);
  return std::nullopt;
}

// One event line, or nothing when it is not one.
std::optional<InputEvent> ParseEvent(const std::vector<std::string_view>& w) {
  const TypeName* type = nullptr;
  for (const auto& t : kTypes)
    if (t.name == w[0]) type = &t;
  if (!type) return std::nullopt;
  InputEvent e;
  e.type = type->type;
  switch (e.type) {
    case Type::KeyDown:
    case Type::KeyUp: {
      // The word count is tested before w[1] is read; the other cases do the same.
      auto key = w.size() == 2 ? KeyNamed(w[1]) : std::nullopt;
      if (!key) return std::nullopt;
      e.key = *key;
      return e;
    }
    case Type::MouseDown:
    case Type::MouseUp: {
      auto button = w.size() == 2 ? Whole(w[1], 0, 2) : std::nullopt;
      if (!button) return std::nullopt;
      e.button = static_cast<int>(*button);
      return e;
    }
    case Type::MouseMove: {
      auto p = w.size() == 3 ? Position(w[1], w[2]) : std::nullopt;
      if (!p) return std::nullopt;
      e.position = *p;
      return e;
    }
    default: {
      auto id = w.size() == 4 ? Whole(w[1], -1000000000, 1000000000) : std::nullopt;
      auto p = w.size() == 4 ? Position(w[2], w[3]) : std::nullopt;
      if (!id || !p) return std::nullopt;
      e.fingerId = static_cast<int>(*id);
      e.position = *p;
      return e;
    }
  }
}

}  // namespace

bool IsRecordedOption(std::string_view name) {
  for (const char* o : kRecordedOptions)
    if (name == o) return true;
  return false;
}

std::string Header(const InputRecord& record) {
  std::string out = std::string(kMagic) + "\nversion " + record.version + "\nseed " + std::to_string(record.seed) + "\n";
  for (const auto& [name, value] : record.options) out += "option " + name + " " + value + "\n";
  return out;
}

void AppendFrame(std::string& out, const InputRecord::Frame& frame) {
  out += "frame " + Hex(frame.dt) + "\n";
  if (frame.screen) out += "screen " + std::to_string(frame.screen->first) + " " + std::to_string(frame.screen->second) + "\n";
  for (const auto& e : frame.events) out += EventLine(e) + "\n";
}

void AppendEnd(std::string& out, std::size_t frames) {
  char hash[17];
  // The hash covers all that out holds so far, so out must be the complete record from its first
  // byte, and the end line is added only afterwards. The 16 digits are padded with zeros because
  // Read compares them as text.
  std::snprintf(hash, sizeof hash, "%016" PRIx64, Fnv1a(out));
  out += "end " + std::to_string(frames) + " " + hash + "\n";
}

std::string Write(const InputRecord& record) {
  std::string out = Header(record);
  for (const auto& f : record.frames) AppendFrame(out, f);
  AppendEnd(out, record.frames.size());
  return out;
}

namespace {

// Walks the lines of a record between its header and its end line.
class Reader {
 public:
  explicit Reader(std::string_view body) : body_(body) {}

  std::optional<std::string_view> Next() {
    if (at_ >= body_.size()) return std::nullopt;
    // A walk to the end needs a text that ends in a newline: without one, end is npos and at_
    // wraps to 0. Read takes the frames from a text cut just after a newline.
    const std::size_t end = body_.find('\n', at_);
    const std::string_view line = body_.substr(at_, end - at_);
    at_ = end + 1;
    ++number_;
    return line;
  }
  int number() const { return number_; }

 private:
  std::string_view body_;
  std::size_t at_ = 0;
  int number_ = 0;
};

// Both readers in Read start at the top of the file, so the number is that of the line in the
// file, counted from 1.
ReadResult Fail(const Reader& lines, std::string_view what) {
  return {std::nullopt, "line " + std::to_string(lines.number()) + ": " + std::string(what)};
}

bool Printable(std::string_view text) {
  // Only control characters fail; bytes from 0x80 up pass, so UTF-8 text may stand in an option.
  for (unsigned char c : text)
    if (c < 0x20 || c == 0x7f) return false;
  return true;
}

// The frames and their events, after the header.
std::optional<std::string> ReadFrames(Reader& lines, std::optional<std::string_view> line, InputRecord& record) {
  // Starts with the line the option loop already took from the reader and could not use. The
  // result is an error message, so nothing means that every line was read.
  for (; line; line = lines.Next()) {
    auto words = line->size() <= kMaxLine ? Words(*line) : std::nullopt;
    if (!words) return "not a line of an input record";
    const auto& w = *words;
    if (w[0] == "frame") {
      auto dt = w.size() == 2 ? Number(w[1]) : std::nullopt;
      if (!dt || *dt < 0 || *dt > 1) return "a frame needs a time step from 0 to 1 second";
      record.frames.push_back({*dt, std::nullopt, {}});
      continue;
    }
    // Input belongs to the last frame line above it; without one, back() would have no frame to
    // give.
    if (record.frames.empty()) return "input before the first frame";
    auto& frame = record.frames.back();
    if (w[0] == "screen") {
      auto width = w.size() == 3 ? Whole(w[1], 1, kMaxScreenSide) : std::nullopt;
      auto height = w.size() == 3 ? Whole(w[2], 1, kMaxScreenSide) : std::nullopt;
      if (!width || !height) return "a screen needs a width and a height from 1 to 16384";
      frame.screen = std::make_pair(static_cast<int>(*width), static_cast<int>(*height));
      continue;
    }
    auto event = ParseEvent(w);
    if (!event) return "not an input event";
    if (frame.events.size() >= kMaxEventsPerFrame) return "too many events in one frame";
    frame.events.push_back(*event);
  }
  return std::nullopt;
}

}  // namespace

ReadResult Read(std::string_view text, std::string_view version) {
  if (text.size() > kMaxFileBytes) return {std::nullopt, "larger than an input record can be"};
  if (text.substr(0, kMagic.size() + 1) != std::string(kMagic) + "\n") return {std::nullopt, "not an input record"};
  Reader lines(text);
  lines.Next();
  InputRecord record;
  auto line = lines.Next();
  if (!line || line->substr(0, 8) != "version " || line->size() > kMaxLine) return Fail(lines, "no version");
  record.version = std::string(line->substr(8));
  // Comes before the end line is looked at, so a record of another version is named as such even
  // if it is also cut short.
  if (record.version != version)
    return {std::nullopt, "recorded by version " + engine::Log::Printable(record.version, 60) + ", and this is " +
                              std::string(version) + ": replays play only on the version that recorded them"};
  // The end line holds the frame count and the check of every byte before it.
  if (text.back() != '\n') return {std::nullopt, "damaged: cut short (no end line)"};
  // The search starts before the final newline and finds the one ahead of the last line. For a
  // text of 100 bytes with that newline at 69, endAt is 70 and the end line is 29 bytes long.
  const std::size_t endAt = text.rfind('\n', text.size() - 2) + 1;
  const std::string_view endLine = text.substr(endAt, text.size() - 1 - endAt);
  auto endWords = endLine.size() <= kMaxLine ? Words(endLine) : std::nullopt;
  if (!endWords || endWords->size() != 3 || (*endWords)[0] != "end") return {std::nullopt, "damaged: cut short (no end line)"};
  char hash[17];
  std::snprintf(hash, sizeof hash, "%016" PRIx64, Fnv1a(text.substr(0, endAt)));
  if ((*endWords)[2] != hash) return {std::nullopt, "damaged: its content does not match its check"};
  Reader body(text.substr(0, endAt));
  // Skips the first line and the version line, read above, so that the line numbers stay right.
  body.Next();
  body.Next();
  line = body.Next();
  // The bounds are those of a 32-bit unsigned number, so the cast below loses nothing.
  auto seed = line && line->substr(0, 5) == "seed " ? Whole(line->substr(5), 0, 4294967295LL) : std::nullopt;
  if (!seed) return Fail(body, "no seed");
  record.seed = static_cast<std::uint32_t>(*seed);
  for (line = body.Next(); line && line->substr(0, 7) == "option "; line = body.Next()) {
    const std::string_view rest = line->substr(7);
    // The first space ends the name, so a value may hold spaces itself: "--real-name verified" is
    // cut at 11.
    const std::size_t space = rest.find(' ');
    if (space == rest.npos || !IsRecordedOption(rest.substr(0, space)) || !Printable(rest) || rest.size() > kMaxLine)
      return Fail(body, "not an option a record keeps");
    record.options.emplace_back(std::string(rest.substr(0, space)), std::string(rest.substr(space + 1)));
  }
  if (auto error = ReadFrames(body, line, record)) return Fail(body, *error);
  auto count = Whole((*endWords)[1], 0, 1000000000);
  if (!count || static_cast<std::size_t>(*count) != record.frames.size())
    return {std::nullopt, "damaged: the end line's frame count does not match its frames"};
  return {std::move(record), ""};
}

}  // namespace input_record
