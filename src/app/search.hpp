#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "editor/editor.hpp"
#include "render/search_hits.hpp"
#include "render/search_shown.hpp"

namespace orvane::app {

struct LoopState;

// A transcript line as its block and a line within the block, which stays put while other
// blocks are laid out again.
struct BlockLine {
  std::size_t block = 0;
  std::size_t line = 0;
};

// The transcript search while its field is open. It is view state only: nothing of it is
// sent to the bridge.
struct TranscriptSearch {
  editor::Editor field;
  // The view when the search opened, which Esc puts back.
  std::size_t opened_offset = 0;
  bool opened_follow = true;
  // The last line shown when the search opened; a query starts at the newest hit at or
  // above it, as a pager searching backwards does. None without transcript lines.
  std::optional<BlockLine> opened_bottom;
  render::SearchCounts counts;
  // The index of the current hit among `counts.total`, oldest first.
  std::optional<std::size_t> current;
  // Whether the user went to another hit since the query changed; until then the starting
  // hit is chosen again as more of the transcript is gathered.
  bool moved = false;
};

// How much of the transcript's text one loop turn gathers for the search, so that a key
// typed meanwhile waits little.
struct SearchSlice {
  std::chrono::microseconds time{1500};
  std::size_t most_blocks = SIZE_MAX;
};

// Opens the field over the transcript's bottom row, with a first slice of the text gathered.
void open_search(LoopState& state);
// Searches again after the field's text changed: starts from where the search opened, and
// shows the first hit, or the view as it was when nothing matches.
void search_edited(LoopState& state);
// Goes to the previous (older) or next hit, wrapping around at either end.
void step_search(LoopState& state, bool older);
// Closes the field; Esc puts the view back, Tab leaves it at the current hit.
void close_search(LoopState& state, bool keep_view);
// Whether blocks remain whose text the open search has not gathered yet.
bool search_gathering(const LoopState& state);
// Gathers and counts one more slice of the transcript.
void gather_search(LoopState& state);
// Counts again the blocks a new snapshot changed, before a frame.
void recount_search(LoopState& state);
// Puts a paste into the field on one line.
void paste_into_search(LoopState& state, std::string_view cleaned);

std::optional<render::SearchShown> search_shown(const LoopState& state);

}  // namespace orvane::app
