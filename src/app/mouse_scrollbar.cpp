#include <algorithm>
#include <optional>

#include "app/mouse_handlers.hpp"
#include "render/transcript_scrollbar.hpp"

namespace orvane::app {

namespace {

std::optional<tui::Scrollbar> shown_scrollbar(const LoopState& state) {
  return render::transcript_scrollbar(state.cache, state.regions.transcript, shown_top(state));
}

}  // namespace

Handled scrollbar_press(LoopState& state, const MouseContext&, const term::MouseEvent& event) {
  const tui::Rect area = state.regions.transcript;
  if (!area.contains(event.column, event.row) || event.column != area.right() - 1) {
    return std::nullopt;
  }
  const std::optional<tui::Scrollbar> scrollbar = shown_scrollbar(state);
  if (!scrollbar) return std::nullopt;
  const tui::Thumb bar = tui::thumb(*scrollbar, area.height);
  const std::uint16_t row = event.row - area.top();
  if (row < bar.start) {
    scroll_up(state, kTranscriptPage);
  } else if (row >= bar.end) {
    scroll_down(state, kTranscriptPage);
  } else {
    state.scrollbar_grab = static_cast<std::uint16_t>(row - bar.start);
  }
  return consumed();
}

void drag_scrollbar(LoopState& state, const term::MouseEvent& event) {
  const tui::Rect area = state.regions.transcript;
  const std::optional<tui::Scrollbar> scrollbar = shown_scrollbar(state);
  if (!scrollbar || !state.scrollbar_grab) return;
  // Above the transcript the row counts as its first; below it, as its last.
  const std::uint16_t last_row = area.height - 1;
  const std::uint16_t row =
      event.row < area.top() ? 0 : std::min<std::uint16_t>(event.row - area.top(), last_row);
  // The pointer on the last row reaches the end whatever part of the thumb it holds, so
  // dragging to the bottom always follows the output again.
  if (row == last_row) {
    state.transcript_offset = state.cache.max_top;
    state.follow = true;
    return;
  }
  const std::uint16_t start = row > *state.scrollbar_grab ? row - *state.scrollbar_grab : 0;
  state.transcript_offset = tui::position_at(*scrollbar, area.height, start);
  state.follow = state.transcript_offset >= state.cache.max_top;
}

}  // namespace orvane::app
