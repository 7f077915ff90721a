// Replies to the client's own queries: recognised whole, split or mixed with keys, and never
// delivered as keys.
#include "term/reply.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "events.hpp"
#include "term/input_stream.hpp"

namespace orvane::term {

// Gives gtest a readable form for Reply values in failure messages; it tests for ModeReport and
// then PositionReport, so any other alternative prints as the bare word DeviceAttributes.
void PrintTo(const Reply& reply, std::ostream* out) {
  if (const auto* mode = std::get_if<ModeReport>(&reply)) {
    *out << "Mode(" << mode->mode << ", " << mode->state << ')';
  } else if (const auto* position = std::get_if<PositionReport>(&reply)) {
    *out << "Position(" << position->row << ", " << position->column << ')';
  } else {
    *out << "DeviceAttributes";
  }
}

namespace {

using namespace test;

// One input and all it must yield: positions_expected goes to expect_positions before any byte is
// fed, and replies and events are compared in order with what next_reply and drain return.
struct Row {
  const char* name;
  std::string bytes;
  std::size_t positions_expected;
  std::vector<Reply> replies;
  std::vector<Event> events;
};

// Rows on the same bytes differ only in positions_expected, which alone decides whether a row-1
// report is a position or F3 with Alt. In the whole-round row both awaited positions are taken, so
// the later row-2 report becomes neither reply nor key, and after device attributes the last row-1
// report becomes F3 with Ctrl.
const std::vector<Row>& rows() {
  static const std::vector<Row> table = {
      {"mode report", "\x1b[?2027;2$y", 0, {ModeReport{2027, 2}}, {}},
      {"mode not recognised", "\x1b[?2027;0$y", 0, {ModeReport{2027, 0}}, {}},
      {"device attributes", "\x1b[?62;22c", 0, {DeviceAttributes{}}, {}},
      {"long device attributes", "\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c", 0, {DeviceAttributes{}}, {}},
      {"private position report", "\x1b[?2;5R", 0, {PositionReport{2, 5}}, {}},
      {"private position report with page", "\x1b[?2;5;1R", 0, {PositionReport{2, 5}}, {}},
      {"position report awaited", "\x1b[2;3R", 1, {PositionReport{2, 3}}, {}},
      // Row 1 column 3 is also Alt+F3 in the legacy encoding: a position only when awaited.
      {"position in row 1 awaited", "\x1b[1;3R", 1, {PositionReport{1, 3}}, {}},
      {"F3 with Alt", "\x1b[1;3R", 0, {}, {fn(3, kAlt)}},
      {"more positions than awaited", "\x1b[2;3R\x1b[1;3R", 1, {PositionReport{2, 3}}, {fn(3, kAlt)}},
      {"device attributes end the wait", "\x1b[?62c\x1b[1;3R", 2, {DeviceAttributes{}}, {fn(3, kAlt)}},
      {"a whole round among keys",
       "a\x1b[?2027;4$y\x1b[Ab\x1b[2;2R\x1b[1;5Rc\x1b[2;9R\x1b[?1;2c\x1b[1;5R",
       2,
       {ModeReport{2027, 4}, PositionReport{2, 2}, PositionReport{1, 5}, DeviceAttributes{}},
       {ch('a'), key(Key::Up), ch('b'), ch('c'), fn(3, kCtrl)}},
      {"late position report after the round", "\x1b[2;9Rz", 0, {}, {ch('z')}},
      {"malformed mode report", "\x1b[?2027$yz", 0, {}, {ch('z')}},
  };
  return table;
}

using Instant = InputStream::Instant;
const Instant kStart{};

struct Streamed {
  std::vector<Reply> replies;
  std::vector<Event> events;
};

// Feeds every piece at one instant, then expires two seconds later so anything still held is
// settled; replies are taken until next_reply gives none, then the events are drained.
Streamed stream_pieces(std::size_t positions_expected, const std::vector<std::string_view>& pieces) {
  InputStream stream;
  stream.expect_positions(positions_expected);
  for (std::string_view piece : pieces) stream.feed(piece, kStart);
  stream.expire(kStart + std::chrono::seconds(2));
  Streamed out;
  while (auto reply = stream.next_reply()) out.replies.push_back(*reply);
  out.events = drain(stream);
  return out;
}

// Each row is checked whole, at every two-way cut and one byte at a time; the 11-byte mode report,
// for example, gives 10 cuts and 12 checks in all.
TEST(Reply, RepliesAreToldFromKeysWholeSplitAndByteByByte) {
  for (const Row& row : rows()) {
    SCOPED_TRACE(row.name);
    const std::string_view bytes = row.bytes;
    const auto check = [&](const std::vector<std::string_view>& pieces, const std::string& how) {
      const Streamed got = stream_pieces(row.positions_expected, pieces);
      EXPECT_EQ(got.replies, row.replies) << how;
      EXPECT_EQ(got.events, row.events) << how;
    };
    check({bytes}, "whole");
    for (std::size_t cut = 1; cut < bytes.size(); ++cut) {
      check({bytes.substr(0, cut), bytes.substr(cut)}, "split at " + std::to_string(cut));
    }
    std::vector<std::string_view> single;
    for (std::size_t i = 0; i < bytes.size(); ++i) single.push_back(bytes.substr(i, 1));
    check(single, "byte by byte");
  }
}

// A prefix of a reply decodes to nothing, while a complete one gives the reply and the bytes it
// used, 11 here, leaving the trailing x. The message streams from partial + 1 to skip the leading
// ESC byte.
TEST(Reply, OnlyCompleteRepliesAreRecognised) {
  for (const char* partial : {"\x1b[?2027;2$", "\x1b[?62;22", "\x1b[2;3"}) {
    EXPECT_EQ(decode_reply(partial, true), std::nullopt) << partial + 1;
  }
  EXPECT_EQ(decode_reply("\x1b[?2027;2$yx", false), (Replied{ModeReport{2027, 2}, 11}));
}

}  // namespace
}  // namespace orvane::term
