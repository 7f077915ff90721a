#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/frame.hpp"
#include "app/mouse.hpp"
#include "dispatch_fixture.hpp"
#include "render/palette.hpp"
#include "support/buffer_rows.hpp"
#include "tui/buffer.hpp"

namespace orvane::app::testing {
namespace {

using Lines = std::vector<std::string>;
using term::MouseButton;
using term::MouseKind;

// Blocks "0", "1", … of three lines each: a blank spacer and two lines of text.
std::vector<bridge::Content> blocks(std::size_t count) {
  std::vector<bridge::Content> out;
  for (std::size_t i = 0; i < count; ++i) {
    bridge::Content& block = out.emplace_back();
    block.id = std::to_string(i);
    block.kind = "note";
    block.gap = 1;
    block.text = "block " + block.id + " line a\nblock " + block.id + " line b";
  }
  return out;
}

// Frames of a 120×40 screen, whose transcript has 30 rows, between keys and mouse events
// as the loop handles them.
class NewLinesMarker : public DispatchTest {
 protected:
  tui::Buffer buffer;
  // Bytes written straight to the terminal, past the frames: the clipboard's.
  std::string terminal;

  void SetUp() override { state.snapshot.generation = 2; }

  void frame() {
    buffer = tui::Buffer({0, 0, size.width, size.height});
    tui::Frame f{buffer, buffer.area(), {}};
    draw_frame(f, state);
  }

  // A whole snapshot with `count` blocks, as intake takes it, then its frame.
  void show(std::size_t count) {
    state.snapshot.blocks = blocks(count);
    state.blocks_as_drawn = 0;
    state.blocks_changed_to = kAllBlocks;
    frame();
  }

  void mouse(MouseKind kind, std::uint16_t column, std::uint16_t row) {
    const KeyContext keys{outbox, now, [this] { return term::Result<term::Size>{size, {}}; }};
    const MouseContext context{keys, [this](std::string_view bytes) {
                                 terminal += bytes;
                                 return std::error_code{};
                               }};
    ASSERT_FALSE(dispatch_mouse(state, context, {kind, MouseButton::Left, column, row}));
  }

  tui::Rect transcript() const { return state.regions.transcript; }
  std::uint16_t last_row() const { return transcript().bottom() - 1; }
  std::uint16_t scrollbar_column() const { return transcript().right() - 1; }

  // The marker's text when the transcript's last row shows it, else "".
  std::string marker() const {
    const tui::Color surface = render::Palette::make(false).surface;
    if (buffer.at(transcript().left(), last_row()).bg != surface) return "";
    const std::string row = test::buffer_rows(buffer)[last_row()];
    const std::size_t first = row.find_first_not_of(' ');
    const std::size_t last = row.find_last_not_of(" \u2590");
    return first == std::string::npos ? "" : row.substr(first, last + 1 - first);
  }

  // Whether a row of the transcript shows `text`.
  bool shows(const std::string& text) const {
    const Lines rows = test::buffer_rows(buffer);
    for (std::uint16_t y = transcript().top(); y < transcript().bottom(); ++y) {
      if (rows[y].find(text) != std::string::npos) return true;
    }
    return false;
  }

  std::optional<std::uint16_t> thumb_row() const {
    for (std::uint16_t y = transcript().top(); y < transcript().bottom(); ++y) {
      if (buffer.at(scrollbar_column(), y).symbol == "\u2590") return y;
    }
    return std::nullopt;
  }
};

// 20 blocks are 60 lines; a PageUp leaves the last 10 below the view.
TEST_F(NewLinesMarker, CountsTheLinesAddedWhileTheViewIsAboveTheEnd) {
  show(20);
  EXPECT_EQ(marker(), "") << "following";
  press(key(Key::PageUp));
  frame();
  EXPECT_EQ(marker(), "") << "nothing new yet";
  show(22);
  EXPECT_EQ(marker(), "\u2193 6 new lines \u00B7 End to follow");
  show(25);
  EXPECT_EQ(marker(), "\u2193 15 new lines \u00B7 End to follow");
  EXPECT_TRUE(shows("block 6 line b")) << "the view stays where it was";
  EXPECT_TRUE(shows("block 15 line b"));
  EXPECT_FALSE(shows("block 16 line a")) << "the marker covers the last row";
  // A block streaming into the end counts as well, and a removed one no more.
  state.snapshot.blocks = blocks(24);
  state.snapshot.blocks.back().text += "\nline c\nline d";
  state.blocks_as_drawn = 0;
  state.blocks_changed_to = kAllBlocks;
  frame();
  EXPECT_EQ(marker(), "\u2193 14 new lines \u00B7 End to follow");
  EXPECT_EQ(sent(), Lines{}) << "nothing goes to the bridge";
}

// Every way back to the end takes the marker away; lines that come after count from there.
TEST_F(NewLinesMarker, GoesAwayOnEveryWayBackToTheEnd) {
  struct Case {
    const char* name;
    std::function<void()> back;
    // The view stays at the end as more lines come; else it stays put and counts them.
    bool follows;
    std::string page = "";
  };
  const Case cases[] = {
      {"Ctrl+End in the composer", [this] { press(key(Key::End, kCtrl)); }, true},
      {"Ctrl+End in target mode",
       [this] {
         state.target_mode = true;
         state.target_index = 0;
         press(key(Key::End, kCtrl));
       },
       true},
      {"End on a sub-agent page", [this] { press(key(Key::End)); }, true, "agent"},
      {"Ctrl+End on a sub-agent page", [this] { press(key(Key::End, kCtrl)); }, true, "agent"},
      {"PageDown to the end",
       [this] {
         for (int i = 0; i < 3; ++i) press(key(Key::PageDown));
       },
       false},
      {"the wheel down to the end",
       [this] {
         for (int i = 0; i < 10; ++i) mouse(MouseKind::ScrollDown, 10, 10);
       },
       false},
      {"the scrollbar's thumb dragged to the bottom",
       [this] {
         const std::optional<std::uint16_t> thumb = thumb_row();
         ASSERT_TRUE(thumb);
         mouse(MouseKind::Down, scrollbar_column(), *thumb);
         mouse(MouseKind::Drag, scrollbar_column(), last_row());
         mouse(MouseKind::Up, scrollbar_column(), last_row());
       },
       true},
      {"a click on the marker",
       [this] {
         mouse(MouseKind::Down, 10, last_row());
         mouse(MouseKind::Up, 10, last_row());
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    state = LoopState{start};
    state.snapshot.agent_page = c.page;
    show(20);
    press(key(Key::PageUp));
    frame();
    show(22);
    ASSERT_NE(marker(), "");

    c.back();
    frame();
    EXPECT_EQ(marker(), "");
    EXPECT_FALSE(state.transcript_selection);
    EXPECT_FALSE(state.cache.selection);

    show(23);
    EXPECT_EQ(marker(), c.follows ? "" : "\u2193 3 new lines \u00B7 End to follow");
    EXPECT_EQ(shows("block 22 line b"), c.follows);
    EXPECT_TRUE(shows("block 21 line a"));
    EXPECT_EQ(terminal, "");
    EXPECT_EQ(sent(), Lines{});
  }
}

// Only the marker's cells follow the end: beside it the scrollbar and above it the
// transcript keep their presses, and once it is gone its row selects again.
TEST_F(NewLinesMarker, OnlyItsCellsAreItsClickTarget) {
  show(20);
  press(key(Key::PageUp));
  frame();
  show(22);
  ASSERT_NE(marker(), "");

  mouse(MouseKind::Down, 10, last_row() - 1);
  mouse(MouseKind::Up, 10, last_row() - 1);
  EXPECT_FALSE(state.follow) << "the row above is transcript";
  mouse(MouseKind::Down, scrollbar_column(), last_row());
  mouse(MouseKind::Up, scrollbar_column(), last_row());
  EXPECT_FALSE(state.follow) << "the scrollbar's track pages down";
  EXPECT_EQ(state.transcript_offset, 30u);
  frame();
  EXPECT_NE(marker(), "");

  press(key(Key::End, kCtrl));
  frame();
  press(key(Key::PageUp));
  frame();
  ASSERT_EQ(marker(), "");
  mouse(MouseKind::Down, 10, last_row());
  EXPECT_FALSE(state.follow);
  EXPECT_TRUE(state.press) << "without a marker the row starts a selection";
}

}  // namespace
}  // namespace orvane::app::testing
