// The --record file: what is written reads back exactly, and a file from another version,
// cut short or changed anywhere is refused with one clear line.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "app/record/InputRecordFile.h"

using engine::InputEvent;
using testing::HasSubstr;

namespace {

// The values sit where a text format tends to lose something: 4294967295 is the largest 32-bit
// unsigned seed, 1.0 / 60 and 0.1 have no exact binary form, one option value holds a space, and
// the middle frame has neither a screen nor events. The damage cases below also search for words
// these values produce, so a change here can break them.
InputRecord Sample() {
  InputRecord r;
  r.version = "1.0.0";
  r.seed = 4294967295u;
  r.options = {{"--real-name", "verified"}, {"--catalogue", "my goods.json"}};
  r.frames.push_back({1.0 / 60, std::make_pair(1280, 720),
                      {InputEvent::KeyPressed(engine::Key::Space), InputEvent::MousePressed(2),
                       InputEvent::MouseMoved({0.1f, -3.75f}), InputEvent::TouchStarted(-1, {1e5f, 2.5f})}});
  r.frames.push_back({0.0, std::nullopt, {}});
  r.frames.push_back({0.1, std::make_pair(1, 16384), {InputEvent::TouchEnded(7, {640, 360})}});
  return r;
}

}  // namespace

TEST(InputRecordFile, WhatIsWrittenReadsBackExactly) {
  const InputRecord r = Sample();
  const auto read = input_record::Read(input_record::Write(r), "1.0.0");
  // Stops here when the record was refused, since the lines below dereference it.
  ASSERT_TRUE(read.record) << read.error;
  EXPECT_EQ(read.record->seed, r.seed);
  EXPECT_EQ(read.record->options, r.options);
  // The frame count is asserted before the loop indexes both lists.
  ASSERT_EQ(read.record->frames.size(), 3u);
  for (std::size_t f = 0; f < 3; ++f) {
    const auto& a = r.frames[f];
    const auto& b = read.record->frames[f];
    EXPECT_EQ(a.dt, b.dt);  // bit for bit: a replay steps by the same times
    EXPECT_EQ(a.screen, b.screen);
    ASSERT_EQ(a.events.size(), b.events.size());
    for (std::size_t i = 0; i < a.events.size(); ++i) {
      EXPECT_EQ(a.events[i].type, b.events[i].type);
      EXPECT_EQ(a.events[i].key, b.events[i].key);
      EXPECT_EQ(a.events[i].button, b.events[i].button);
      EXPECT_EQ(a.events[i].fingerId, b.events[i].fingerId);
      EXPECT_EQ(a.events[i].position.x, b.events[i].position.x);
      EXPECT_EQ(a.events[i].position.y, b.events[i].position.y);
    }
  }
}

TEST(InputRecordFile, OtherVersionsAndDamagedFilesAreRefusedWithOneLine) {
  const std::string good = input_record::Write(Sample());
  // Changes the first place where the text occurs. If it is missing, find gives npos and replace
  // throws std::out_of_range, so a case that no longer fits the format fails loudly instead of
  // testing an undamaged file.
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string text = good;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  // Lines changed with the check made right again: the reader still sees what is wrong.
  auto rechecked = [&](std::string text) {
    // Drops the old closing line, found from the back, so that AppendEnd can write a new one over
    // the changed text.
    text.erase(text.rfind("end "));
    std::size_t frames = 0;
    // The leading newline keeps the count to lines that begin with "frame ". The sample has three
    // such lines.
    for (std::size_t at = text.find("\nframe "); at != std::string::npos; at = text.find("\nframe ", at + 1)) ++frames;
    input_record::AppendEnd(text, frames);
    return text;
  };
  // Each damaged text with a part of the message it must give. The same "Spade" change appears
  // twice: as it stands the check catches it, and with the check made right the line itself is
  // refused. The escape character in the false version must come out as the four visible
  // characters \x1b.
  struct Case {
    std::string text;
    const char* message;
  } cases[] = {
      {"", "not an input record"},
      {"\x89PNG\r\n", "not an input record"},
      {replaced("version 1.0.0", "version 0.9\x1b[2J"), "recorded by version 0.9\\x1b[2J, and this is 1.0.0"},
      {good.substr(0, good.size() / 2), "cut short"},
      {good.substr(0, good.rfind("end ")), "cut short"},
      {replaced("key-down Space", "key-down Spade"), "does not match its check"},
      {replaced("seed 4294967295", "seed 4294967296"), "does not match its check"},
      {rechecked(replaced("key-down Space", "key-down Spade")), "line 8: not an input event"},
      {rechecked(replaced("mouse-down 2", "mouse-down 3")), "line 9: not an input event"},
      {rechecked(replaced("screen 1 16384", "screen 1 16385")), "a screen needs a width and a height"},
      {rechecked(replaced("option --real-name", "option --autoplay")), "not an option a record keeps"},
      {rechecked(replaced("frame 0x0p+0", "frame nan")), "a frame needs a time step"},
      {rechecked(replaced("frame 0x0p+0", "frame  0x0p+0")), "not a line of an input record"},
  };
  for (const auto& c : cases) {
    // A whole record would flood the trace, so its first 60 characters name the case.
    SCOPED_TRACE(c.text.substr(0, 60));
    const auto read = input_record::Read(c.text, "1.0.0");
    EXPECT_FALSE(read.record);
    EXPECT_THAT(read.error, HasSubstr(c.message));
    EXPECT_EQ(read.error.find('\n'), std::string::npos);
  }
}
