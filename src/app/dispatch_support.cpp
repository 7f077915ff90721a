/*
 * Holds the helpers that the key stages share: key tests on modifiers, clamped scrolling of the
 * transcript and panels, filter text editing, and the actions several keys share. Those actions
 * write a message to the outbox, and `sent` turns the write result into a stage result that ends
 * the run on error. Scrolling reads the limits the last frame left in `state.cache` (`max_top`,
 * `max_panel_scroll`), so it moves only within what was drawn. The sidebar toggles also set the
 * snapshot's `last_opened`, which intake carries over into each new snapshot.
 */
#include <algorithm>
#include <string>

#include "app/dispatch_stages.hpp"
#include "input/edit.hpp"
#include "input/message_send.hpp"
#include "input/messages.hpp"
#include "unicode/utf8.hpp"

namespace orvane::app {

namespace {

// Below this width both sidebars fit only as overlays, so the key opens the sessions list
// as a panel instead.
constexpr std::uint16_t kSessionsSidebarWidth = 110;

}  // namespace

// Every outgoing write from a key ends here: a failed write becomes a consumed key that carries
// the error, and a good one becomes a plain consumed key.
Handled sent(std::error_code error) {
  if (error) return KeyDispatch{false, error_from(error, "cannot write to the bridge")};
  return consumed();
}

bool is(const term::KeyEvent& key, term::Key code) {
  return key.code.key == code;
}

// Only Ctrl is ruled out, so Shift or Alt held with the character still counts as that character.
bool is_char(const term::KeyEvent& key, char32_t c) {
  return key.code.key == term::Key::Char && key.code.value == c && !has_ctrl(key);
}

bool is_ctrl(const term::KeyEvent& key, char32_t letter) {
  return key.code.key == term::Key::Char && key.code.value == letter && has_ctrl(key);
}

bool has_ctrl(const term::KeyEvent& key) {
  return term::has(key.modifiers, term::Modifiers::Ctrl);
}
bool has_shift(const term::KeyEvent& key) {
  return term::has(key.modifiers, term::Modifiers::Shift);
}
bool has_alt(const term::KeyEvent& key) {
  return term::has(key.modifiers, term::Modifiers::Alt);
}

// While following, the stored offset may be stale, so `max_top` stands in for it: with `max_top`
// 40 and a stored 5, the result is 40.
std::size_t effective_offset(const LoopState& state) {
  return state.follow ? state.cache.max_top : state.transcript_offset;
}

// Starts from the offset as shown. For example, when following with `max_top` 40, a PageUp of 10
// gives 30 and following stops; from 4 it gives 0.
void scroll_up(LoopState& state, std::size_t lines) {
  const std::size_t offset = effective_offset(state);
  state.transcript_offset = minus(offset, lines);
  state.follow = false;
}

// Reaching `max_top` does not turn following back on; `follow` stays false even at the end. For
// example, 35 plus 10 with `max_top` 40 gives 40.
void scroll_down(LoopState& state, std::size_t lines) {
  state.transcript_offset = std::min(effective_offset(state) + lines, state.cache.max_top);
  state.follow = false;
}

void scroll_panel(LoopState& state, bool down, std::size_t rows) {
  if (!down) {
    state.panel_scroll = minus(state.panel_scroll, rows);
    return;
  }
  // When the last frame drew no panel, `max_panel_scroll` is empty and this grows unchecked;
  // `draw_frame` clamps it after the next frame.
  state.panel_scroll += rows;
  if (state.cache.max_panel_scroll) {
    state.panel_scroll = std::min(state.panel_scroll, *state.cache.max_panel_scroll);
  }
}

bool details_over_transcript(const render::Regions& regions) {
  // A details region of zero width counts as not drawn. Otherwise it overlaps when its left edge
  // lies left of the transcript's right edge.
  return regions.details.width > 0 && regions.details.left() < regions.transcript.right();
}

void clear_selection(LoopState& state) {
  state.transcript_selection.reset();
  state.cache.selection.reset();
}

void append_character(std::string& text, char32_t c) {
  // Characters that `insertable` refuses are dropped; the rest are appended as UTF-8.
  if (input::insertable(c)) unicode::append_utf8(text, c);
}

void pop_character(std::string& text) {
  // Erases from the start of the last code point, so a multi-byte character goes as a whole.
  if (!text.empty()) text.erase(unicode::code_point_start(text, text.size()));
}

Handled sessions_sidebar(LoopState& state, const KeyContext& context) {
  const term::Result<term::Size> size = context.terminal_size();
  if (size.error)
    return KeyDispatch{false, error_from(size.error, "cannot read the terminal size")};
  // A size with no value falls back to a default-constructed `Size`, whose width then decides.
  return sessions_sidebar(state, context, size.value.value_or(term::Size{}).width);
}

Handled sessions_sidebar(LoopState& state, const KeyContext& context, std::uint16_t width) {
  // For example, width 100 sends the /sessions command, while 120 toggles the sidebar.
  if (width < kSessionsSidebarWidth) {
    return sent(input::action(context.outbox, "command", "/sessions"));
  }
  state.snapshot.last_opened = "sessions";
  return sent(input::send(context.outbox, input::toggle_message(input::Sidebar::kSessions)));
}

Handled logs_toggle(LoopState& state, const KeyContext& context) {
  // Flips the view before the bridge answers; intake later sets `logs_view` from the snapshot's
  // tab and sidebar, so the next accepted snapshot decides.
  state.logs_view = !state.logs_view;
  state.details_focus = state.logs_view;
  state.snapshot.last_opened = "details";
  return sent(input::send(context.outbox, input::logs_message(state.logs_view)));
}

Handled details_toggle(LoopState& state, const KeyContext& context) {
  state.snapshot.last_opened = "details";
  // Focus is set to true whatever the toggle then does.
  state.details_focus = true;
  return sent(input::send(context.outbox, input::toggle_message(input::Sidebar::kDetails)));
}

}  // namespace orvane::app
