#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>

namespace orvane::term {

// The terminal's answer to a mode query (DECRQM): CSI ? mode ; state $ y. State 0 is "not
// recognised", 1 set, 2 reset, 3 permanently set, 4 permanently reset.
struct ModeReport {
  std::uint32_t mode = 0;
  std::uint32_t state = 0;

  friend bool operator==(const ModeReport&, const ModeReport&) = default;
};

// A cursor position report, 1-based as the terminal sends it.
struct PositionReport {
  std::uint32_t row = 0;
  std::uint32_t column = 0;

  friend bool operator==(const PositionReport&, const PositionReport&) = default;
};

// The answer to primary device attributes, sent after the other queries to mark their end.
struct DeviceAttributes {
  friend bool operator==(const DeviceAttributes&, const DeviceAttributes&) = default;
};

using Reply = std::variant<ModeReport, PositionReport, DeviceAttributes>;

struct Replied {
  Reply reply;
  std::size_t length = 0;

  friend bool operator==(const Replied&, const Replied&) = default;
};

// The reply that `bytes` start with, whole. A plain position report (CSI row ; col R) has the
// shape of a modified F3 key, so it is a reply only while `position_expected`; the private
// form (CSI ? row ; col R) always is. Anything else, a reply still arriving included, is
// left to the key decoder.
std::optional<Replied> decode_reply(std::string_view bytes, bool position_expected);

}  // namespace orvane::term
