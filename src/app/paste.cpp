/*
 * Sends a cleaned paste to whichever field has the keyboard. Pastes over kPasteLimit are dropped,
 * and a redraw is requested only when text was inserted.
 */
#include "app/paste.hpp"

#include <string>

#include "app/search.hpp"
#include "input/paste_clean.hpp"

namespace orvane::app {

void route_paste(LoopState& state, std::string_view text, Clock::time_point now) {
  const bridge::Snapshot& snapshot = state.snapshot;
  const std::string cleaned = input::cleaned_paste(text);
  // The limit is checked after cleaning, so it applies to the text that would be inserted.
  if (cleaned.size() > kPasteLimit) return;
  if (state.search) {
    paste_into_search(state, cleaned);
  } else if (!snapshot.agent_page.empty() && snapshot.panel_title.empty()) {
    return;
  } else if (snapshot.form) {
    state.form_editor.insert(cleaned);
    state.form_last_edit = now;
    ++state.form_edits;
  } else if (!snapshot.prompt) {
    state.composer.insert(cleaned);
  } else if (snapshot.prompt->kind == "question") {
    state.answer.insert(cleaned);
  } else {
    return;
  }
  state.redraw = true;
}

}  // namespace orvane::app
