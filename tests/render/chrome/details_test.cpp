/*
 * Tests the details panel rows from details_rows for the Session, Files, MCP and Logs tabs, plus
 * log_header_rows and details_tab_at. The DetailsRows fixture keeps one snapshot, and tab() sets
 * its tab name and builds the rows at a width. tab() also checks that lines and targets have equal
 * length, since each target is a row's file index or none. styled prints rows with colour names
 * and plain prints only their text.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "render/chrome/details_rows.hpp"
#include "support/line_text.hpp"

namespace orvane::render::chrome {
namespace {

using Targets = std::vector<std::optional<std::size_t>>;
using Rows = std::vector<std::string>;

// The target of every row that is not a file's own row; diff lines, headings and notes all carry
// it.
constexpr std::optional<std::size_t> kNone;

class DetailsRows : public ::testing::Test {
 protected:
  Palette palette = Palette::make(false);
  test::ColorNames names = test::color_names(palette);
  bridge::Snapshot snapshot;

  Rows styled(const std::vector<tui::Line>& lines) const {
    Rows out;
    for (const tui::Line& line : lines) out.push_back(test::line_text(line, names));
    return out;
  }

  static Rows plain(const std::vector<tui::Line>& lines) {
    Rows out;
    for (const tui::Line& line : lines) out.push_back(test::plain_text(line));
    return out;
  }

  // Overwrites snapshot.details_panel.tab on each call, so one test can render several tabs from
  // the same data.
  DetailsContent tab(const std::string& name, std::uint16_t width = 30) {
    snapshot.details_panel.tab = name;
    DetailsContent content = details_rows(snapshot, palette, width);
    EXPECT_EQ(content.lines.size(), content.targets.size()) << name;
    return content;
  }
};

bridge::FileChange file(std::string path, std::uint64_t added, std::uint64_t removed,
                        bool created = false) {
  bridge::FileChange f;
  f.path = std::move(path);
  f.added = added;
  f.removed = removed;
  f.created = created;
  return f;
}

TEST_F(DetailsRows, EmptySessionTab) {
  const DetailsContent content = tab("Session");
  EXPECT_EQ(styled(content.lines), (Rows{"[bold fg=faint]SESSION[]", ""}));
  EXPECT_EQ(content.targets, (Targets{kNone, kNone}));
}

// Labels are padded to eleven columns ("Model" plus six spaces), and at width 20 the value wraps
// by word. Continuation rows repeat an eleven-space muted label.
TEST_F(DetailsRows, SessionValuesHangElevenColumnsIn) {
  snapshot.details_panel.session = {
      {"Model", "sonnet"}, {"Folder", "alpha beta gamma"}, {"Working folder", "src"}};
  const DetailsContent content = tab("Session", 20);
  EXPECT_EQ(styled(content.lines), (Rows{
                                       "[bold fg=faint]SESSION[]",
                                       "[fg=muted]Model      [][fg=text]sonnet[]",
                                       "[fg=muted]Folder     [][fg=text]alpha[]",
                                       "[fg=muted]           [][fg=text]beta[]",
                                       "[fg=muted]           [][fg=text]gamma[]",
                                       // A long label is kept whole and pushes its value out.
                                       "[fg=muted]Working folder[][fg=text]src[]",
                                       "",
                                   }));
}

// Even with no files the tab has four rows (heading, blank, note, blank), and none of them is a
// target.
TEST_F(DetailsRows, FilesTabWithoutFiles) {
  const DetailsContent content = tab("Files");
  EXPECT_EQ(styled(content.lines),
            (Rows{"[bold fg=faint]MODIFIED FILES[]", "", "[fg=faint]No files changed yet.[]", ""}));
  EXPECT_EQ(content.targets, Targets(4, kNone));
}

// Targets count files, not rows: three diff rows of the open file come first, so the second file's
// row sits at index 6 and carries 1.
TEST_F(DetailsRows, OnlyFileRowsCarryTheirFileIndex) {
  bridge::FileChange open = file("src/a.cpp", 2, 1);
  open.open = true;
  open.diff = {"@@ -1,2 +1,3 @@", "+added", "-removed"};
  snapshot.details_panel.files = {open, file("b.txt", 1, 0)};
  const DetailsContent content = tab("Files");
  EXPECT_EQ(plain(content.lines),
            (Rows{"MODIFIED FILES  2", "", "▾ M src/a.cpp  +2 -1", "  @@ -1,2 +1,3 @@", "  +added",
                  "  -removed", "▸ M b.txt  +1 -0", ""}));
  EXPECT_EQ(content.targets, (Targets{kNone, kNone, 0, kNone, kNone, kNone, 1, kNone}));
}

// The file row is always index 2 of the four-row tab. A directory prints faint before the name,
// and a created file shows "A" and "new" instead of counts. Zero on both counts leaves only two
// trailing spaces, and "/x" prints as "x" with no directory.
TEST_F(DetailsRows, FileRowSpans) {
  struct Case {
    bridge::FileChange file;
    std::string want;
  };
  const std::vector<Case> cases = {
      {file("src/lib/x.rs", 3, 0),
       "[fg=faint]▸ [][fg=warning]M [][fg=faint]src/lib/[]x.rs  [fg=success]+3[][fg=error] -0[]"},
      {file("src/new.rs", 0, 0, true),
       "[fg=faint]▸ [][fg=success]A [][fg=faint]src/[]new.rs  [fg=success]new[]"},
      {file("src/same.rs", 0, 0), "[fg=faint]▸ [][fg=warning]M [][fg=faint]src/[]same.rs  "},
      {file("README", 0, 4),
       "[fg=faint]▸ [][fg=warning]M []README  [fg=success]+0[][fg=error] -4[]"},
      {file("/x", 1, 1), "[fg=faint]▸ [][fg=warning]M []x  [fg=success]+1[][fg=error] -1[]"},
  };
  for (const Case& c : cases) {
    snapshot.details_panel.files = {c.file};
    const DetailsContent content = tab("Files");
    // ASSERT stops the case before lines[2] is read when there are too few rows.
    ASSERT_EQ(content.lines.size(), 4u) << c.file.path;
    EXPECT_EQ(test::line_text(content.lines[2], names), c.want);
  }
}

// Diff lines are coloured by their start: "+" success, "-" error, "@@" and "…" faint, others
// muted, all indented two columns. An open file without a diff gets a note that differs for
// created files, and the summary comes before the last blank row.
TEST_F(DetailsRows, OpenFileDiffLinesAndSummary) {
  bridge::FileChange changed = file("a", 1, 1);
  changed.open = true;
  changed.diff = {"+x", "-y", "@@ hunk", "… 4 more", " same", ""};
  bridge::FileChange created = file("b", 0, 0, true);
  created.open = true;
  bridge::FileChange edited = file("c", 0, 0);
  edited.open = true;
  snapshot.details_panel.files = {changed, created, edited};
  snapshot.details_panel.files_summary = "3 files";
  const Rows rows = styled(tab("Files").lines);
  EXPECT_EQ(Rows(rows.begin() + 3, rows.end()),
            (Rows{
                "[fg=success]  +x[]",
                "[fg=error]  -y[]",
                "[fg=faint]  @@ hunk[]",
                "[fg=faint]  … 4 more[]",
                "[fg=muted]   same[]",
                "[fg=muted]  []",
                "[fg=faint]▾ [][fg=success]A []b  [fg=success]new[]",
                "[fg=faint]  New file; no diff preview reported.[]",
                "[fg=faint]▾ [][fg=warning]M []c  ",
                "[fg=faint]  No diff preview reported.[]",
                "[fg=faint]3 files[]",
                "",
            }));
}

// The tone picks the dot colour, and an unknown tone such as "starting" falls to faint.
// "plain-error" and "plain-note" drop the dot and detail and print only the name, in error or
// faint.
TEST_F(DetailsRows, McpToneColours) {
  snapshot.details_panel.mcp = {{"success", "git", "ready"},
                                {"warning", "web", "slow"},
                                {"error", "db", "down"},
                                {"starting", "fs", "…"},
                                {"plain-error", "broken", "ignored"},
                                {"plain-note", "quiet", "ignored"}};
  const DetailsContent content = tab("MCP");
  EXPECT_EQ(styled(content.lines), (Rows{
                                       "[bold fg=faint]MCP SERVERS[]",
                                       "",
                                       "[fg=success]● []git[fg=faint]  ready[]",
                                       "[fg=warning]● []web[fg=faint]  slow[]",
                                       "[fg=error]● []db[fg=faint]  down[]",
                                       "[fg=faint]● []fs[fg=faint]  …[]",
                                       "[fg=error]broken[]",
                                       "[fg=faint]quiet[]",
                                   }));
  EXPECT_EQ(content.targets, Targets(8, kNone));
}

// Session data is ignored here; each entry wraps by word at width 12, so the long entry takes
// three rows.
TEST_F(DetailsRows, LogsTabWrapsEachEntryAtTheWidth) {
  snapshot.logs = {"short", "a long log entry that wraps"};
  snapshot.details_panel.session = {{"Model", "x"}};
  const DetailsContent content = tab("Logs", 12);
  EXPECT_EQ(styled(content.lines), (Rows{"[fg=text]short[]", "[fg=text]a long log[]",
                                         "[fg=text]entry that[]", "[fg=text]wraps[]"}));
  EXPECT_EQ(content.targets, Targets(4, kNone));
}

// Any name other than the exact four tab names, including "files" and "SESSION" in other cases,
// shows the Session, Files and MCP sections in order without logs. The one file row is still
// target 0, at index 5.
TEST_F(DetailsRows, UnknownTabShowsEverySectionWithFileTargets) {
  snapshot.details_panel.session = {{"Model", "x"}};
  snapshot.details_panel.files = {file("a", 1, 0)};
  snapshot.details_panel.mcp = {{"success", "git", "ok"}};
  snapshot.logs = {"not shown"};
  const Rows want = {"SESSION", "Model      x", "", "MODIFIED FILES  1", "", "▸ M a  +1 -0",
                     "",        "MCP SERVERS",  "", "● git  ok"};
  for (const std::string name : {"", "files", "SESSION", "Details"}) {
    const DetailsContent content = tab(name);
    EXPECT_EQ(plain(content.lines), want) << name;
    EXPECT_EQ(content.targets,
              (Targets{kNone, kNone, kNone, kNone, kNone, 0, kNone, kNone, kNone, kNone}));
  }
}

// Bridge text that reads like a section heading stays in its own section.
TEST_F(DetailsRows, HeadingLookalikesDoNotMoveSections) {
  // A session label of eleven or more columns runs straight into its value, giving "MODIFIED
  // FILESx". A plain-note server with an empty detail prints its name alone.
  snapshot.details_panel.session = {{"MCP SERVERS", ""}, {"MODIFIED FILES", "x"}};
  snapshot.details_panel.files = {file("a", 1, 0)};
  snapshot.details_panel.files_summary = "MCP SERVERS";
  snapshot.details_panel.mcp = {{"plain-note", "MODIFIED FILES", ""}};
  EXPECT_EQ(plain(tab("Session").lines), (Rows{"SESSION", "MCP SERVERS", "MODIFIED FILESx", ""}));
  const DetailsContent files = tab("Files");
  EXPECT_EQ(plain(files.lines), (Rows{"MODIFIED FILES  1", "", "▸ M a  +1 -0", "MCP SERVERS", ""}));
  EXPECT_EQ(files.targets, (Targets{kNone, kNone, 0, kNone, kNone}));
  EXPECT_EQ(plain(tab("MCP").lines), (Rows{"MCP SERVERS", "", "MODIFIED FILES"}));
}

// The "Session" row gets a trailing "⧉", and labels pad to ten columns here. "Log file" plus its
// path is too wide for 20 columns, so the label and the value take separate rows.
TEST_F(DetailsRows, LogHeaderRowsMarkTheSessionAndWrap) {
  snapshot.details_panel.logs_header = {
      {"Session", "s-42"}, {"Log file", "/tmp/logs/bridge.log"}, {"Sessions", "3"}};
  EXPECT_EQ(styled(log_header_rows(snapshot, palette, 20)),
            (Rows{"[fg=muted]Session   s-42 ⧉[]", "[fg=muted]Log file[]",
                  "[fg=muted]/tmp/logs/bridge.log[]", "[fg=muted]Sessions  3[]"}));
  snapshot.details_panel.logs_header.clear();
  EXPECT_TRUE(log_header_rows(snapshot, palette, 20).empty());
}

// A tab stands for the spaces to the next tab stop and a line feed for a space: left in
// place either is a zero-width control, and the words around it would run together.
TEST_F(DetailsRows, TabsAndLineFeedsInBridgeText) {
  struct Case {
    const char* name;
    const char* tab;
    std::function<void(bridge::DetailsPanel&, std::vector<std::string>&)> set;
    Rows want;
  };
  // Tab stops fall every eight columns: "d\te/f\tg" gives "d", seven spaces, "e/f", five spaces,
  // then "g".
  bridge::FileChange open_file = file("d\te/f\tg", 1, 0);
  open_file.open = true;
  open_file.diff = {"+a\tb", "-a\nb"};
  const Case cases[] = {
      {"session label and value",
       "Session",
       [](auto& panel, auto&) {
         panel.session = {{"a\tb", "c\td\ne"}};
       },
       {"SESSION", "a       b  c       d e", ""}},
      {"file path, diff lines and summary",
       "Files",
       [&](auto& panel, auto&) {
         panel.files = {open_file};
         panel.files_summary = "1\tfile\nchanged";
       },
       {"MODIFIED FILES  1", "", "\u25BE M d       e/f     g  +1 -0", "  +a      b", "  -a b",
        "1       file changed", ""}},
      {"server name and detail",
       "MCP",
       [](auto& panel, auto&) {
         panel.mcp = {{"success", "a\tb", "c\nd"}, {"plain-note", "e\tf", ""}};
       },
       {"MCP SERVERS", "", "\u25CF a       b  c d", "e       f"}},
      {"log entry", "Logs", [](auto&, auto& logs) { logs = {"a\tb\nc"}; }, {"a       b c"}},
  };
  for (const Case& c : cases) {
    // Resetting the snapshot keeps one case's panel data and logs out of the tabs of the next.
    snapshot = {};
    c.set(snapshot.details_panel, snapshot.logs);
    EXPECT_EQ(plain(tab(c.tab, 40).lines), c.want) << c.name;
  }
  snapshot.details_panel.logs_header = {{"a\tb", "c\nd"}};
  EXPECT_EQ(plain(log_header_rows(snapshot, palette, 40)), Rows{"a       b c d"});
}

// The strip starts at x: columns x and x+1 hit nothing, and Session covers x+2 to x+9. Files
// covers x+10 to x+15, MCP x+16 to x+19 and Logs x+20 to x+24. Columns left of x or from x+25 on
// give nothing, and at x 65534 column 65535 is x+1.
TEST(DetailsTabAt, ColumnsOfTheTabStrip) {
  struct Case {
    std::uint16_t x, column;
    std::optional<std::string_view> want;
  };
  const std::vector<Case> cases = {
      {0, 0, std::nullopt},
      {0, 1, std::nullopt},
      {0, 2, "Session"},
      {0, 9, "Session"},
      {0, 10, "Files"},
      {0, 15, "Files"},
      {0, 16, "MCP"},
      {0, 19, "MCP"},
      {0, 20, "Logs"},
      {0, 24, "Logs"},
      {0, 25, std::nullopt},
      {100, 101, std::nullopt},
      {100, 109, "Session"},
      {100, 110, "Files"},
      {100, 125, std::nullopt},
      {100, 5, std::nullopt},
      {65534, 65535, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(details_tab_at(c.x, c.column), c.want) << c.x << " " << c.column;
  }
}

}  // namespace
}  // namespace orvane::render::chrome
