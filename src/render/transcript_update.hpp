#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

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
// blocks are the very ones of the last update, and so are those from `changed_to` on that
// both have, which spares comparing them.
// With `defer`, a long transcript leaves the blocks that have no part at this width stale
// (unchanged ones keep their old lines, new ones have none) for lay_out_shown and
// lay_out_more; their lines are then the same as if they had been laid out at once.
// Every block keeps its height and click values, but only the blocks laid out or shown
// lately hold their lines; the others have blank stand-ins until lay_out_shown or
// hold_lines lays them out again.
void update_transcript(Cache& cache, const bridge::Snapshot& snapshot, bool composer_typed,
                       std::uint16_t width, const Palette& palette, std::size_t known_same = 0,
                       bool defer = false,
                       std::size_t changed_to = std::numeric_limits<std::size_t>::max());

// The click values of a block's lines (one per line, none for a line without one) as runs
// of lines that share the very same value.
std::vector<ActionRun> action_runs(std::vector<std::optional<bridge::JsonValue>> clicks);

// Lays out the blocks whose lines are shown with the top line at `top` in a transcript
// `height` rows tall (the last lines when `follow`): those stale, and those whose lines are
// not held. `blocks` are the snapshot's, which the cache was last updated with. Says
// whether it laid out any: the lines, and so the top, may have moved, and the caller asks
// again.
bool lay_out_shown(Cache& cache, const std::vector<bridge::Content>& blocks, std::size_t top,
                   std::size_t height, bool follow, const Palette& palette);

// Lays out block `index` now, and makes it hold its lines, as lay_out_shown would once it
// is shown. `blocks` as for lay_out_shown.
void lay_out_block(Cache& cache, const std::vector<bridge::Content>& blocks, std::size_t index,
                   const Palette& palette);

// Lays out stale blocks in order until `deadline` passes, at least one, keeping only their
// heights and click values; says whether none is left. `blocks` as for lay_out_shown.
bool lay_out_more(Cache& cache, const std::vector<bridge::Content>& blocks, const Palette& palette,
                  std::chrono::steady_clock::time_point deadline);

// Makes the blocks that hold the lines `first` to `last` hold them, each at the width its
// part was laid out for, so that no line moves; for reading them, as copying does.
// `blocks` as for lay_out_shown.
void hold_lines(Cache& cache, const std::vector<bridge::Content>& blocks, std::size_t first,
                std::size_t last, const Palette& palette);

}  // namespace orvane::render
