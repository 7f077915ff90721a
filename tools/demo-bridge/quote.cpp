/*
 * A line that fits comes back whole. Otherwise the cut is the last grapheme boundary at or below
 * limit, so a first cluster longer than limit leaves only the ellipsis.
 */
#include "quote.hpp"

#include "unicode/grapheme.hpp"

namespace orvane::demo {

std::string first_line(std::string_view text, std::size_t limit) {
  const std::string_view line = text.substr(0, text.find('\n'));
  if (line.size() <= limit) return std::string(line);
  std::size_t cut = 0;
  for (std::size_t next = unicode::next_boundary(line, 0); next <= limit; next = unicode::next_boundary(line, next)) {
    cut = next;
  }
  return std::string(line.substr(0, cut)) + "…";
}

}  // namespace orvane::demo
