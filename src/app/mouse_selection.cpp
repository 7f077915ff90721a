#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "app/mouse_handlers.hpp"
#include "input/base64.hpp"
#include "input/message_send.hpp"
#include "input/messages.hpp"
#include "render/palette.hpp"
#include "render/selection.hpp"
#include "render/targets.hpp"
#include "render/transcript_update.hpp"

namespace orvane::app {

namespace {

// The cells from press to pointer, both included, whichever way the drag went: the
// earlier point starts the highlight and the later one ends it.
render::Selection covered(const TranscriptSelection& selection) {
  const render::TextPoint anchor{selection.anchor_line, selection.anchor_column};
  const render::TextPoint head{selection.head_line, selection.head_column};
  if (std::tie(head.line, head.column) < std::tie(anchor.line, anchor.column)) {
    return {{anchor.line, anchor.column + 1}, head};
  }
  return {anchor, {head.line, head.column + 1}};
}

void set_selection(LoopState& state, const TranscriptSelection& selection) {
  state.transcript_selection = selection;
  state.cache.selection = covered(selection);
}

// A release on the cell of the press is a click, however the pointer wandered between.
bool is_click(const std::optional<TranscriptSelection>& selection) {
  return !selection || !selection->dragging ||
         (selection->head_line == selection->anchor_line &&
          selection->head_column == selection->anchor_column);
}

// OSC 52: the terminal puts the text on the system clipboard, even over ssh.
std::string clipboard_sequence(std::string_view text) {
  return "\x1b]52;c;" + input::base64(text) + "\x07";
}

}  // namespace

std::size_t shown_top(const LoopState& state) {
  // A transcript that shrank while scrolled up is drawn from its last page.
  return std::min(effective_offset(state), state.cache.max_top);
}

void start_selection(LoopState& state, const term::MouseEvent& event) {
  const tui::Rect area = state.regions.transcript;
  state.press = render::TextPoint{shown_top(state) + (event.row - area.top()),
                                  minus(event.column, area.left())};
  clear_selection(state);
}

void drag_selection(LoopState& state, const term::MouseEvent& event) {
  if (!state.press) return;
  const tui::Rect area = state.regions.transcript;
  // Past the top or bottom edge the head stays on the edge's line.
  const std::uint16_t last_row = std::max<std::uint16_t>(area.top(), area.bottom() - 1);
  const std::uint16_t row = std::clamp(event.row, area.top(), last_row);
  set_selection(state, TranscriptSelection{true, state.press->line, state.press->column,
                                           shown_top(state) + (row - area.top()),
                                           minus(event.column, area.left())});
}

Handled release_selection(LoopState& state, const MouseContext& context) {
  if (!state.press) return std::nullopt;
  const render::TextPoint press = *state.press;
  state.press.reset();
  input::Outbox& outbox = context.keys.outbox;
  const std::uint64_t generation = state.snapshot.generation;
  if (!is_click(state.transcript_selection)) {
    // The copied text stays highlighted until the next key or press.
    if (state.cache.selection) {
      const auto [first, last] = render::ordered(*state.cache.selection);
      render::hold_lines(state.cache, state.snapshot.blocks, first.line, last.line,
                         render::Palette::make(render::is_light(state.snapshot.theme)));
    }
    const std::string text = render::selected_text(state.cache);
    if (text.empty()) return consumed();
    if (const std::error_code error = context.write_terminal(clipboard_sequence(text))) {
      return KeyDispatch{false, error_from(error, "cannot write to the terminal")};
    }
    return sent(input::send(outbox, input::copy_selection_message(generation, text)));
  }
  clear_selection(state);
  const bridge::JsonValue* value = render::action_at(state.cache, press.line);
  if (!value) return consumed();
  return sent(input::send(outbox, input::operation_message(generation, *value)));
}

}  // namespace orvane::app
