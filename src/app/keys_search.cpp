/*
 * While a search is open, keys step through its matches, close it with or without keeping the
 * view, scroll the transcript, or edit the query. A new search runs only when an edit actually
 * changed the query text.
 */
#include <string>

#include "app/dispatch_stages.hpp"
#include "app/search.hpp"
#include "input/edit.hpp"

namespace orvane::app {

using term::Key;

Handled search_keys(LoopState& state, const KeyContext&, const term::KeyEvent& key) {
  // The quit key still quits.
  if (!state.search || is_ctrl(key, U'q')) return std::nullopt;
  if (is(key, Key::Enter) || is(key, Key::Up)) {
    step_search(state, /*older=*/true);
  } else if (is(key, Key::Down)) {
    step_search(state, /*older=*/false);
  } else if (is(key, Key::Esc) || is_ctrl(key, U'c')) {
    close_search(state, /*keep_view=*/false);
  } else if (is(key, Key::Tab)) {
    close_search(state, /*keep_view=*/true);
  } else if (is(key, Key::PageUp)) {
    scroll_up(state, kTranscriptPage);
  } else if (is(key, Key::PageDown)) {
    scroll_down(state, kTranscriptPage);
  } else {
    // The text is compared before and after, so keys that move the cursor or do nothing start no
    // new search.
    const std::string before = state.search->field.text;
    input::edit(state.search->field, key, /*multi_line=*/false);
    if (state.search->field.text != before) search_edited(state);
  }
  return consumed();
}

}  // namespace orvane::app
