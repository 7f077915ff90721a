#include "term/input_stream.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "events.hpp"

namespace orvane::term {
namespace {

using namespace test;
using namespace std::chrono_literals;
using Instant = InputStream::Instant;

const Instant t0{};

TEST(InputStream, LoneEscBecomesEscAfterTheTimeout) {
  InputStream stream;
  stream.feed("\x1b", t0);
  EXPECT_FALSE(stream.has_event());
  EXPECT_EQ(stream.deadline(), t0 + 25ms);
  stream.expire(t0 + 24ms);
  EXPECT_FALSE(stream.has_event());
  stream.expire(t0 + 25ms);
  EXPECT_EQ(drain(stream), std::vector<Event>{key(Key::Esc)});
  EXPECT_EQ(stream.deadline(), std::nullopt);
}

TEST(InputStream, EscFollowedWithinTheWindowStartsASequence) {
  InputStream stream;
  stream.feed("\x1b", t0);
  stream.feed("[", t0 + 20ms);
  // The window restarts with every byte that leaves the sequence unfinished.
  stream.expire(t0 + 30ms);
  EXPECT_FALSE(stream.has_event());
  stream.feed("1;5A", t0 + 40ms);
  EXPECT_EQ(drain(stream), std::vector<Event>{key(Key::Up, kCtrl)});
  stream.expire(t0 + 1s);
  EXPECT_FALSE(stream.has_event());
}

// Only a lone ESC is resolved quickly; whatever else has begun may wait for its next byte.
TEST(InputStream, DeadlineIsShortOnlyForALoneEsc) {
  struct Case {
    std::string bytes;
    std::optional<Instant> deadline;
  };
  const std::vector<Case> cases = {
      {"", std::nullopt},
      {"a", std::nullopt},
      {"\x1b", t0 + 25ms},
      {"a\x1b", t0 + 25ms},
      {"\x1b[", t0 + 1s},
      {"\x1bO", t0 + 1s},
      {"\x1b]", t0 + 1s},
      {"\x1bP", t0 + 1s},
      {"\x1b[<65;10", t0 + 1s},
      {"\xe2\x82", t0 + 1s},
      {"\x1b\xc3", t0 + 1s},
      {"\x1b[200~", t0 + 1s},
      {"\x1b[200~ab\x1b", t0 + 1s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    InputStream stream;
    stream.feed(c.bytes, t0);
    EXPECT_EQ(stream.deadline(), c.deadline);
  }
}

// Pieces of one sequence with long gaps between them, as a slow link delivers them: each
// piece comes just inside the bound after the last, so the whole takes far longer than it.
TEST(InputStream, SplitSequenceDecodesAsIfWhole) {
  struct Case {
    std::vector<std::string> pieces;
    std::vector<Event> events;
  };
  const std::vector<Case> cases = {
      {{"\x1b[", "A"}, {key(Key::Up)}},
      {{"\x1bO", "a"}, {key(Key::Up, kCtrl)}},
      {{"\x1b[<65;", "10;10", "M"}, {mouse(MouseKind::ScrollDown, MouseButton::Left, 9, 9)}},
      {{"\x1b[20", "0~ab", "cd\x1b[2", "01~"}, {paste("abcd")}},
      {{"hi\x1b[13", ";5u"}, {ch('h'), ch('i'), key(Key::Enter, kCtrl)}},
      {{"\x1b[27;6;", "90~"}, {ch('z', kCtrl | kShift)}},
      {{"\x1b]11;rgb:0", "000/0000/0000\x1b", "\\x"}, {ch('x')}},
      {{"\xe2\x82", "\xac"}, {ch(U'€')}},
      {{"\x1b\xc3", "\xa9"}, {ch(U'é', kAlt)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.pieces));
    InputStream stream;
    std::vector<Event> events;
    Instant now = t0;
    for (const std::string& piece : c.pieces) {
      stream.feed(piece, now);
      for (Event& event : drain(stream)) events.push_back(std::move(event));
      now += 999ms;
      stream.expire(now);
      for (Event& event : drain(stream)) events.push_back(std::move(event));
    }
    EXPECT_EQ(events, c.events);
  }
}

TEST(InputStream, UnfinishedSequenceIsDroppedWholeAtTheBound) {
  InputStream stream;
  stream.feed("\x1b[1;", t0);
  stream.expire(t0 + 999ms);
  EXPECT_FALSE(stream.has_event());
  stream.expire(t0 + 1s);
  EXPECT_FALSE(stream.has_event());
  EXPECT_EQ(stream.deadline(), std::nullopt);
  // Later bytes start afresh instead of completing the dropped sequence.
  stream.feed("5A", t0 + 2s);
  EXPECT_EQ(drain(stream), (std::vector<Event>{ch('5'), ch('A')}));
}

TEST(InputStream, AnEscWaitingInAPasteIsNotTheEscKey) {
  InputStream stream;
  stream.feed("\x1b[200~abc\x1b", t0);
  stream.expire(t0 + 25ms);
  EXPECT_FALSE(stream.has_event());
  stream.feed("[201~\x1b", t0 + 500ms);
  EXPECT_EQ(drain(stream), std::vector<Event>{paste("abc")});
  stream.expire(t0 + 525ms);
  EXPECT_EQ(drain(stream), std::vector<Event>{key(Key::Esc)});
}

// Without its end marker a paste would swallow every later key, Ctrl+q included.
TEST(InputStream, PasteWithoutEndMarkerIsDeliveredAfterTheBound) {
  InputStream stream;
  stream.feed("\x1b[200~abc", t0);
  stream.feed("def", t0 + 900ms);
  stream.expire(t0 + 1899ms);
  EXPECT_FALSE(stream.has_event());
  stream.expire(t0 + 1900ms);
  EXPECT_EQ(drain(stream), std::vector<Event>{paste("abcdef")});
  stream.feed("\x11", t0 + 2s);
  EXPECT_EQ(drain(stream), std::vector<Event>{ch('q', kCtrl)});
}

// Pastes up to the limit arrive whole, ended by their marker or by the bound; a larger one is
// dropped whole, and none of its text is typed as keys. Fed in reads of an odd size, so that
// the end marker straddles two reads; the 8 MiB row would take billions of steps if each read
// rescanned the paste from its start.
TEST(InputStream, PasteSizeLimit) {
  struct Case {
    std::size_t size;
    bool end_marker;
    bool delivered;
  };
  const std::vector<Case> cases = {
      {InputStream::kPasteLimit, true, true},
      {InputStream::kPasteLimit + 1, true, false},
      {InputStream::kPasteLimit, false, true},
      {InputStream::kPasteLimit + 1, false, false},
      {8 * 1024 * 1024, true, false},
  };
  const std::string line = "line with \xe2\x82\xac and \x1b[A \x11 inside\r\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.size << " bytes, end marker " << c.end_marker);
    std::string text;
    while (text.size() + line.size() <= c.size) text += line;
    text.append(c.size - text.size(), 'x');
    const std::string bytes = "k\x1b[200~" + text + (c.end_marker ? "\x1b[201~" : "");

    InputStream stream;
    std::vector<Event> events;
    constexpr std::size_t kRead = 4096 + 3;
    for (std::size_t offset = 0; offset < bytes.size(); offset += kRead) {
      stream.feed(std::string_view(bytes).substr(offset, kRead), t0);
      for (Event& event : drain(stream)) events.push_back(std::move(event));
    }
    stream.expire(t0 + 1s);
    stream.feed("z", t0 + 1s);
    for (Event& event : drain(stream)) events.push_back(std::move(event));

    ASSERT_EQ(events.size(), c.delivered ? 3u : 2u);
    EXPECT_EQ(events.front(), ch('k'));
    EXPECT_EQ(events.back(), ch('z'));
    if (c.delivered) {
      ASSERT_TRUE(std::holds_alternative<PasteEvent>(events[1]));
      EXPECT_TRUE(std::get<PasteEvent>(events[1]).text == text);
    }
  }
}

TEST(InputStream, ManySmallEventsInOneRead) {
  std::string bytes;
  std::vector<Event> expected;
  for (int i = 0; i < 10000; ++i) {
    bytes += "\x1b[<35;3;4M";
    expected.push_back(mouse(MouseKind::Moved, MouseButton::Left, 2, 3));
  }
  bytes += "\x1b[";
  InputStream stream;
  stream.feed(bytes, t0);
  EXPECT_EQ(drain(stream), expected);
  stream.feed("B", t0);
  EXPECT_EQ(drain(stream), std::vector<Event>{key(Key::Down)});
}

}  // namespace
}  // namespace orvane::term
