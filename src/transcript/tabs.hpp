#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace orvane::transcript {

// Columns from one tab stop to the next, as terminals set them.
inline constexpr std::size_t kTabStop = 8;

// `line` with each tab replaced by spaces up to the next tab stop, columns counted
// from the start of `line`. Left in place a tab is a zero-width control, and the
// text on either side would be drawn run together.
std::string tabs_expanded(std::string_view line);

}  // namespace orvane::transcript
