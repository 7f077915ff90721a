/*
 * Parses the start of a byte buffer as one whole CSI reply. It finds the final byte and strips an
 * optional '?' marker, then uses the final byte and the body's shape to pick a mode report, device
 * attributes or a position report. A helper turns the ';'-separated body into bounded decimal
 * numbers, so any malformed or unfinished sequence yields nullopt.
 */
#include "term/reply.hpp"

#include <array>

namespace orvane::term {
namespace {

// At most 32 parameters: a 32nd ';' fails the parse.
constexpr std::size_t kMaxParams = 32;
// A value reaching 2^24 is rejected; that check runs before the next multiply, so value * 10 + 9
// stays far below 2^32 and cannot overflow.
constexpr std::uint32_t kMaxValue = 1u << 24;

struct Numbers {
  std::array<std::uint32_t, kMaxParams> values{};
  std::size_t count = 0;
};

// Decimal parameters separated by ';', each present; nullopt for anything else.
std::optional<Numbers> numbers(std::string_view text) {
  Numbers out;
  bool digits = false;
  for (char c : text) {
    if (c == ';') {
      // A ';' closes a parameter, so an empty one, as in ";5" or "1;;2", fails; count then indexes
      // the next slot.
      if (!digits || ++out.count == kMaxParams) return std::nullopt;
      digits = false;
    } else if (c >= '0' && c <= '9') {
      std::uint32_t& value = out.values[out.count];
      value = value * 10 + static_cast<std::uint32_t>(c - '0');
      if (value >= kMaxValue) return std::nullopt;
      digits = true;
    } else {
      return std::nullopt;
    }
  }
  // An empty body or a trailing ';' leaves digits false.
  if (!digits) return std::nullopt;
  ++out.count;
  return out;
}

}  // namespace

std::optional<Replied> decode_reply(std::string_view bytes, bool position_expected) {
  if (bytes.size() < 4 || bytes[0] != '\x1b' || bytes[1] != '[') return std::nullopt;
  std::size_t end = 2;
  // Parameter and intermediate bytes lie below 0x40; the first byte in 0x40..0x7e ends the
  // sequence, so "\x1b[?2027;2$y" stops at 'y'.
  while (end < bytes.size() && (bytes[end] < 0x40 || bytes[end] > 0x7e)) {
    if (bytes[end] < 0x20) return std::nullopt;
    ++end;
  }
  // No final byte yet: the reply is still arriving.
  if (end == bytes.size()) return std::nullopt;
  const std::size_t length = end + 1;
  const char final = bytes[end];
  std::string_view body = bytes.substr(2, end - 2);
  const bool private_marker = body.starts_with('?');
  if (private_marker) body.remove_prefix(1);

  // The '$' intermediate is cut before the numbers are read, so "2027;2$" gives mode 2027, state
  // 2.
  if (private_marker && final == 'y' && body.ends_with('$')) {
    const auto params = numbers(body.substr(0, body.size() - 1));
    if (!params || params->count != 2) return std::nullopt;
    return Replied{ModeReport{params->values[0], params->values[1]}, length};
  }
  if (private_marker && final == 'c') {
    // The attributes themselves do not matter, only that the answer came.
    if (!body.empty() && !numbers(body)) return std::nullopt;
    return Replied{DeviceAttributes{}, length};
  }
  if (final == 'R' && (private_marker || position_expected)) {
    const auto params = numbers(body);
    // The private form may carry a page number after the column.
    if (!params || params->count < 2 || (!private_marker && params->count != 2)) return std::nullopt;
    return Replied{PositionReport{params->values[0], params->values[1]}, length};
  }
  return std::nullopt;
}

}  // namespace orvane::term
