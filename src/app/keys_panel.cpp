/*
 * Routes keys while a panel is open, which is whenever the snapshot carries a panel title.
 * `panel_keys` first handles the keys that act on the whole panel: the usage rerun, Tab and the
 * page keys that move the keyboard between text and list, Left and Right through the navigation
 * list, and Esc or Ctrl+C to dismiss. What is left goes to `text_keys` when there is no list or
 * the text has the keyboard, and to `list_keys` otherwise. The `panel_text_focus`, `panel_filter`
 * and `selection` fields of the loop state carry this between keys.
 */
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/dispatch_stages.hpp"
#include "input/message_send.hpp"
#include "input/messages.hpp"
#include "render/dialogs/panel_list.hpp"

namespace orvane::app {

namespace {

using term::Key;

constexpr std::size_t kPanelPage = 10;

// The next entry of the navigation list in one direction that is not a heading.
std::optional<std::size_t> nav_step(const bridge::Nav& nav, bool right) {
  // Signed, so that the index can stand one before the first entry.
  const auto count = static_cast<std::int64_t>(nav.items.size());
  // Clamped first, so that a selection far outside the list cannot overflow.
  std::int64_t index = std::clamp<std::int64_t>(nav.selected, -1, count);
  // The walk starts one step past the clamped selection, skips headings and stops at either end.
  // With items 0 to 4, item 3 a heading and selection 2, a step right tests 3, skips it, and
  // returns 4.
  for (index += right ? 1 : -1; index >= 0 && index < count; index += right ? 1 : -1) {
    if (!nav.items[static_cast<std::size_t>(index)].heading) return static_cast<std::size_t>(index);
  }
  // Only headings lie that way, or the selection already sits at the end.
  return std::nullopt;
}

// Keys scroll the panel text: there is no list, or the text has the keyboard.
Handled text_keys(LoopState& state, const term::KeyEvent& key) {
  // Enter hands the keyboard back to the list; with no items this stage is used anyway.
  if (is(key, Key::Enter)) {
    state.panel_text_focus = false;
  } else if (is(key, Key::Up) || is(key, Key::Down)) {
    scroll_panel(state, is(key, Key::Down), 1);
  } else if (is(key, Key::PageUp) || is(key, Key::PageDown)) {
    scroll_panel(state, is(key, Key::PageDown), kPanelPage);
  }
  // Every key is consumed, handled or not, so nothing typed here reaches a later stage.
  return consumed();
}

// Keys filter and pick the panel's items.
Handled list_keys(LoopState& state, const KeyContext& context, const term::KeyEvent& key) {
  const bridge::Snapshot& snapshot = state.snapshot;
  // Any change to the filter changes which items match, so the selection goes back to the first of
  // them.
  if (is(key, Key::Backspace)) {
    pop_character(state.panel_filter);
    state.selection = 0;
  } else if (is(key, Key::Enter)) {
    return sent(input::pick(context.outbox, snapshot, state.selection, state.panel_filter));
  } else if (is(key, Key::Up)) {
    state.selection = minus(state.selection, 1);
  } else if (is(key, Key::Down)) {
    // Down is bounded by the items that match the filter, not by all items: with 3 matches the
    // selection stops at index 2.
    const std::size_t count = render::dialogs::matching_items(snapshot.items, state.panel_filter);
    state.selection = std::min(state.selection + 1, minus(count, 1));
  } else if (is_ctrl(key, U'f')) {
    return sent(
        input::send(context.outbox, input::favorite_message(state.selection, state.panel_filter)));
  } else if (is_ctrl(key, U'r')) {
    return sent(input::action(context.outbox, "refresh_models", ""));
  } else if (is_ctrl(key, U's')) {
    // Only a panel whose title starts with "Models" sorts; elsewhere Ctrl+S is consumed and does
    // nothing.
    if (snapshot.panel_title.starts_with("Models"))
      return sent(input::action(context.outbox, "model_sort", ""));
  } else if (is(key, Key::Char) && !has_ctrl(key)) {
    append_character(state.panel_filter, key.code.value);
    state.selection = 0;
  }
  return consumed();
}

}  // namespace

Handled panel_keys(LoopState& state, const KeyContext& context, const term::KeyEvent& key) {
  const bridge::Snapshot& snapshot = state.snapshot;
  // With no panel open this stage passes the key on.
  if (snapshot.panel_title.empty()) return std::nullopt;
  const bool has_items = !snapshot.items.empty();
  // Checked first, so that on this panel 'r' reruns the usage command instead of going into the
  // filter.
  if (snapshot.panel_title == "Provider usage" && (is_char(key, U'r') || is_ctrl(key, U'u'))) {
    return sent(input::action(context.outbox, "command", "/usage"));
  }
  // Without items the text always has the keyboard, so Tab has nothing to toggle and falls
  // through.
  if (is(key, Key::Tab) && has_items) {
    state.panel_text_focus = !state.panel_text_focus;
    return consumed();
  }
  if ((is(key, Key::PageDown) || is(key, Key::PageUp)) && has_items) {
    state.panel_text_focus = true;
    scroll_panel(state, is(key, Key::PageDown), kPanelPage);
    return consumed();
  }
  // Only while the filter is empty; with a filter typed, Left and Right fall through to the list
  // keys, which ignore them.
  if ((is(key, Key::Left) || is(key, Key::Right)) && state.panel_filter.empty() && snapshot.nav) {
    if (const auto entry = nav_step(*snapshot.nav, is(key, Key::Right))) {
      // The message carries the snapshot's generation along with the chosen entry.
      return sent(
          input::send(context.outbox, input::nav_select_message(snapshot.generation, *entry)));
    }
  }
  if (is(key, Key::Esc) || is_ctrl(key, U'c'))
    return sent(input::action(context.outbox, "dismiss", ""));
  // A key that is no step, for instance Left at the end of the navigation list, also ends up here.
  if (!has_items || state.panel_text_focus) return text_keys(state, key);
  return list_keys(state, context, key);
}

}  // namespace orvane::app
