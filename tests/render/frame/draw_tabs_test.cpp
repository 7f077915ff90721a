// A tab in bridge text reaches the screen as the spaces up to the next tab stop, in
// every pane that lays text out, and never as a tab byte in a cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "render/frame/draw.hpp"
#include "render/selection.hpp"
#include "support/buffer_rows.hpp"

namespace orvane::render {
namespace {

using Rows = std::vector<std::string>;

// Builds a transcript block that has only an id, a kind and text, so any tab on screen comes from
// the block text.
bridge::Content note(std::string text) {
  bridge::Content block;
  block.id = "n";
  block.kind = "note";
  block.text = std::move(text);
  return block;
}

// Keeps the cache the draw filled next to the rows, so SelectionCopiesTheSpacesItSees can select
// over the lines laid out for that frame.
struct Drawn {
  Rows rows;
  Cache cache;
};

// Draws into a 120x30 buffer with empty editors and an empty panel filter; the cache starts empty
// on each call.
Drawn drawn(const bridge::Snapshot& snapshot) {
  Drawn out;
  editor::Editor composer, form, answer;
  tui::Buffer buffer({0, 0, 120, 30});
  tui::Frame frame{buffer, buffer.area(), {}};
  render::frame::draw(frame, snapshot, View{composer, form, answer, ""}, out.cache);
  for (const tui::Cell& cell : buffer.content()) {
    // Every cell of the buffer is checked, including cells outside any pane, and a failure is
    // reported without stopping the draw.
    EXPECT_EQ(cell.symbol.find('\t'), std::string::npos) << "a tab reached a cell";
  }
  out.rows = test::buffer_rows(buffer);
  return out;
}

// Only looks for the text as a substring of some row; it does not check which pane the row belongs
// to.
bool shows(const Rows& rows, const std::string& text) {
  return std::any_of(rows.begin(), rows.end(),
                     [&](const std::string& row) { return row.find(text) != std::string::npos; });
}

// A snapshot set up by `set`, and the pane that should show the text.
struct Case {
  const char* name;
  std::function<void(bridge::Snapshot&)> set;
};

template <std::size_t N>
void expect_each_shows(const Case (&cases)[N], const std::string& shown) {
  // Each case starts from a new snapshot with revision 1, so no setting from an earlier case
  // carries over.
  for (const Case& c : cases) {
    bridge::Snapshot snapshot;
    snapshot.revision = 1;
    c.set(snapshot);
    const Rows rows = drawn(snapshot).rows;
    EXPECT_TRUE(shows(rows, shown)) << c.name << "\n" << ::testing::PrintToString(rows);
  }
}

TEST(DrawTabs, EveryPaneShowsTheSpacesToTheNextStop) {
  const std::string kText = "name\tvalue";
  // "name" is four columns wide, so the tab fills columns 4 to 7 and "value" starts at the stop at
  // column 8.
  const std::string kShown = "name    value";
  const Case cases[] = {
      {"transcript block", [&](bridge::Snapshot& s) { s.blocks = {note(kText)}; }},
      {"plain transcript", [&](bridge::Snapshot& s) { s.lines = {kText}; }},
      {"details value",
       [&](bridge::Snapshot& s) {
         s.details_sidebar = true;
         s.details_panel.tab = "Session";
         s.details_panel.session = {{"Model", kText}};
       }},
      {"details log",
       [&](bridge::Snapshot& s) {
         s.details_sidebar = true;
         s.details_panel.tab = "Logs";
         s.logs = {kText};
       }},
      {"text panel",
       [&](bridge::Snapshot& s) {
         s.panel_title = "Panel";
         s.panel_lines = {kText};
       }},
      {"toned text panel",
       [&](bridge::Snapshot& s) {
         s.panel_title = "Panel";
         s.panel_lines = {kText};
         // The same panel text with a tone for its one line; the expected spaces are the same as
         // for the untoned panel.
         s.panel_tones = {"ok"};
       }},
      {"prompt body",
       [&](bridge::Snapshot& s) {
         s.prompt = bridge::Prompt{"permission", "p", {kText}, {{"Allow", "v", "1", false}}};
       }},
  };
  expect_each_shows(cases, kShown);
}

TEST(DrawTabs, OneLineLabelsShowLineBreaksAndTabsAsSpaces) {
  const std::string kText = "alpha\nbeta\tgamma";
  // The line break becomes one space, so "beta" ends at column 10 and the tab runs to column 16:
  // six spaces.
  const std::string kShown = "alpha beta      gamma";
  const Case cases[] = {
      {"panel title", [&](bridge::Snapshot& s) { s.panel_title = kText; }},
      {"list item",
       [&](bridge::Snapshot& s) {
         s.panel_title = "Panel";
         s.items = {bridge::Item{kText, "", std::nullopt, ""}};
       }},
      {"list group",
       [&](bridge::Snapshot& s) {
         s.panel_title = "Panel";
         s.items = {bridge::Item{"item", "", std::nullopt, kText}};
       }},
      {"navigation entry",
       [&](bridge::Snapshot& s) {
         s.panel_title = "Panel";
         s.panel_lines = {"text"};
         s.nav = bridge::Nav{{{"first", "1", false}, {kText, "2", false}}, 0};
       }},
      {"prompt choice",
       [&](bridge::Snapshot& s) {
         s.prompt = bridge::Prompt{"permission", "p", {"body"}, {{kText, "v", "1", false}}};
       }},
      {"session tab",
       [&](bridge::Snapshot& s) {
         bridge::Session tab;
         tab.id = "s";
         tab.title = kText;
         s.tabs = {tab};
       }},
      {"session in the sidebar",
       [&](bridge::Snapshot& s) {
         bridge::Session session;
         session.id = "s";
         session.title = kText;
         s.sessions = {session};
         s.sessions_sidebar = true;
       }},
  };
  expect_each_shows(cases, kShown);
}

TEST(DrawTabs, SelectionCopiesTheSpacesItSees) {
  bridge::Snapshot snapshot;
  snapshot.revision = 1;
  snapshot.blocks = {note("ab\tcd")};
  Drawn frame = drawn(snapshot);
  // The block is indented by two columns: "  ab      cd".
  frame.cache.selection = Selection{{0, 2}, {0, 12}};
  // Six spaces show that the tab stop is counted from the start of the block's text: "ab" ends at
  // text column 2 and the tab runs to 8. Counted from screen column 4, the same tab would have
  // given four spaces.
  EXPECT_EQ(selected_text(frame.cache), "ab      cd");
  // Column 10 is where "cd" begins on screen, after the two-column indent, "ab" and six spaces.
  frame.cache.selection = Selection{{0, 10}, {0, 12}};
  EXPECT_EQ(selected_text(frame.cache), "cd");
}

}  // namespace
}  // namespace orvane::render
