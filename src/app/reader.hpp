#pragma once
#include <cstddef>

#include "app/channel.hpp"

namespace orvane::app {

// Longest snapshot line accepted, without its terminator.
inline constexpr std::size_t kMaxLineBytes = 16 * 1024 * 1024;

// Reads lines from `fd` (standard input) into the channel until end of input, a read
// error or the loop going away; then closes the channel. A read error, or a line that is
// too long or not UTF-8, closes the channel with an error that says which (and where),
// since the bridge must not take that for the user quitting. Runs on the reader thread.
void read_lines(int fd, Channel& channel);

}  // namespace orvane::app
