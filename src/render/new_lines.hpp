#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "render/cache.hpp"

namespace orvane::render {

// Where the transcript ended when the view last showed its end. Lines are counted from
// the last block of that moment, so that the lines that block streams in count as well
// as the blocks after it, while changes to older blocks, and their laying out in later
// slices, do not.
struct StopPoint {
  // The `agent_page` whose transcript it is.
  std::string page;
  // The blocks of the transcript then; 0 while it showed plain lines.
  std::size_t blocks = 0;
  // The lines of the last of those blocks (of all the plain lines), at `width`.
  std::size_t last_lines = 0;
  std::uint16_t width = 0;
};

// Where the cache's transcript ends now.
StopPoint stop_point(const Cache& cache);

// The lines added to the cache's transcript since `stop`: those of the blocks after its
// last block, and the lines that block grew by. Lines it lost do not count against new
// ones, and lines that later blocks lost no longer count. A last block laid out at another
// width since counts no growth of its own. The count is 0 when the blocks it counted from
// are gone or belong to another page; plain lines count only while they stay plain at one
// width.
std::size_t new_lines(const Cache& cache, const StopPoint& stop);

// `stop`, brought up to the cache's transcript so that new_lines counts on from it: with
// what its last block lost since, at that block's new width (the blocks after it stay
// counted), or measured again where the transcript ends now when its blocks are gone,
// belong to another page, or were plain lines.
StopPoint restarted(const Cache& cache, StopPoint stop);

}  // namespace orvane::render
