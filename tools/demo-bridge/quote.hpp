#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace orvane::demo {

// The first line of what the user typed, for a title, a queue line or the log: at most
// `limit` bytes, cut between grapheme clusters (never inside an emoji sequence) and then
// marked with "…".
std::string first_line(std::string_view text, std::size_t limit);

}  // namespace orvane::demo
