/*
 * Checks the sessions sidebar and the details sidebar. Each check builds a bridge::Snapshot with a
 * helper, draws into a fresh tui::Buffer with a fresh Cache, and compares rows read back as
 * strings by test::buffer_rows. The sessions checks also show that the Cache keeps its built rows
 * until the snapshot's revision changes. A snapshot edited in place at the same revision therefore
 * still draws its old rows.
 */
#include "render/chrome/sidebars.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/buffer_rows.hpp"
#include "support/line_text.hpp"
#include "tui/buffer.hpp"

namespace orvane::render::chrome {
namespace {

using Rows = std::vector<std::string>;

// One palette, made with make(false), serves every draw; the tab strip check compares cell colours
// against its fields.
const Palette kPalette = Palette::make(false);

// Sessions get ids s0, s1, ... and titles "Session 0", "Session 1", ..., all idle. The revision
// starts at 1 so a later bump to 2 counts as new data.
bridge::Snapshot with_sessions(std::size_t count) {
  bridge::Snapshot snapshot;
  snapshot.revision = 1;
  for (std::size_t i = 0; i < count; ++i) {
    bridge::Session session;
    session.id = "s" + std::to_string(i);
    session.title = "Session " + std::to_string(i);
    session.state = "idle";
    snapshot.sessions.push_back(session);
  }
  return snapshot;
}

// Each case draws the list and its title into a 30 x 10 buffer: row 0 is the title, row 2 the
// first visible list row, row 9 the filter row. The heading shows the count, or "n of 5" once a
// filter is typed. An empty filter shows its placeholder when unfocused and only the cursor mark
// when focused. A three-line offset puts Session 1 where the heading was.
TEST(SessionsSidebar, TitleFilterAndScrolledRows) {
  const bridge::Snapshot snapshot = with_sessions(5);
  struct Case {
    const char* name;
    std::string filter;
    bool focused;
    std::size_t offset;
    std::string first_row;
    std::string filter_row;
  };
  const Case cases[] = {
      {"top, no filter", "", false, 0, "SESSIONS 5", "Filter sessions"},
      {"focused empty filter", "", true, 0, "SESSIONS 5", "\u258f"},
      {"typed filter", "ses", true, 0, "SESSIONS 5 of 5", "ses\u258f"},
      {"typed, unfocused", "1", false, 0, "SESSIONS 1 of 5", "1"},
      {"scrolled by three lines", "", false, 3, "Session 1", "Filter sessions"},
  };
  for (const Case& c : cases) {
    Cache cache;
    cache.session_filter = c.filter;
    cache.filter_focused = c.focused;
    tui::Buffer buffer(tui::Rect{0, 0, 30, 10});
    draw_sessions_sidebar(buffer, buffer.area(), snapshot, c.offset, cache, kPalette);
    draw_sessions_title(buffer, buffer.area(), cache, kPalette);
    const Rows rows = test::buffer_rows(buffer);
    // " ☰ Sessions" is 11 columns; with 17 blanks, the + and the border it fills the 30-column
    // width exactly.
    EXPECT_EQ(rows[0], " \u2630 Sessions" + std::string(17, ' ') + "+\u2502") << c.name;
    EXPECT_NE(rows[2].find(c.first_row), std::string::npos) << c.name << ": " << rows[2];
    // Row 9 is the last of ten rows, so the filter row sits at the sidebar's bottom, one blank in
    // from the left edge.
    EXPECT_TRUE(rows[9].starts_with(" " + c.filter_row)) << c.name << ": " << rows[9];
    EXPECT_TRUE(rows[9].ends_with("\u2502")) << c.name;
  }
}

// A second draw at the same revision reuses the cached rows object, so a title edited in place is
// not picked up until the revision moves.
TEST(SessionsSidebar, RowsAreKeptUntilTheirKeyChanges) {
  bridge::Snapshot snapshot = with_sessions(2);
  Cache cache;
  tui::Buffer buffer(tui::Rect{0, 0, 30, 10});
  draw_sessions_sidebar(buffer, buffer.area(), snapshot, 0, cache, kPalette);
  ASSERT_TRUE(cache.sidebar_rows);
  // The address is kept so the next draw can be shown to reuse this very vector rather than build
  // a new one.
  const auto* rows = &cache.sidebar_rows->rows;
  snapshot.sessions[0].title = "Renamed";
  draw_sessions_sidebar(buffer, buffer.area(), snapshot, 0, cache, kPalette);
  EXPECT_EQ(&cache.sidebar_rows->rows, rows);
  // Cached row 2 is session 0's row, which still shows its old title.
  EXPECT_EQ(test::plain_text(cache.sidebar_rows->rows[2].line).find("Renamed"), std::string::npos);
  // Every change of the bridge's data comes with a new revision.
  snapshot.revision = 2;
  draw_sessions_sidebar(buffer, buffer.area(), snapshot, 0, cache, kPalette);
  EXPECT_NE(test::plain_text(cache.sidebar_rows->rows[2].line).find("Renamed"), std::string::npos);
}

// The snapshot opens on the Logs tab with two header pairs and `count` lines "log 0", "log 1", ...
bridge::Snapshot with_logs(std::size_t count) {
  bridge::Snapshot snapshot;
  snapshot.revision = 1;
  snapshot.details_panel.tab = "Logs";
  snapshot.details_panel.logs_header = {{"Session", "abc"}, {"Log file", "/tmp/x.log"}};
  for (std::size_t i = 0; i < count; ++i) snapshot.logs.push_back("log " + std::to_string(i));
  return snapshot;
}

// A fresh Cache per call keeps one draw's rows from leaking into the next; logs_offset scrolls the
// log and details_offset the other tabs.
Rows details(const bridge::Snapshot& snapshot, std::size_t logs_offset, std::size_t details_offset,
             std::uint16_t height = 12) {
  Cache cache;
  tui::Buffer buffer(tui::Rect{0, 0, 30, height});
  draw_details(buffer, buffer.area(), snapshot, logs_offset, details_offset, cache, kPalette);
  return test::buffer_rows(buffer);
}

// The text of a details row without the border and the blanks around it.
std::string body(const std::string& row) {
  const std::string border = "\u2502";
  // Everything after the first border character.
  std::string text = row.substr(row.find(border) + border.size());
  // On an all-blank row find_first_not_of gives npos and erase clears the whole string.
  text.erase(0, text.find_first_not_of(' '));
  // On an empty string find_last_not_of gives npos, and npos + 1 wraps to 0, so a blank row comes
  // back as "".
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

// Column 18 is the P of MCP, the current tab, drawn underlined in the text colour. Column 2 is the
// S of Session, a tab not shown, drawn muted.
TEST(DetailsSidebar, TabStripMarksTheCurrentTab) {
  bridge::Snapshot snapshot = with_logs(1);
  snapshot.details_panel.tab = "MCP";
  Cache cache;
  tui::Buffer buffer(tui::Rect{0, 0, 30, 6});
  draw_details(buffer, buffer.area(), snapshot, 0, 0, cache, kPalette);
  EXPECT_EQ(test::buffer_rows(buffer)[0], "\u2502 Session Files MCP Logs      ");
  EXPECT_TRUE(tui::contains(buffer.at(18, 0).modifiers, tui::Modifier::Underlined));
  EXPECT_EQ(buffer.at(18, 0).fg, kPalette.text);
  EXPECT_EQ(buffer.at(2, 0).fg, kPalette.muted);
}

TEST(DetailsSidebar, LogSticksToItsEndUnderItsHeader) {
  const bridge::Snapshot snapshot = with_logs(20);
  // 12 rows: the strip, two header rows, then the log with room for 12 - 2 - 2 = 8 rows.
  const Rows newest = details(snapshot, 0, 0);
  // The labels share one value column: "Session" plus three blanks puts its value 10 columns into
  // the body.
  EXPECT_EQ(body(newest[1]).substr(0, 11), "Session   a");
  EXPECT_EQ(body(newest[2]).substr(0, 8), "Log file");
  // At offset 0 the last 8 of 20 lines show, log 12 to log 19.
  EXPECT_EQ(body(newest[3]), "log 12");
  EXPECT_EQ(body(newest[10]), "log 19");
  // An offset of 5 moves the window up five lines, so log 7 leads.
  const Rows older = details(snapshot, 5, 0);
  EXPECT_EQ(body(older[3]), "log 7");
  // 100 is more than the 12 lines above the window, and the top stops at log 0.
  const Rows oldest = details(snapshot, 100, 0);
  EXPECT_EQ(body(oldest[3]), "log 0");
}

TEST(DetailsSidebar, OtherTabsStopWithTheLastRowAtTheBottom) {
  bridge::Snapshot snapshot;
  snapshot.revision = 1;
  snapshot.details_panel.tab = "Files";
  for (int i = 0; i < 20; ++i) {
    bridge::FileChange file;
    file.path = "f" + std::to_string(i);
    file.added = 1;
    snapshot.details_panel.files.push_back(file);
  }
  // 22 rows (header, blank, 20 files, blank) in a 12-row panel: the top stops at row 12.
  EXPECT_TRUE(body(details(snapshot, 0, 3)[1]).ends_with("f1  +1 -0")) << details(snapshot, 0, 3)[1];
  // Offset 3 puts content row 3, f1, at the top, after the header, blank and f0. At offset 100 the
  // top is clamped to content row 12, f10, and the trailing blank lands on the panel's last row.
  // Each file row ends with its added and removed counts.
  EXPECT_TRUE(body(details(snapshot, 0, 100)[1]).ends_with("f10  +1 -0"));
  EXPECT_EQ(body(details(snapshot, 0, 100)[11]), "");
}

}  // namespace
}  // namespace orvane::render::chrome
