/*
 * Binary-searches the sorted ranges for the last one starting at or before `c`; a code point
 * before every range, or past that range's end, gets 0.
 */
#include "unicode/age.hpp"

#include <algorithm>

#include "unicode/age_table.hpp"

namespace orvane::unicode {

std::uint8_t age(char32_t c) {
  const auto after = std::upper_bound(kAgeRanges.begin(), kAgeRanges.end(), c,
                                      [](char32_t value, const AgeRange& range) { return value < range.first; });
  if (after == kAgeRanges.begin()) return 0;
  const AgeRange& range = *(after - 1);
  return c <= range.last ? range.major : 0;
}

}  // namespace orvane::unicode
