#pragma once
#include <cstdint>

namespace orvane::unicode {

// The Unicode major version that assigned `c` when that is 9 or later; 0 for code points
// assigned earlier and for unassigned ones.
std::uint8_t age(char32_t c);

}  // namespace orvane::unicode
