/*
 * Routes left and right mouse presses to the part of the screen under the pointer. left_press
 * tries a fixed list of rules in order, and the first one that returns a result wins. Each rule
 * reads the snapshot and state.regions, then either changes LoopState (selection, focus, follow,
 * filter mode) or queues a message or action on context.keys.outbox. A rule that returns an empty
 * Handled lets the next rule try. sidebar_lines, details_rows and details_last_top are shared with
 * the wheel handler, so rows are counted the same way for hits and for scrolling. right_press only
 * offers session actions on sidebar entries.
 */
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/completion.hpp"
#include "app/mouse_handlers.hpp"
#include "input/message_send.hpp"
#include "input/messages.hpp"
#include "render/chrome/cached_details_rows.hpp"
#include "render/chrome/details_rows.hpp"
#include "render/chrome/session_sidebar.hpp"
#include "render/chrome/tab_cells.hpp"
#include "render/chrome/update_notice.hpp"
#include "render/composer_hits.hpp"
#include "render/dialogs/completion.hpp"
#include "render/dialogs/panel_area.hpp"
#include "render/dialogs/panel_list.hpp"
#include "render/dialogs/prompt_area.hpp"
#include "render/new_lines_marker.hpp"
#include "render/palette.hpp"

namespace orvane::app {

namespace {

namespace chrome = render::chrome;
namespace dialogs = render::dialogs;
using term::MouseEvent;

// Builds the palette for the snapshot's theme; sidebar_lines and details_rows lay out their rows
// with it.
render::Palette palette_of(const LoopState& state) {
  return render::Palette::make(render::is_light(state.snapshot.theme));
}

// Passes unless the press lands on the update notice in the top region; there it sends the
// "update_help" action with an empty argument.
Handled update_notice_press(LoopState& state, const MouseContext& context,
                            const MouseEvent& event) {
  if (!chrome::update_notice_at(state.snapshot, state.regions.top, event.column, event.row)) {
    return std::nullopt;
  }
  return sent(input::action(context.keys.outbox, "update_help", ""));
}

Handled popup_press(LoopState& state, const MouseContext&, const MouseEvent& event) {
  // The popup's rectangle is recomputed from the transcript region and the number of candidates,
  // so the hit test follows the same size the list gets.
  if (!popup_active(state)) return std::nullopt;
  const std::vector<std::string>& candidates = state.overlay.completions;
  const tui::Rect popup = dialogs::completion_area(state.regions.transcript, candidates.size());
  if (!popup.contains(event.column, event.row)) return std::nullopt;
  // The hint row comes first, then the window of candidates as drawn.
  if (event.row > popup.top()) {
    // Example: popup top at row 10, first shown candidate 5, press on row 12 gives index 5 + (12 -
    // 10 - 1) = 6. A press on the hint row or below the last candidate is still consumed.
    const std::size_t index =
        dialogs::first_completion_shown(state.popup_selection) + (event.row - popup.top() - 1u);
    if (index < candidates.size()) accept_clicked(state, candidates[index]);
  }
  return consumed();
}

// An open panel takes every press: outside it closes it.
Handled panel_press(LoopState& state, const MouseContext& context, const MouseEvent& event) {
  const bridge::Snapshot& snapshot = state.snapshot;
  // An empty panel title means no panel is open, so the press passes to later rules.
  if (snapshot.panel_title.empty()) return std::nullopt;
  input::Outbox& outbox = context.keys.outbox;
  const tui::Rect panel = dialogs::panel_area(state.regions.transcript, snapshot);
  // The nav list is tested before the panel bounds, so a press on it is never taken as a press
  // outside. Example: a press two rows below nav.top() selects entry 2; heading rows and rows past
  // the last entry are consumed.
  if (snapshot.nav) {
    const tui::Rect nav = dialogs::nav_rect(panel);
    if (nav.contains(event.column, event.row)) {
      const std::size_t i = event.row - nav.top();
      const std::vector<bridge::NavEntry>& entries = snapshot.nav->items;
      if (i < entries.size() && !entries[i].heading) {
        return sent(input::send(outbox, input::nav_select_message(snapshot.generation, i)));
      }
      return consumed();
    }
  }
  if (!panel.contains(event.column, event.row)) return sent(input::action(outbox, "dismiss", ""));
  // Items are picked only when the panel has no form and its text field lacks focus. The selection
  // is set before the pick, so the highlighted row matches the item sent.
  if (!snapshot.form && !state.panel_text_focus) {
    const std::optional<std::size_t> item =
        dialogs::panel_item_at(snapshot, panel, state.panel_filter, state.selection, event.row);
    if (item) {
      state.selection = *item;
      return sent(input::pick(outbox, snapshot, *item, state.panel_filter));
    }
  }
  return consumed();
}

// A prompt takes every press; only its enabled choices answer.
Handled prompt_press(LoopState& state, const MouseContext& context, const MouseEvent& event) {
  const bridge::Snapshot& snapshot = state.snapshot;
  // No prompt means the press passes to later rules.
  if (!snapshot.prompt) return std::nullopt;
  const bridge::Prompt& prompt = *snapshot.prompt;
  const tui::Rect choices =
      dialogs::prompt_regions(dialogs::prompt_area(state.regions.transcript, prompt),
                              prompt.choices.size())
          .choices;
  // The choice index is the row offset inside the choices rectangle. Disabled choices, rows past
  // the last choice and presses elsewhere in the prompt fall through to being consumed.
  if (choices.contains(event.column, event.row)) {
    const std::size_t i = event.row - choices.top();
    if (i < prompt.choices.size() && !prompt.choices[i].disabled) {
      return sent(input::send(
          context.keys.outbox,
          input::answer_message(snapshot.generation, prompt.id, prompt.choices[i].value)));
    }
  }
  return consumed();
}

// The control row of the composer, unless the details sidebar lies over it: the controls,
// then the context status at the right end, where such an overlay sits.
Handled composer_press(LoopState& state, const MouseContext& context, const MouseEvent& event) {
  // A press under the details sidebar passes here, so details_press, later in the rules, gets it.
  if (state.regions.details.contains(event.column, event.row)) return std::nullopt;
  const tui::Rect composer = state.regions.composer;
  if (const auto command =
          render::composer_control_at(composer, state.snapshot, event.column, event.row)) {
    return sent(input::action(context.keys.outbox, "command", *command));
  }
  if (render::composer_context_at(composer, state.snapshot, event.column, event.row)) {
    return sent(input::action(context.keys.outbox, "context_popover", ""));
  }
  // Other presses in the composer go on to the later rules.
  return std::nullopt;
}

// What the sessions sidebar shows on `row`, below its title row. The row right under the
// title is blank: the line the count would map there is not drawn, so it must not be hit.
std::optional<render::SidebarHit> sidebar_hit(const LoopState& state, std::uint16_t row) {
  const std::size_t top = state.regions.sessions.top();
  if (row < top + 2) return std::nullopt;
  const std::size_t line = state.sidebar_offset + (row - top - 1u);
  // The lines are rebuilt on each call, with the current filter and width, rather than taken from
  // the last frame.
  const std::vector<render::SidebarLine> lines = sidebar_lines(state);
  return line < lines.size() ? lines[line].hit : std::nullopt;
}

// The session an entry line stands for, when it still exists.
const bridge::Session* sidebar_session(const LoopState& state,
                                       const std::optional<render::SidebarHit>& hit) {
  // Only SidebarEntry hits name a session. The index is checked against the current sessions, so
  // an entry whose session is gone gives nullptr.
  const auto* entry = hit ? std::get_if<render::SidebarEntry>(&*hit) : nullptr;
  const std::vector<bridge::Session>& sessions = state.snapshot.sessions;
  return entry && entry->index < sessions.size() ? &sessions[entry->index] : nullptr;
}

Handled sessions_press(LoopState& state, const MouseContext& context, const MouseEvent& event) {
  const tui::Rect sessions = state.regions.sessions;
  if (!sessions.contains(event.column, event.row)) return std::nullopt;
  input::Outbox& outbox = context.keys.outbox;
  // Any press in the sessions sidebar takes focus from the details sidebar; details_press sets it
  // back.
  state.details_focus = false;
  // The bottom row of the sidebar is its filter line; a press there only turns on filter mode.
  if (event.row == sessions.bottom() - 1) {
    state.sidebar_filter_mode = true;
    return consumed();
  }
  if (event.row == sessions.top()) {
    // The "☰" on the left closes the sidebar, the "+" on the right starts a session.
    if (event.column - sessions.left() < 4) {
      return sent(input::send(outbox, input::toggle_message(input::Sidebar::kSessions)));
    }
    if (event.column + 4 >= sessions.right()) return sent(input::action(outbox, "command", "/new"));
    return consumed();
  }
  const std::optional<render::SidebarHit> hit = sidebar_hit(state, event.row);
  // Blank rows and rows past the last line have no hit and are consumed.
  if (!hit) return consumed();
  if (std::holds_alternative<render::SidebarHeader>(*hit)) {
    return sent(input::action(outbox, "command", "/new"));
  }
  if (std::holds_alternative<render::SidebarArchived>(*hit)) {
    return sent(input::action(outbox, "command", "/archived"));
  }
  if (const bridge::Session* session = sidebar_session(state, hit)) {
    return sent(input::send(outbox, input::session_open_message(state.snapshot.generation,
                                                                session->id, session->workspace)));
  }
  return consumed();
}

// The new-lines marker, while the last frame drew it, follows the end again.
Handled marker_press(LoopState& state, const MouseContext&, const MouseEvent& event) {
  // A zero marker_lines means the last frame drew no marker, so the press passes.
  if (state.cache.marker_lines == 0) return std::nullopt;
  const tui::Rect marker = render::new_lines_marker_area(state.cache, state.regions.transcript);
  if (!marker.contains(event.column, event.row)) return std::nullopt;
  // Only the follow flag is set here; a press on the marker never starts a selection.
  state.follow = true;
  return consumed();
}

// Panels and prompts took every press before this, so a press here starts a selection.
Handled transcript_press(LoopState& state, const MouseContext&, const MouseEvent& event) {
  if (!state.regions.transcript.contains(event.column, event.row)) return std::nullopt;
  // start_selection records the pressed text point and clears any earlier selection.
  start_selection(state, event);
  return consumed();
}

Handled top_press(LoopState& state, const MouseContext& context, const MouseEvent& event) {
  const tui::Rect top = state.regions.top;
  // Only the first two rows of the top region take presses; a press lower down passes.
  if (!top.contains(event.column, event.row) || event.row >= top.top() + 2) return std::nullopt;
  const bridge::Snapshot& snapshot = state.snapshot;
  const bool first_row = event.row == top.top();
  const std::uint16_t column = event.column - top.left();
  for (const chrome::TopCell& cell : chrome::top_cells(snapshot, top)) {
    if (column < cell.start ||
        column >= std::max(cell.end, static_cast<std::uint16_t>(cell.start + 1))) {
      continue;
    }
    switch (cell.kind) {
      case chrome::TopCell::Kind::Sessions:
        // The sessions cell answers on either row and passes the top region's width.
        return sessions_sidebar(state, context.keys, top.width);
      case chrome::TopCell::Kind::Tab: {
        // Tabs and the new-session cell answer only on the first row; their second row is
        // consumed.
        if (!first_row) return consumed();
        // cell.tab indexes snapshot.tabs, since top_cells was built from this same snapshot.
        const bridge::Session& tab = snapshot.tabs[cell.tab];
        // The last three columns hold the close mark.
        const bool close = column + 3 >= cell.end;
        return sent(input::send(
            context.keys.outbox,
            close ? input::tab_close_message(snapshot.generation, tab.id, tab.workspace)
                  : input::session_open_message(snapshot.generation, tab.id, tab.workspace)));
      }
      case chrome::TopCell::Kind::New:
        if (!first_row) return consumed();
        return sent(input::action(context.keys.outbox, "command", "/new"));
      case chrome::TopCell::Kind::Details:
        return details_toggle(state, context.keys);
    }
  }
  // A press on the top rows outside every cell passes on.
  return std::nullopt;
}

using PressRule = Handled (*)(LoopState&, const MouseContext&, const MouseEvent&);

// Floating pieces first, in the order they are drawn over each other, then the regions.
constexpr std::array<PressRule, 11> kPressRules = {
    update_notice_press, popup_press,      panel_press,    prompt_press,
    composer_press,      details_press,    sessions_press, marker_press,
    scrollbar_press,     transcript_press, top_press};

}  // namespace

// The width is the sidebar width less three, computed as a long so it cannot wrap before
// Rect::saturate. The lines start at offset 0; callers add sidebar_offset themselves.
std::vector<render::SidebarLine> sidebar_lines(const LoopState& state) {
  const std::uint16_t width = tui::Rect::saturate(long{state.regions.sessions.width} - 3);
  return chrome::session_sidebar(state.snapshot, palette_of(state), width, 0, state.sidebar_filter);
}

const render::DetailsRows& details_rows(LoopState& state) {
  const std::uint16_t width = tui::Rect::saturate(long{state.regions.details.width} - 5);
  return chrome::cached_details_rows(state.cache, state.snapshot, palette_of(state), width);
}

// The largest details offset that still fills the rows under the tab row. Example: 50 rows and
// height 11 give 50 - 10 = 40; fewer rows than the height give 0.
std::size_t details_last_top(LoopState& state) {
  return minus(details_rows(state).rows.size(), minus(state.regions.details.height, 1));
}

Handled details_press(LoopState& state, const MouseContext& context, const MouseEvent& event) {
  const tui::Rect details = state.regions.details;
  if (!details.contains(event.column, event.row)) return std::nullopt;
  // Any press in the details sidebar gives it focus, even one that hits nothing.
  state.details_focus = true;
  input::Outbox& outbox = context.keys.outbox;
  const bridge::DetailsPanel& panel = state.snapshot.details_panel;
  // The top row is the tab strip; a press between tabs is consumed.
  if (event.row == details.top()) {
    if (const auto tab = chrome::details_tab_at(details.left(), event.column)) {
      return sent(input::action(outbox, "details_tab", *tab));
    }
    return consumed();
  }
  // On the Logs tab the second row copies the first logs header entry, if there is one.
  if (panel.tab == "Logs" && event.row == details.top() + 1) {
    if (panel.logs_header.empty()) return consumed();
    return sent(input::action(outbox, "copy_text", panel.logs_header.front().value));
  }
  // Keys move the offset past the last page; the frame then shows the last page, so count
  // rows from there.
  const std::size_t first = std::min(state.details_offset, details_last_top(state));
  const std::size_t line = first + (event.row - details.top() - 1u);
  const std::vector<std::optional<std::size_t>>& targets = details_rows(state).targets;
  // targets maps a row to a file index. Rows without a target, and indices past the current files,
  // are consumed.
  if (line >= targets.size() || !targets[line] || *targets[line] >= panel.files.size())
    return consumed();
  return sent(input::send(outbox, input::file_toggle_message(state.snapshot.generation,
                                                             panel.files[*targets[line]].path)));
}

Handled left_press(LoopState& state, const MouseContext& context, const MouseEvent& event) {
  // The order of kPressRules decides who wins. For example, panels and prompts come before
  // transcript_press, so a press on a dialog never starts a selection.
  for (PressRule rule : kPressRules) {
    if (auto handled = rule(state, context, event)) return handled;
  }
  return std::nullopt;
}

Handled right_press(LoopState& state, const MouseContext& context, const MouseEvent& event) {
  const bridge::Snapshot& snapshot = state.snapshot;
  const tui::Rect sessions = state.regions.sessions;
  // Right presses answer only on sidebar entry rows while no panel or prompt is open. The title
  // row, the filter row and non-entry lines return empty rather than consumed.
  if (!snapshot.panel_title.empty() || snapshot.prompt ||
      !sessions.contains(event.column, event.row) || event.row == sessions.top() ||
      event.row == sessions.bottom() - 1) {
    return std::nullopt;
  }
  const bridge::Session* session = sidebar_session(state, sidebar_hit(state, event.row));
  if (!session) return std::nullopt;
  return sent(input::send(
      context.keys.outbox,
      input::session_actions_message(snapshot.generation, session->id, session->workspace)));
}

}  // namespace orvane::app
