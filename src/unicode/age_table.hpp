#pragma once
#include <array>
#include <cstdint>

namespace orvane::unicode {

// A run of code points assigned in one Unicode version, 9.0 or later.
struct AgeRange {
  char32_t first;
  char32_t last;
  std::uint8_t major;
};

// Sorted by `first`, without overlaps.
extern const std::array<AgeRange, 381> kAgeRanges;

}  // namespace orvane::unicode
