/*
 * Tests for mouse handling. Each test fills the snapshot and state inherited from DispatchTest,
 * computes the screen regions from that snapshot, and feeds MouseEvents through dispatch_mouse. A
 * writer either collects clipboard bytes in `terminal` or reports a set failure. Results are
 * checked on the state (offsets, follow, press, selections, focus) and on the bridge messages
 * returned by sent(). The derived fixtures set sidebars, transcript lines or tabs before calling
 * MouseTest::SetUp, because the regions are computed from the snapshot and are not recomputed
 * until layout is called again.
 */
#include "app/mouse.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "dispatch_fixture.hpp"
#include "render/chrome/update_notice.hpp"
#include "render/composer_hits.hpp"
#include "render/regions.hpp"

namespace orvane::app::testing {
namespace {

using Lines = std::vector<std::string>;
using term::MouseButton;
using term::MouseEvent;
using term::MouseKind;

// Mouse events against regions laid out as a frame would for the snapshot. The overlay is
// left as the test sets it, since the popup tests need candidates the cache does not hold.
class MouseTest : public DispatchTest {
 protected:
  // Bytes written straight to the terminal; with `terminal_failure` set, writes fail.
  std::string terminal;
  // When set, the writer drops the bytes and returns this code, so a test can make the clipboard
  // write fail without any other change.
  std::error_code terminal_failure;

  // Generation 4 is the value that messages carrying a generation show in every expectation below.
  void SetUp() override {
    state.snapshot.generation = 4;
    layout(140);
  }

  // Lays the screen out `width` columns wide and 40 rows high with a 7-row composer.
  void layout(std::uint16_t width) {
    // The regions are stored on the state and go stale when the snapshot changes, so tests that
    // switch sidebars or width call this again (for example layout(80)).
    state.regions = render::regions({0, 0, width, 40}, state.snapshot, 7);
  }

  // Returns whatever dispatch_mouse returns: an empty optional when the event was handled, an
  // Error when a terminal write or an outbox send failed. The button defaults to Left because only
  // the left button selects.
  std::optional<Error> mouse(MouseKind kind, std::uint16_t column, std::uint16_t row,
                             MouseButton button = MouseButton::Left) {
    // The size callback returns a default Result; these mouse paths are only checked for what they
    // do with the outbox and the clock.
    const KeyContext keys{outbox, now, [] { return term::Result<term::Size>{}; }};
    // The writer appends only on success and returns the failure code either way, so a failed
    // write leaves `terminal` unchanged.
    const MouseContext context{keys, [this](std::string_view bytes) {
                                 if (!terminal_failure) terminal += bytes;
                                 return terminal_failure;
                               }};
    return dispatch_mouse(state, context, MouseEvent{kind, button, column, row});
  }

  // Press and release on the same cell counts as a click rather than a selection. An ASSERT
  // failure here ends only this helper, not the calling test.
  void click(std::uint16_t column, std::uint16_t row) {
    ASSERT_FALSE(mouse(MouseKind::Down, column, row));
    ASSERT_FALSE(mouse(MouseKind::Up, column, row));
  }
  // `down` maps to ScrollDown; in the tests below one step moves an offset by 3 (transcript 10 →
  // 13), clamped at the pane's limit.
  void wheel(bool down, std::uint16_t column, std::uint16_t row) {
    ASSERT_FALSE(mouse(down ? MouseKind::ScrollDown : MouseKind::ScrollUp, column, row));
  }

  // Transcript lines "line 0", "line 1", … with no click values.
  void set_lines(std::size_t count) {
    // Plain lines only, so presses on them send nothing unless a test adds targets.
    std::vector<tui::Line> lines;
    for (std::size_t i = 0; i < count; ++i)
      lines.push_back(tui::Line({tui::Span("line " + std::to_string(i))}));
    state.cache.lines = render::Indexed<tui::Line>::from(std::move(lines));
  }

  // Each session adds two sidebar lines, so 20 sessions give 40 lines plus the header and the
  // count: 42.
  void add_sessions(std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
      bridge::Session& session = state.snapshot.sessions.emplace_back();
      session.id = "s" + std::to_string(i);
      session.workspace = "w";
      session.title = "Session " + std::to_string(i);
    }
  }

  // Setting the tab to "Files" makes the details pane list these paths, one row each.
  void add_files(std::size_t count) {
    state.snapshot.details_panel.tab = "Files";
    for (std::size_t i = 0; i < count; ++i) {
      state.snapshot.details_panel.files.emplace_back().path = "f" + std::to_string(i);
    }
  }
};

// At 140 columns with both sidebars: sessions [0,30), transcript and top bar [30,100) (the
// bar two rows, the transcript rows 2–32), details [100,140), composer rows 33–39.
class WideScreen : public MouseTest {
 protected:
  // The sidebar flags must be set before the base SetUp runs layout, or the regions would be
  // computed without them.
  void SetUp() override {
    state.snapshot.sessions_sidebar = true;
    state.snapshot.details_sidebar = true;
    MouseTest::SetUp();
    // These asserts pin the geometry that every column and row number in the WideScreen tests
    // depends on: the transcript spans columns 30–99 and rows 2–32.
    ASSERT_EQ(state.regions.transcript, (tui::Rect{30, 2, 70, 31}));
    ASSERT_EQ(state.regions.details, (tui::Rect{100, 0, 40, 40}));
  }
};

TEST_F(WideScreen, TheWheelScrollsThePaneUnderThePointer) {
  state.cache.max_top = 50;
  state.follow = false;
  state.transcript_offset = 10;
  add_sessions(20);  // 42 sidebar lines in 37 rows: the offset stops at 5
  add_files(61);     // 64 rows in 39: the offset stops at 25

  // Column 60 lies inside the transcript [30,100): down adds 3 (10 → 13), and the two up steps
  // take it to 7.
  wheel(true, 60, 10);
  EXPECT_EQ(state.transcript_offset, 13u);
  wheel(false, 60, 10);
  wheel(false, 60, 10);
  EXPECT_EQ(state.transcript_offset, 7u);

  // The sessions sidebar clamps at 5: 3, then 3 + 3 clamped to 5, then it stays at 5. One step up
  // gives 2.
  for (std::size_t expected : {3u, 5u, 5u}) {
    wheel(true, 10, 10);
    EXPECT_EQ(state.sidebar_offset, expected);
  }
  wheel(false, 10, 10);
  EXPECT_EQ(state.sidebar_offset, 2u);

  // From 21, one step up gives 18. The three steps down give 21, 24, then 25, where 27 is clamped
  // to the limit.
  state.details_offset = 21;
  wheel(false, 110, 10);
  EXPECT_EQ(state.details_offset, 18u);
  EXPECT_FALSE(state.details_focus) << "only down focuses";
  wheel(true, 110, 10);
  wheel(true, 110, 10);
  wheel(true, 110, 10);
  EXPECT_EQ(state.details_offset, 25u);
  EXPECT_TRUE(state.details_focus);

  EXPECT_EQ(state.transcript_offset, 7u) << "the sidebars scrolled, not the transcript";
  EXPECT_EQ(sent(), Lines{});
}

// While following, the transcript shows the end, so a step down leaves the offset at max_top (20)
// but still ends following. A step up goes 20 → 17 and also clears follow.
TEST_F(WideScreen, TheWheelAtTheEndOfAFollowedTranscriptStopsFollowing) {
  state.cache.max_top = 20;
  wheel(true, 60, 10);
  EXPECT_EQ(state.transcript_offset, 20u);
  EXPECT_FALSE(state.follow);
  state.follow = true;
  wheel(false, 60, 10);
  EXPECT_EQ(state.transcript_offset, 17u);
  EXPECT_FALSE(state.follow);
}

TEST_F(WideScreen, TheWheelScrollsAPromptOrAPanelInsteadOfTheTranscript) {
  state.cache.max_top = 20;
  // With a prompt open, the wheel over the transcript moves panel_scroll (+3, +3, −3 = 3) and
  // leaves follow alone.
  state.snapshot.prompt.emplace();
  wheel(true, 60, 10);
  wheel(true, 60, 10);
  wheel(false, 60, 10);
  EXPECT_EQ(state.panel_scroll, 3u);
  EXPECT_TRUE(state.follow);

  state.snapshot.prompt.reset();
  state.snapshot.panel_title = "Models";
  for (const char* label : {"one", "two", "three", "four", "five"})
    state.snapshot.items.emplace_back().label = label;
  // The filter leaves three matches, so the selection index ranges over 0–2. One step down would
  // go to 3 but is clamped to 2.
  state.panel_filter = "o";  // one, two, four
  wheel(true, 10, 10);       // anywhere on the screen
  EXPECT_EQ(state.selection, 2u) << "at most the last match";
  wheel(false, 60, 10);
  EXPECT_EQ(state.selection, 0u);

  // With panel_text_focus the wheel scrolls the panel text (3 → 6) and the list selection stays
  // put.
  state.panel_text_focus = true;
  wheel(true, 60, 10);
  EXPECT_EQ(state.panel_scroll, 6u) << "the text of the panel";
  EXPECT_EQ(state.selection, 0u);
  EXPECT_TRUE(state.follow);
}

TEST_F(WideScreen, TheWheelOverTheLogsViewMovesBackFromTheNewestLine) {
  // The logs offset counts back from the newest line and is clamped to the number of logs: two up
  // steps give 3, then 5 clamped to 5. The down step on the tab strip row gives 2.
  state.logs_view = true;
  state.snapshot.details_panel.tab = "Logs";
  state.snapshot.logs = {"a", "b", "c", "d", "e"};
  wheel(false, 110, 10);
  wheel(false, 110, 10);
  EXPECT_EQ(state.logs_offset, 5u);
  wheel(true, 110, 0);
  EXPECT_EQ(state.logs_offset, 2u);
  EXPECT_EQ(sent(), Lines{}) << "the tab strip takes no wheel in the logs view";
}

TEST_F(WideScreen, WheelDownOnTheDetailsHeaderActsLikeAPress) {
  // A down step on tab strip row 0 sends the tab under column 111, and a down step on header row 1
  // copies the header value. The up step at (103, 0) sends nothing.
  state.snapshot.details_panel.tab = "Logs";
  state.snapshot.details_panel.logs_header = {{"Log file", "/tmp/bridge.log"}};
  wheel(true, 111, 0);
  wheel(true, 111, 1);
  wheel(false, 103, 0);
  EXPECT_EQ(sent(), (Lines{R"({"text":"Files","type":"details_tab"})",
                           R"({"text":"/tmp/bridge.log","type":"copy_text"})"}));
  EXPECT_TRUE(state.details_focus);
}

TEST_F(WideScreen, MovesAndSidewaysWheelStepsOnlyRedraw) {
  // Pointer moves and horizontal wheel steps set only the redraw flag. They scroll nothing and
  // send nothing.
  for (MouseKind kind : {MouseKind::Moved, MouseKind::ScrollLeft, MouseKind::ScrollRight}) {
    state.redraw = false;
    ASSERT_FALSE(mouse(kind, 60, 10));
    EXPECT_TRUE(state.redraw);
  }
  EXPECT_TRUE(state.follow);
  EXPECT_EQ(sent(), Lines{});
}

// The transcript starts at column 30, row 2.
class Selecting : public WideScreen {
 protected:
  void SetUp() override {
    WideScreen::SetUp();
    set_lines(60);
    state.cache.max_top = 29;
    state.follow = false;
  }
};

TEST_F(Selecting, ADragAcrossLinesCopiesThroughTheTerminalAndTellsTheBridge) {
  ASSERT_FALSE(mouse(MouseKind::Down, 32, 2));
  ASSERT_FALSE(mouse(MouseKind::Drag, 33, 3));
  ASSERT_FALSE(mouse(MouseKind::Drag, 34, 3));
  EXPECT_EQ(state.cache.selection, (render::Selection{{0, 2}, {1, 5}})) << "drawn while dragging";
  ASSERT_FALSE(mouse(MouseKind::Up, 34, 3));
  // "ne 0" and "line " without its trailing blank.
  EXPECT_EQ(terminal, "\x1b]52;c;bmUgMApsaW5l\x07");
  EXPECT_EQ(sent(), Lines{R"({"generation":4,"text":"ne 0\nline","type":"copy_selection"})"});
  EXPECT_TRUE(state.cache.selection) << "the copy stays highlighted";

  ASSERT_FALSE(mouse(MouseKind::Down, 40, 5));
  EXPECT_FALSE(state.cache.selection) << "until the next press";
  EXPECT_FALSE(state.transcript_selection);
}

// Line 3 reads "line 3" from column 30; the press is on its "n" (column 32).
TEST_F(Selecting, AReleaseOnThePressedCellIsAClickAndADragEitherWaySelectsAlike) {
  set_targets({{3, 3}});
  set_lines(60);
  const std::string operation = R"({"generation":4,"operation":{"target":0},"type":"operation"})";
  struct Case {
    const char* name;
    std::vector<std::uint16_t> drags;
    std::uint16_t release;
    Lines want;
    std::optional<render::Selection> highlighted;
  };
  // A release back on the pressed cell is a click even after a drag away. A left drag anchors the
  // selection after the pressed cell (column 3), so one cell left copies "in". Column 29 is left
  // of the transcript and clamps to column 0, which gives "lin".
  const Case cases[] = {
      {"no drag", {}, 32, {operation}, std::nullopt},
      {"drag on the same cell", {32}, 32, {operation}, std::nullopt},
      {"away and back", {35, 32}, 32, {operation}, std::nullopt},
      {"one cell to the right",
       {33},
       33,
       {R"({"generation":4,"text":"ne","type":"copy_selection"})"},
       render::Selection{{3, 2}, {3, 4}}},
      {"one cell to the left",
       {31},
       31,
       {R"({"generation":4,"text":"in","type":"copy_selection"})"},
       render::Selection{{3, 3}, {3, 1}}},
      {"three cells to the left",
       {29},
       29,
       {R"({"generation":4,"text":"lin","type":"copy_selection"})"},
       render::Selection{{3, 3}, {3, 0}}},
  };
  for (const Case& c : cases) {
    ASSERT_FALSE(mouse(MouseKind::Down, 32, 5));
    for (const std::uint16_t column : c.drags) ASSERT_FALSE(mouse(MouseKind::Drag, column, 5));
    ASSERT_FALSE(mouse(MouseKind::Up, c.release, 5));
    EXPECT_EQ(sent(), c.want) << c.name;
    // The clipboard receives bytes exactly in the cases that leave a highlighted selection.
    EXPECT_EQ(terminal.empty(), !c.highlighted) << c.name;
    EXPECT_EQ(state.cache.selection, c.highlighted) << c.name;
    terminal.clear();
  }
  click(35, 6);
  EXPECT_EQ(sent(), Lines{}) << "a line without a click value";
}

TEST_F(Selecting, LinesCountFromTheTopOfTheTranscriptAsDrawn) {
  state.transcript_offset = 7;
  ASSERT_FALSE(mouse(MouseKind::Down, 20, 4)) << "left of the transcript: no selection";
  ASSERT_FALSE(mouse(MouseKind::Drag, 40, 4));
  EXPECT_FALSE(state.transcript_selection);

  // The drag below the transcript clamps the head to the last visible line, 7 + 30 = 37. Its
  // column is 45 − 30 = 15.
  ASSERT_FALSE(mouse(MouseKind::Down, 30, 4));
  ASSERT_FALSE(mouse(MouseKind::Drag, 45, 39)) << "below the transcript, over the composer";
  ASSERT_TRUE(state.transcript_selection);
  EXPECT_EQ(state.transcript_selection->anchor_line, 9u);
  EXPECT_EQ(state.transcript_selection->anchor_column, 0u);
  EXPECT_EQ(state.transcript_selection->head_line, 37u) << "the last visible line";
  EXPECT_EQ(state.transcript_selection->head_column, 15u);

  // When following, or when the offset is past max_top, row 2 maps to line max_top (29), the first
  // line of the last page.
  state.follow = true;
  ASSERT_FALSE(mouse(MouseKind::Down, 30, 2));
  EXPECT_EQ(state.press, (render::TextPoint{29, 0})) << "following: from the end";
  state.follow = false;
  state.transcript_offset = 100;
  ASSERT_FALSE(mouse(MouseKind::Down, 30, 2));
  EXPECT_EQ(state.press, (render::TextPoint{29, 0}))
      << "an offset past the end shows the last page";
}

// A failed clipboard write on release returns the error, and nothing is sent to the bridge.
TEST_F(Selecting, AFailedWriteEndsTheRun) {
  ASSERT_FALSE(mouse(MouseKind::Down, 30, 2));
  ASSERT_FALSE(mouse(MouseKind::Drag, 40, 4));
  terminal_failure = std::make_error_code(std::errc::io_error);
  EXPECT_TRUE(mouse(MouseKind::Up, 40, 4));
  EXPECT_EQ(sent(), Lines{}) << "nothing reaches the bridge";

  terminal_failure.clear();
  // The outbox now fails, so the copy message on release and a tab press in the details strip both
  // return the error.
  outbox.failure = std::make_error_code(std::errc::broken_pipe);
  ASSERT_FALSE(mouse(MouseKind::Down, 30, 2));
  ASSERT_FALSE(mouse(MouseKind::Drag, 40, 4));
  EXPECT_TRUE(mouse(MouseKind::Up, 40, 4));
  EXPECT_TRUE(mouse(MouseKind::Down, 105, 0)) << "a tab press";
}

// Right button presses and drags leave no press point, no selection and no clipboard write.
TEST_F(Selecting, OnlyTheLeftButtonSelects) {
  ASSERT_FALSE(mouse(MouseKind::Down, 30, 2, MouseButton::Right));
  ASSERT_FALSE(mouse(MouseKind::Drag, 40, 4, MouseButton::Right));
  ASSERT_FALSE(mouse(MouseKind::Up, 40, 4, MouseButton::Right));
  EXPECT_FALSE(state.transcript_selection);
  EXPECT_FALSE(state.press);
  EXPECT_EQ(terminal, "");
}

// The scrollbar is the transcript's last column, 99, on rows 2–32. Its 31 rows show the
// top lines 0–29: the thumb covers rows [0, 16) at the top, [5, 21) at 10, [15, 31) at 29.
TEST_F(Selecting, TheScrollbarScrollsWithoutSelecting) {
  struct Event {
    MouseKind kind;
    std::uint16_t row;
  };
  struct Case {
    const char* name;
    std::size_t offset;
    bool follow;
    std::vector<Event> events;
    std::size_t want_offset;
    bool want_follow;
  };
  using enum MouseKind;
  // Offsets below come from the thumb geometry: paging moves 10 lines (0 → 10, 29 → 19, and 29 →
  // 19 again when following, since that starts from the end). Grabbing the thumb at row 12 (rel
  // 10) and dragging to row 7 moves it 5 rows up from the top, so it clamps to 0. A drag that
  // reaches the last row sets offset 29 and resumes following.
  const Case cases[] = {
      {"the track below the thumb pages down", 0, false, {{Down, 22}, {Up, 22}}, 10, false},
      {"the track above the thumb pages up", 29, false, {{Down, 7}, {Up, 7}}, 19, false},
      {"paging up from the followed end", 0, true, {{Down, 2}, {Up, 2}}, 19, false},
      {"a drag from the track does not move the thumb",
       0,
       false,
       {{Down, 22}, {Drag, 2}, {Up, 2}},
       10,
       false},
      {"a press on the thumb alone keeps following", 3, true, {{Down, 25}, {Up, 25}}, 3, true},
      {"the thumb's top row dragged five rows",
       0,
       false,
       {{Down, 2}, {Drag, 7}, {Up, 7}},
       10,
       false},
      {"the thumb keeps the row it was grabbed by",
       0,
       false,
       {{Down, 10}, {Drag, 15}, {Up, 15}},
       10,
       false},
      {"to the last row it follows", 0, false, {{Down, 12}, {Drag, 32}, {Up, 32}}, 29, true},
      {"past the bottom, over the composer", 0, false, {{Down, 2}, {Drag, 39}, {Up, 39}}, 29, true},
      {"back up from the bottom stops following",
       0,
       false,
       {{Down, 12}, {Drag, 32}, {Drag, 7}, {Up, 7}},
       0,
       false},
      {"from the followed end up to the top bar",
       0,
       true,
       {{Down, 22}, {Drag, 0}, {Up, 0}},
       0,
       false},
      {"a drag after the release does nothing",
       0,
       false,
       {{Down, 2}, {Up, 2}, {Drag, 20}},
       0,
       false},
  };
  for (const Case& c : cases) {
    state.transcript_offset = c.offset;
    state.follow = c.follow;
    for (const Event& event : c.events) ASSERT_FALSE(mouse(event.kind, 99, event.row)) << c.name;
    EXPECT_EQ(state.transcript_offset, c.want_offset) << c.name;
    EXPECT_EQ(state.follow, c.want_follow) << c.name;
    // The scrollbar never starts a selection, never leaves a press point and never writes the
    // clipboard.
    EXPECT_FALSE(state.press) << c.name;
    EXPECT_FALSE(state.transcript_selection) << c.name;
    EXPECT_FALSE(state.cache.selection) << c.name;
    EXPECT_EQ(terminal, "") << c.name << ": the clipboard is left alone";
    EXPECT_EQ(sent(), Lines{}) << c.name;
  }
}

TEST_F(Selecting, TheLastColumnSelectsWhenNoScrollbarIsDrawn) {
  // Column 98 is text column 68. Column 99 is taken by the scrollbar while the lines overflow.
  ASSERT_FALSE(mouse(MouseKind::Down, 98, 2)) << "beside the scrollbar";
  EXPECT_EQ(state.press, (render::TextPoint{0, 68}));
  ASSERT_FALSE(mouse(MouseKind::Up, 98, 2));

  // With 31 lines in 31 rows, max_top is 0 and no scrollbar is drawn, so column 99 becomes text
  // column 69 and can start a drag selection.
  set_lines(31);  // fits the 31 rows
  state.cache.max_top = 0;
  ASSERT_FALSE(mouse(MouseKind::Down, 99, 2));
  EXPECT_EQ(state.press, (render::TextPoint{0, 69}));
  ASSERT_FALSE(mouse(MouseKind::Drag, 97, 3));
  EXPECT_TRUE(state.transcript_selection);
}

TEST_F(WideScreen, PanelPresses) {
  state.snapshot.panel_title = "Models";
  state.snapshot.nav.emplace();
  // The third field marks the first entry as a heading. Rows 7, 8 and 9 show entries 0, 1 and 2,
  // so row 9 sends "2" and row 10 is past the list.
  state.snapshot.nav->items = {{"Providers", "", true}, {"gpt", "", false}, {"claude", "", false}};
  // The panel is the box [32,98) × [3,32); its navigation column starts at (34, 7).
  click(36, 7);
  EXPECT_EQ(sent(), Lines{}) << "a heading";
  click(36, 9);
  click(36, 10);
  EXPECT_EQ(sent(), Lines{R"({"generation":4,"text":"2","type":"nav_select"})"})
      << "past the entries: nothing";
  // Column 31 is just left of the panel box and row 36 is in the composer; each press dismisses
  // the panel.
  click(31, 10);
  click(60, 36);
  EXPECT_EQ(sent(), (Lines{R"({"text":"","type":"dismiss"})", R"({"text":"","type":"dismiss"})"}))
      << "beside the panel and on the composer";

  // Without a nav the page covers the transcript; the list starts two rows under the
  // filter line, at row 8.
  state.snapshot.nav.reset();
  for (const char* label : {"one", "two", "three"}) {
    bridge::Item& item = state.snapshot.items.emplace_back();
    item.label = label;
    item.command = std::string("/") + label;
  }
  // The filter keeps "two" and "three". Row 9 is the second match, so the press both selects index
  // 1 and picks "/three".
  state.panel_filter = "t";  // two, three
  click(50, 9);
  EXPECT_EQ(state.selection, 1u);
  click(50, 6);
  click(50, 10);
  EXPECT_EQ(sent(), Lines{R"({"generation":4,"text":"/three","type":"pick"})"})
      << "filter line and empty row pick nothing";
  EXPECT_FALSE(state.press) << "a panel keeps presses from the transcript";

  // With focus on the panel text, list presses neither pick nor move the selection.
  state.panel_text_focus = true;
  click(50, 8);
  EXPECT_EQ(sent(), Lines{});
  EXPECT_EQ(state.selection, 1u);
}

TEST_F(WideScreen, PromptPressesAnswerOnlyWithEnabledChoices) {
  bridge::Prompt& prompt = state.snapshot.prompt.emplace();
  prompt.kind = "permission";
  prompt.id = "p1";
  // The fourth field disables "No": the press on its row (30) sends nothing. Only "Yes" on row 29
  // answers.
  prompt.choices = {{"Yes", "allow", "y"}, {"No", "deny", "n", true}};
  // A 6-row box at the bottom of the transcript: title, body, then the choices at row 29.
  click(40, 29);
  click(40, 30);
  click(40, 10);
  click(60, 0);
  click(10, 5);
  EXPECT_EQ(sent(), Lines{R"({"generation":4,"text":"p1","type":"answer","value":"allow"})"})
      << "the disabled choice and every other press do nothing";
  EXPECT_FALSE(state.press);
}

TEST_F(WideScreen, APopupPressReplacesTheWordInOneEdit) {
  // Choosing a candidate replaces the query after "@" in one edit and appends a space. It moves
  // the cursor to the end and records the word as dismissed, so a single undo restores the typed
  // text.
  set_composer("fix @sr");
  state.overlay.completion_query = "@sr";
  state.overlay.completions = {"src/main", "src/other"};
  // The popup's hint row is row 30, its candidates rows 31 and 32.
  click(50, 30);
  EXPECT_EQ(state.composer.text, "fix @sr") << "the hint row";
  click(50, 32);
  EXPECT_EQ(state.composer.text, "fix @src/other ");
  EXPECT_EQ(state.composer.cursor, state.composer.text.size());
  EXPECT_EQ(state.dismissed_word, "src/other");
  state.composer.undo();
  EXPECT_EQ(state.composer.text, "fix @sr");
  EXPECT_FALSE(state.press) << "the press went to the popup";

  // Scrolled: with the selection on the tenth candidate the window starts at the third.
  set_composer("/m");
  state.overlay.completion_query = "/m";
  state.overlay.completions.clear();
  for (int i = 0; i < 12; ++i) state.overlay.completions.push_back("/m" + std::to_string(i));
  // With selection 9 of 12, the window starts at index 2, so its top row (25) holds "/m2".
  state.popup_selection = 9;
  click(50, 25);
  EXPECT_EQ(state.composer.text, "/m2 ");
  EXPECT_EQ(sent(), Lines{});
}

TEST_F(WideScreen, ComposerControls) {
  // Counting from column 35, "Build" covers columns 35–39, the separator sits at 41, and "gpt"
  // covers 43–45. Column 36 opens /agent, 41 sends nothing, 44 opens /model, and 95 hits the
  // status.
  state.snapshot.agent = "build";
  state.snapshot.model = "gpt";
  // "Build · gpt" from column 35 on the control row (row 38), the status at its right end.
  click(36, 38);
  click(41, 38);
  click(44, 38);
  click(95, 38);
  EXPECT_EQ(sent(),
            (Lines{R"({"text":"/agent","type":"command"})", R"({"text":"/model","type":"command"})",
                   R"({"text":"","type":"context_popover"})"}));
}

// A details sidebar laid over an 80-column screen covers the right end of the control row.
TEST_F(MouseTest, ControlsUnderAnOverlaidDetailsSidebarAreNotHit) {
  state.snapshot.details_sidebar = true;
  state.snapshot.agent = "build";
  // The long model name stretches the controls so that "/model" spans both sides of the details
  // sidebar's left edge. The loop finds one column on each side and a status column under the
  // sidebar.
  state.snapshot.model = "a-model-name-long-enough-to-pass-forty";
  layout(80);
  const tui::Rect details = state.regions.details;
  ASSERT_LT(details.left(), state.regions.transcript.right());
  const std::uint16_t row = 38;
  std::optional<std::uint16_t> model_beside, model_under, status_under;
  for (std::uint16_t column = 0; column < 80; ++column) {
    const auto command =
        render::composer_control_at(state.regions.composer, state.snapshot, column, row);
    const bool under = details.contains(column, row);
    if (command == "/model") (under ? model_under : model_beside) = column;
    if (under && render::composer_context_at(state.regions.composer, state.snapshot, column, row)) {
      status_under = column;
    }
  }
  ASSERT_TRUE(model_beside && model_under && status_under);
  // Presses under the overlaid sidebar go to it and focus it; only the column beside it reaches
  // the control.
  click(*model_under, row);
  click(*status_under, row);
  EXPECT_EQ(sent(), Lines{});
  EXPECT_TRUE(state.details_focus) << "the press went to the details sidebar";
  click(*model_beside, row);
  EXPECT_EQ(sent(), Lines{R"({"text":"/model","type":"command"})"});
}

TEST_F(WideScreen, DetailsPresses) {
  add_files(3);
  state.snapshot.details_panel.logs_header = {{"Log file", "/tmp/bridge.log"}};
  // Tab strip on row 0 from column 102; the file rows from row 3.
  click(101, 0);
  click(117, 0);
  click(105, 4);
  click(105, 2);
  EXPECT_EQ(sent(), (Lines{R"({"text":"MCP","type":"details_tab"})",
                           R"({"generation":4,"text":"f1","type":"file_toggle"})"}));
  EXPECT_TRUE(state.details_focus);

  // Keys can move the offset past the last page; the frame still shows the first row.
  state.details_offset = 5;
  click(105, 3);
  EXPECT_EQ(sent(), Lines{R"({"generation":4,"text":"f0","type":"file_toggle"})"});

  // In the Logs tab, row 1 copies the log header value, and it sends nothing once the header is
  // empty.
  state.snapshot.details_panel.tab = "Logs";
  click(105, 1);
  EXPECT_EQ(sent(), Lines{R"({"text":"/tmp/bridge.log","type":"copy_text"})"});
  state.snapshot.details_panel.logs_header.clear();
  click(105, 1);
  EXPECT_EQ(sent(), Lines{});
}

TEST_F(WideScreen, SessionsSidebarPresses) {
  add_sessions(2);
  state.snapshot.archived_label = "Archived sessions";
  // Lines: header, count, two lines per session, archived; row r ≥ 2 shows line r − 1, and
  // the blank row 1 under the title stands for nothing.
  const std::pair<std::uint16_t, std::uint16_t> presses[] = {{1, 0}, {10, 0}, {27, 0}, {5, 1},
                                                             {5, 2}, {5, 3},  {5, 6},  {5, 7}};
  for (const auto& [column, row] : presses) {
    state.details_focus = true;
    click(column, row);
    EXPECT_FALSE(state.details_focus);
  }
  EXPECT_EQ(sent(),
            (Lines{R"({"key":"sessions_sidebar","type":"toggle"})",
                   R"({"text":"/new","type":"command"})",
                   R"({"generation":4,"text":"s0","type":"session_open","workspace":"w"})",
                   R"({"generation":4,"text":"s1","type":"session_open","workspace":"w"})",
                   R"({"text":"/archived","type":"command"})"}));
  EXPECT_FALSE(state.sidebar_filter_mode);
  // The bottom row of the sidebar, row 39, enters filter mode.
  click(5, 39);
  EXPECT_TRUE(state.sidebar_filter_mode);

  ASSERT_FALSE(mouse(MouseKind::Down, 5, 5, MouseButton::Right));
  ASSERT_FALSE(mouse(MouseKind::Down, 5, 1, MouseButton::Right));
  ASSERT_FALSE(mouse(MouseKind::Down, 60, 5, MouseButton::Middle));
  EXPECT_EQ(sent(),
            Lines{R"({"generation":4,"text":"s1","type":"session_actions","workspace":"w"})"});
  // While a prompt is open, the right press on a session sends no actions request.
  state.snapshot.prompt.emplace();
  ASSERT_FALSE(mouse(MouseKind::Down, 5, 5, MouseButton::Right));
  EXPECT_EQ(sent(), Lines{}) << "not under a prompt";
}

// Without sidebars the top bar has its tab row: tabs from column 4, "+" and "▐" at the end.
class TopBar : public MouseTest {
 protected:
  // Tabs are added before layout so the top bar draws its tab row. The base SetUp lays out at 140
  // columns, and the fixture then redoes it at 120.
  void SetUp() override {
    for (const char* title : {"alpha", "beta"}) {
      bridge::Session& tab = state.snapshot.tabs.emplace_back();
      tab.title = title;
      tab.id = std::string("id-") + title;
      tab.workspace = "w";
    }
    MouseTest::SetUp();
    layout(120);
  }
};

TEST_F(TopBar, TabsOpenOrCloseByTheirMark) {
  // "alpha" covers [4,15): its last three columns hold the close mark.
  click(5, 0);
  click(11, 0);
  click(12, 0);
  click(14, 0);
  click(16, 0);
  click(5, 1);
  EXPECT_EQ(sent(),
            (Lines{R"({"generation":4,"text":"id-alpha","type":"session_open","workspace":"w"})",
                   R"({"generation":4,"text":"id-alpha","type":"session_open","workspace":"w"})",
                   R"({"generation":4,"text":"id-alpha","type":"tab_close","workspace":"w"})",
                   R"({"generation":4,"text":"id-alpha","type":"tab_close","workspace":"w"})",
                   R"({"generation":4,"text":"id-beta","type":"session_open","workspace":"w"})"}))
      << "the tab row only";
  // Column 114 is the "+" at the row's end and opens a new session.
  click(114, 0);
  EXPECT_EQ(sent(), Lines{R"({"text":"/new","type":"command"})"});
}

TEST_F(TopBar, TheSidebarButtonsToggleWhereTheSidebarFits) {
  // Toggling a sidebar that fits also records it locally as last opened. Opening details focuses
  // it.
  click(1, 0);
  EXPECT_EQ(sent(), Lines{R"({"key":"sessions_sidebar","type":"toggle"})"});
  EXPECT_EQ(state.snapshot.last_opened, "sessions");
  click(118, 1);
  EXPECT_EQ(sent(), Lines{R"({"key":"details_sidebar","type":"toggle"})"});
  EXPECT_EQ(state.snapshot.last_opened, "details");
  EXPECT_TRUE(state.details_focus);

  state.snapshot.last_opened.clear();
  // At 80 columns the sessions sidebar cannot sit beside the transcript, so the button runs
  // "/sessions" instead and records nothing. Row 2 is the rule under the bar.
  layout(80);
  click(1, 1);
  EXPECT_EQ(sent(), Lines{R"({"text":"/sessions","type":"command"})"});
  EXPECT_EQ(state.snapshot.last_opened, "");
  click(1, 2);
  EXPECT_EQ(sent(), Lines{}) << "the rule under the bar";
}

TEST_F(TopBar, TheUpdateNoticeComesBeforeEverything) {
  state.snapshot.update_notice = "v2 available";
  const tui::Rect top = state.regions.top;
  std::optional<std::uint16_t> notice;
  // The loop finds the notice's first column on row 1. The press there sends update_help even with
  // a panel open.
  for (std::uint16_t column = 0; column < top.width && !notice; ++column) {
    if (render::chrome::update_notice_at(state.snapshot, top, column, 1)) notice = column;
  }
  ASSERT_TRUE(notice);
  state.snapshot.panel_title = "Models";
  click(*notice, 1);
  EXPECT_EQ(sent(), Lines{R"({"text":"","type":"update_help"})"});
}

}  // namespace
}  // namespace orvane::app::testing
