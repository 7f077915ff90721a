#pragma once
#include <chrono>
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "term/event.hpp"
#include "term/reply.hpp"

namespace orvane::term {

// Turns terminal bytes, as they arrive in arbitrary pieces, into events. Owns the bytes of an
// unfinished sequence, the text of a bracketed paste while it arrives (scanned once, so a paste
// of many megabytes over many reads costs linear time), and the timers that end both.
class InputStream {
 public:
  using Instant = std::chrono::steady_clock::time_point;

  // How long a lone ESC waits for a next byte before it is the Esc key: terminals send a whole
  // sequence in one write, so the byte after the ESC of a sequence normally comes with it.
  static constexpr std::chrono::milliseconds kEscTimeout{25};
  // How long anything else that has begun waits for its next byte: a sequence past its
  // introducer, a UTF-8 character, a paste. Over a slow link the pieces of one write can come
  // hundreds of milliseconds apart, and typing a sequence's tail as text would be worse than a
  // late key.
  static constexpr std::chrono::milliseconds kSequenceTimeout{1000};
  // A paste larger than this is not kept: it is dropped whole, up to its end marker.
  static constexpr std::size_t kPasteLimit = 1024 * 1024;

  // Appends bytes read at `now` and decodes every event they complete.
  void feed(std::string_view bytes, Instant now);

  // Resolves what has waited its timeout since the last byte, at `now`: a lone ESC is Esc, a
  // paste without its end marker is delivered as it arrived, and an unfinished sequence is
  // dropped whole; decoding resumes with the next byte.
  void expire(Instant now);

  // When `expire` will next resolve something, if anything is waiting.
  std::optional<Instant> deadline() const;

  bool has_event() const { return !events_.empty(); }

  // Takes the oldest decoded event.
  std::optional<Event> next();

  // `count` cursor position reports are awaited: until they or the device attributes that
  // end a round of queries arrive, CSI row ; col R is read as a position, not as F3.
  void expect_positions(std::size_t count) { positions_expected_ = count; }

  // Takes the oldest reply to the client's own queries; replies never appear as events.
  std::optional<Reply> next_reply();

 private:
  enum class Paste { kNone, kKept, kDropped };

  void decode_buffered();
  // Looks for the end of the paste in progress; false when it has not arrived.
  bool finish_paste(std::string_view pending);
  void take_reply(const Reply& reply);
  void compact();

  std::string buffer_;
  std::size_t head_ = 0;  // bytes before head_ are consumed
  Paste paste_ = Paste::kNone;
  // While in a paste: how far past head_ the end marker is known not to start.
  std::size_t paste_scanned_ = 0;
  Instant last_input_{};
  std::deque<Event> events_;
  std::deque<Reply> replies_;
  std::size_t positions_expected_ = 0;
};

}  // namespace orvane::term
