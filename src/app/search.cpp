#include "app/search.hpp"

#include <algorithm>
#include <string>

#include "app/dispatch_stages.hpp"
#include "app/state.hpp"
#include "render/palette.hpp"
#include "render/search_lines.hpp"
#include "render/transcript_update.hpp"

namespace orvane::app {

namespace {

render::Palette palette_of(const LoopState& state) {
  return render::Palette::make(render::is_light(state.snapshot.theme));
}

// The rows the transcript shows while the field takes its bottom row.
std::size_t search_height(const LoopState& state) {
  return std::max<std::size_t>(state.regions.transcript.height, 2) - 1;
}

// The newest hit at or above the line shown last when the search opened, else the oldest
// hit, which is then the nearest one below it.
std::optional<std::size_t> starting_hit(LoopState& state) {
  const TranscriptSearch& search = *state.search;
  const render::SearchCounts& counts = search.counts;
  if (counts.total == 0) return std::nullopt;
  if (!search.opened_bottom) return counts.total - 1;
  const std::size_t block = search.opened_bottom->block;
  if (block >= counts.per_block.size() || block >= state.cache.blocks.size()) return counts.total - 1;
  render::lay_out_block(state.cache, state.snapshot.blocks, block, palette_of(state));
  const std::size_t through =
      hits_before(counts, block) + matches_through(state.cache, block, search.opened_bottom->line,
                                                   counts.query, counts.per_block[block]);
  return through > 0 ? through - 1 : 0;
}

// Scrolls the least that shows the current hit's line above the field.
void show_current(LoopState& state) {
  const TranscriptSearch& search = *state.search;
  if (!search.current) return;
  const render::SearchHit hit = render::hit_at(search.counts, *search.current);
  if (hit.block >= state.cache.blocks.size()) return;
  render::lay_out_block(state.cache, state.snapshot.blocks, hit.block, palette_of(state));
  const std::size_t line = render::hit_place(state.cache, hit, search.counts.query).line;
  const std::size_t height = search_height(state);
  if (state.follow) state.transcript_offset = state.cache.max_top;
  state.follow = false;
  if (line < state.transcript_offset) {
    state.transcript_offset = line;
  } else if (state.transcript_offset + height <= line) {
    state.transcript_offset = line + 1 - height;
  }
}

void restore_view(LoopState& state) {
  state.transcript_offset = state.search->opened_offset;
  state.follow = state.search->opened_follow;
}

}  // namespace

void open_search(LoopState& state) {
  TranscriptSearch search;
  search.opened_offset = state.transcript_offset;
  search.opened_follow = state.follow;
  const render::Cache& cache = state.cache;
  if (!cache.blocks.empty() && cache.lines.len > 0) {
    const std::size_t height = std::max<std::size_t>(state.regions.transcript.height, 1);
    const std::size_t bottom = std::min(effective_offset(state) + height - 1, cache.lines.len - 1);
    const std::size_t block = cache.lines.part_at(bottom);
    search.opened_bottom = BlockLine{block, bottom - render::block_lines(cache, block).first};
  }
  state.search = std::move(search);
  // The rest of the text is gathered in later loop turns, before the keys typed next.
  gather_search(state);
}

void search_edited(LoopState& state) {
  TranscriptSearch& search = *state.search;
  // The blocks are those of the last count: a new snapshot is counted at the frame.
  render::count_hits(search.counts, state.snapshot.blocks, search.field.text,
                     state.snapshot.blocks.size());
  // A slice now, the rest in the loop's idle turns.
  render::gather_hits(search.counts, state.snapshot.blocks, Clock::now() + state.search_slice.time,
                      state.search_slice.most_blocks);
  search.moved = false;
  search.current = starting_hit(state);
  if (search.current) {
    show_current(state);
  } else {
    restore_view(state);
  }
}

void step_search(LoopState& state, bool older) {
  TranscriptSearch& search = *state.search;
  const std::size_t total = search.counts.total;
  if (total == 0) return;
  const std::size_t at = search.current.value_or(0);
  search.current = older ? (at == 0 ? total - 1 : at - 1) : (at + 1 == total ? 0 : at + 1);
  search.moved = true;
  show_current(state);
}

void close_search(LoopState& state, bool keep_view) {
  if (!keep_view) restore_view(state);
  state.search.reset();
}

bool search_gathering(const LoopState& state) {
  return state.search && render::gathered(state.search->counts) < state.snapshot.blocks.size();
}

void gather_search(LoopState& state) {
  TranscriptSearch& search = *state.search;
  const std::size_t before = render::gathered(search.counts);
  const std::size_t total = search.counts.total;
  const bool done = render::gather_hits(search.counts, state.snapshot.blocks,
                                        Clock::now() + state.search_slice.time, state.search_slice.most_blocks);
  // The field shows the count, and whether it may grow.
  if (done || search.counts.total != total) state.redraw = true;
  // Hits gathered below the block shown last when the search opened come after the
  // starting hit, unless none was found above it.
  const bool before_bottom = search.opened_bottom && before <= search.opened_bottom->block;
  if (search.moved || (search.current && !before_bottom)) return;
  const std::optional<std::size_t> start = starting_hit(state);
  if (start == search.current) return;
  search.current = start;
  state.redraw = true;
  if (search.current) show_current(state);
}

void recount_search(LoopState& state) {
  TranscriptSearch& search = *state.search;
  const std::size_t before = render::gathered(search.counts);
  render::count_hits(search.counts, state.snapshot.blocks, search.field.text,
                     state.blocks_as_drawn);
  if (search.counts.total == 0) {
    search.current.reset();
    search.moved = false;
  } else if (search.current) {
    search.current = std::min(*search.current, search.counts.total - 1);
  }
  // Blocks that changed or came after all the text was gathered are gathered again now, a
  // slice of them, so that a block being streamed is counted in this frame; the loop
  // gathers the rest.
  if (before >= state.blocks_as_drawn && search_gathering(state)) gather_search(state);
}

void paste_into_search(LoopState& state, std::string_view cleaned) {
  std::string line(cleaned);
  std::replace_if(line.begin(), line.end(), [](char c) { return c == '\n' || c == '\t'; }, ' ');
  state.search->field.insert(line);
  search_edited(state);
}

std::optional<render::SearchShown> search_shown(const LoopState& state) {
  if (!state.search) return std::nullopt;
  const TranscriptSearch& search = *state.search;
  render::SearchShown shown{search.field, search.counts.query, std::nullopt, 0, search.counts.total,
                            search_gathering(state)};
  if (search.current) {
    shown.current = render::hit_at(search.counts, *search.current);
    shown.current_index = *search.current;
  }
  return shown;
}

}  // namespace orvane::app
