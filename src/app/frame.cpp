/*
 * Builds a render view from the loop state, draws the frame with the completion popup over it,
 * then folds what the drawing measured back into the state. `view_of` copies the editors, offsets,
 * focus and search display into a `View`. `draw_frame` first pushes the voice anchor and sidebar
 * filter into the cache and recounts search matches, so the draw sees them. After drawing, it
 * resets the changed-block range and clamps the offsets to the new limits.
 */
#include "app/frame.hpp"

#include <algorithm>
#include <optional>
#include <utility>

#include "app/completion.hpp"
#include "app/search.hpp"
#include "render/dialogs/completion.hpp"
#include "render/frame/draw.hpp"
#include "render/new_lines.hpp"

namespace orvane::app {

namespace {

render::View view_of(const LoopState& state) {
  render::View view{state.composer,       state.form_editor, state.answer,
                    state.panel_filter,   state.selection,   state.transcript_offset,
                    state.panel_scroll,   state.follow,      state.panel_text_focus,
                    state.sidebar_offset, state.logs_offset, state.details_offset};
  // The focused target is set only in target mode; otherwise it keeps the view's default.
  if (state.target_mode) view.focused_target = state.target_index;
  view.blocks_as_drawn = state.blocks_as_drawn;
  // Points at the state's stop point, which is replaced only after the draw has returned.
  view.stop = &state.stop_point;
  view.blocks_changed_to = state.blocks_changed_to;
  if (const std::optional<render::SearchShown> shown = search_shown(state)) view.search.emplace(*shown);
  return view;
}

}  // namespace

void draw_frame(tui::Frame& frame, LoopState& state) {
  state.cache.voice_anchor = state.voice_anchor;
  state.cache.session_filter = state.sidebar_filter;
  state.cache.filter_focused = state.sidebar_filter_mode;
  if (state.search) recount_search(state);
  state.regions = render::frame::draw(frame, state.snapshot, view_of(state), state.cache);
  if (popup_active(state)) {
    render::dialogs::completion(frame, state.overlay, state.regions.transcript,
                                state.popup_selection);
  }
  // From here every block counts as drawn and none as changed; intake lowers `blocks_as_drawn` and
  // raises `blocks_changed_to` for the next frame.
  state.blocks_as_drawn = state.snapshot.blocks.size();
  state.blocks_changed_to = 0;
  // The transcript may have shrunk since the offset was set, so it is clamped to the new
  // `max_top`.
  state.transcript_offset = std::min(state.transcript_offset, state.cache.max_top);
  // However the view got back to the end (a key, the wheel, the scrollbar), lines count as
  // new only from there on.
  const bool at_end = state.follow || state.transcript_offset == state.cache.max_top;
  state.stop_point = at_end ? render::stop_point(state.cache)
                            : render::restarted(state.cache, std::move(state.stop_point));
  if (state.cache.max_panel_scroll) {
    state.panel_scroll = std::min(state.panel_scroll, *state.cache.max_panel_scroll);
  }
}

}  // namespace orvane::app
