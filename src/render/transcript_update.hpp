#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>

#include "bridge/snapshot.hpp"
#include "render/cache.hpp"
#include "render/palette.hpp"

namespace orvane::render {

// Brings the cache's transcript lines up to date with the snapshot at `width` columns:
// its plain lines when it has no blocks, else its blocks, each laid out only when no
// part built from the same block at the same width can be reused. While the composer
// holds text (`composer_typed`) hint blocks are laid out blank, so only they are laid
// out again when that changes. The work done besides comparing the blocks is in
// proportion to the blocks that changed. The caller may vouch that the first `known_same`
// blocks are the very ones of the last update, which spares comparing them.
// With `defer`, a long transcript leaves the blocks that have no part at this width stale
// (unchanged ones keep their old lines, new ones have none) for lay_out_shown and
// lay_out_more; their lines are then the same as if they had been laid out at once.
void update_transcript(Cache& cache, const bridge::Snapshot& snapshot, bool composer_typed,
                       std::uint16_t width, const Palette& palette, std::size_t known_same = 0,
                       bool defer = false);

// Lays out the stale blocks whose lines are shown with the top line at `top` in a
// transcript `height` rows tall (the last lines when `follow`). Says whether it laid out
// any: the lines, and so the top, may have moved, and the caller asks again.
bool lay_out_shown(Cache& cache, std::size_t top, std::size_t height, bool follow,
                   const Palette& palette);

// Lays out block `index` now when it is stale, as lay_out_shown would once it is shown.
void lay_out_block(Cache& cache, std::size_t index, const Palette& palette);

// Lays out stale blocks in order until `deadline` passes, at least one; says whether none
// is left.
bool lay_out_more(Cache& cache, const Palette& palette,
                  std::chrono::steady_clock::time_point deadline);

}  // namespace orvane::render
