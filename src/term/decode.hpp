#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

#include "term/event.hpp"
#include "term/reply.hpp"

namespace orvane::term {

// The bytes may be the start of an event that is still arriving.
struct NeedMore {
  friend bool operator==(const NeedMore&, const NeedMore&) = default;
};

// The first `length` bytes are garbage (an unknown or malformed sequence, invalid UTF-8) and
// are dropped whole.
struct Invalid {
  std::size_t length = 0;

  friend bool operator==(const Invalid&, const Invalid&) = default;
};

struct Decoded {
  Event event;
  std::size_t length = 0;

  friend bool operator==(const Decoded&, const Decoded&) = default;
};

// A reply to one of the client's own queries (Replied) is never a key.
using Decoding = std::variant<NeedMore, Invalid, Decoded, Replied>;

inline constexpr std::string_view kPasteStart = "\x1b[200~";
inline constexpr std::string_view kPasteEnd = "\x1b[201~";

// Decodes the event at the start of `bytes`.
//
// Choices where terminals are ambiguous:
// - CR is Enter and LF is Ctrl+j (raw mode keeps them apart: the Enter key sends CR, Ctrl+J
//   sends LF); BS and DEL are both Backspace; NUL is Ctrl+Space (Char(' ') with Ctrl).
// - ESC followed by a key is that key with Alt; ESC ESC is a plain Esc followed by whatever
//   the second ESC starts. A lone ESC is NeedMore: only a timeout can tell it is the Esc key.
// - Modifier bits beyond Shift, Alt and Ctrl (super, hyper, meta, lock keys) are ignored.
// - A letter with Ctrl is the lower-case letter; a letter without Ctrl but with Shift is the
//   capital. So Ctrl+Shift+z is Char('z') with Ctrl and Shift in every encoding that can say so.
// - ESC [ and ESC O always start a sequence, and ESC ] and ESC P a string (OSC, DCS); a lone
//   ESC [ or ESC O, as Alt+[ or Alt+O would send, stays NeedMore, as does an unfinished string.
// - A bracketed paste is one event; until its end marker has arrived the result is NeedMore.
// - Replies to the client's queries are recognised by decode_reply; `position_expected` says
//   whether a cursor position report is awaited.
Decoding decode(std::string_view bytes, bool position_expected = false);

// The paste payload as valid UTF-8: each invalid byte becomes U+FFFD.
std::string paste_text(std::string_view raw);

}  // namespace orvane::term
