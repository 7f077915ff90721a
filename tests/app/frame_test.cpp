#include "app/frame.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dispatch_fixture.hpp"
#include "render/palette.hpp"
#include "support/buffer_rows.hpp"
#include "tui/buffer.hpp"

namespace orvane::app::testing {
namespace {

using Lines = std::vector<std::string>;

// Frames drawn from the loop state at the terminal size, between keys, as the loop draws
// them between batches.
class FrameTest : public DispatchTest {
 protected:
  tui::Buffer buffer;

  void frame() {
    buffer = tui::Buffer({0, 0, size.width, size.height});
    tui::Frame f{buffer, buffer.area(), {}};
    draw_frame(f, state);
  }

  void press_and_draw(const KeyEvent& k) {
    const KeyDispatch result = press(k);
    ASSERT_FALSE(result.error) << result.error->message;
    frame();
  }

  // The transcript rows drawn on the focus colour, without the blanks around their text.
  Lines focused_rows() const {
    const tui::Color focus = render::Palette::make(false).focus;
    const tui::Rect area = state.regions.transcript;
    const Lines rows = test::buffer_rows(buffer);
    Lines out;
    for (std::uint16_t y = area.top(); y < area.bottom(); ++y) {
      if (buffer.at(area.left(), y).bg != focus) continue;
      const std::string& row = rows[y];
      const std::size_t first = row.find_first_not_of(' ');
      const std::size_t last = row.find_last_not_of(" \u2590");
      out.push_back(first == std::string::npos ? "" : row.substr(first, last + 1 - first));
    }
    return out;
  }

  // The transcript's rows, the scrollbar column left out.
  Lines transcript_rows() const {
    const tui::Rect area = state.regions.transcript;
    const Lines rows = test::buffer_rows(buffer);
    Lines out;
    for (std::uint16_t y = area.top(); y < area.bottom(); ++y) {
      out.push_back(rows[y].substr(0, rows[y].find_last_not_of(" \u2590") + 1));
    }
    return out;
  }
};

// Blocks named `names`, each two lines long under a blank spacer line; a click on either
// line sends the block's name.
std::vector<bridge::Content> named_blocks(const std::vector<std::string>& names,
                                          std::size_t words = 1) {
  std::vector<bridge::Content> blocks;
  for (const std::string& name : names) {
    bridge::Content& block = blocks.emplace_back();
    block.id = name;
    block.kind = "note";
    block.gap = 1;
    std::string tail;
    for (std::size_t i = 1; i < words; ++i) tail += " more";
    block.text = "block " + name + " line a" + tail + "\nblock " + name + " line b";
    block.operation = bridge::JsonValue{"\"" + name + "\""};
  }
  return blocks;
}

std::vector<std::string> numbered(std::size_t count, std::size_t from = 0) {
  std::vector<std::string> names;
  for (std::size_t i = from; i < from + count; ++i) names.push_back(std::to_string(i));
  return names;
}

// Enter acts on the target that is highlighted, whatever changed since target mode began.
TEST_F(FrameTest, TheHighlightIsTheTargetEnterActsOn) {
  struct Case {
    const char* name;
    // The change between the frame where block 8 is focused and the next one.
    std::vector<bridge::Content> blocks_after;
    std::uint16_t width_after;
    Lines focused;
  };
  std::vector<bridge::Content> prepended = named_blocks({"new"});
  prepended[0].text = "n1\nn2\nn3\nn4";
  for (bridge::Content& block : named_blocks(numbered(10))) prepended.push_back(block);
  const Case cases[] = {
      {"nothing", named_blocks(numbered(10)), 120, {"block 8 line a", "block 8 line b"}},
      // A block of 5 lines (its spacer included) in front: index 8 is now block 7.
      {"a snapshot prepends lines", prepended, 120, {"block 7 line a", "block 7 line b"}},
      // The first lines wrap onto three rows at 20 columns.
      {"a resize",
       named_blocks(numbered(10), 3),
       20,
       {"block 8 line a", "more more", "block 8 line b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    size = {120, 40};
    state = LoopState{start};
    state.snapshot.generation = 3;
    state.snapshot.blocks = named_blocks(numbered(10), c.width_after == 120 ? 1 : 3);
    frame();
    state.target_mode = true;
    state.target_index = 8;
    frame();
    ASSERT_EQ(focused_rows()[0].substr(0, 14), "block 8 line a");

    // A whole new snapshot, as intake takes it.
    state.snapshot.blocks = c.blocks_after;
    state.blocks_as_drawn = 0;
    state.blocks_changed_to = kAllBlocks;
    if (c.width_after != size.width) {
      size.width = c.width_after;
      state.cache.reset();
    }
    frame();
    EXPECT_EQ(focused_rows(), c.focused);
    press(key(Key::Enter));
    const std::string name = c.focused[0].substr(6, 1);
    EXPECT_EQ(sent(),
              Lines{R"({"generation":3,"operation":")" + name + R"(","type":"operation"})"});
  }
}

// The transcript offset is kept within what a frame can show, so that the next scroll
// moves from what is on screen, and growing again does not jump back.
TEST_F(FrameTest, AShrunkTranscriptScrollsFromWhatIsShown) {
  // 40 rows: 3 of top bar and 7 of composer leave 30 for the transcript.
  const auto lines = [](std::size_t count) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < count; ++i) out.push_back("L" + std::to_string(i));
    return out;
  };
  state.snapshot.lines = lines(80);
  state.follow = false;
  state.transcript_offset = 45;
  frame();
  ASSERT_EQ(transcript_rows()[0], "L45");

  struct Step {
    const char* name;
    std::size_t lines;
    std::optional<KeyEvent> key;
    std::string top;
  };
  const Step steps[] = {
      {"shrinks: the last page", 50, std::nullopt, "L20"},
      {"PageUp moves from there", 50, key(Key::PageUp), "L10"},
      {"shrinks again", 35, std::nullopt, "L5"},
      {"grows: stays", 80, std::nullopt, "L5"},
      {"PageDown", 80, key(Key::PageDown), "L15"},
  };
  for (const Step& step : steps) {
    state.snapshot.lines = lines(step.lines);
    if (step.key) press(*step.key);
    frame();
    EXPECT_EQ(transcript_rows()[0], step.top) << step.name;
  }
}

// A prompt body and a text panel scroll within their last full page: the text never
// leaves the box, and the way back starts at once.
TEST_F(FrameTest, PromptAndPanelTextScrollWithinTheirLastPage) {
  size = {60, 20};
  const auto body_top = [this](std::uint16_t row) {
    // The first word after the blanks and the panel's left border.
    const std::string text = test::buffer_rows(buffer)[row];
    const std::size_t first = text.find_first_not_of(" \u2502");
    return first == std::string::npos ? std::string()
                                      : text.substr(first, text.find(' ', first) - first);
  };

  // A 10-row transcript: the prompt box takes it all, six rows of it for the body from row 4.
  bridge::Prompt& prompt = state.snapshot.prompt.emplace();
  prompt.kind = "permission";
  prompt.id = "p";
  prompt.lines = {"P0", "P1", "P2", "P3", "P4", "P5", "P6", "P7"};
  prompt.choices = {{"Yes", "yes", "y"}};
  frame();
  ASSERT_EQ(body_top(4), "P0");
  struct Step {
    KeyEvent key;
    std::string top;
  };
  for (const Step& step : {Step{key(Key::PageDown), "P2"}, Step{key(Key::PageDown), "P2"},
                           Step{key(Key::PageUp), "P0"}}) {
    press_and_draw(step.key);
    EXPECT_EQ(body_top(4), step.top) << step.key;
  }

  // A page panel over the same 10 rows shows five rows of text from row 7.
  state.snapshot.prompt.reset();
  state.snapshot.panel_title = "Notes";
  state.snapshot.panel_layout = "page";
  for (std::size_t i = 0; i < 30; ++i)
    state.snapshot.panel_lines.push_back("T" + std::to_string(i));
  state.panel_scroll = 0;
  frame();
  ASSERT_EQ(body_top(7), "T0");
  for (const Step& step :
       {Step{key(Key::PageDown), "T10"}, Step{key(Key::PageDown), "T20"},
        Step{key(Key::PageDown), "T25"}, Step{key(Key::PageDown), "T25"}, Step{key(Key::Up), "T24"},
        Step{key(Key::Down), "T25"}, Step{key(Key::Down), "T25"}, Step{key(Key::Up), "T24"}}) {
    press_and_draw(step.key);
    EXPECT_EQ(body_top(7), step.top) << step.key;
  }
}

}  // namespace
}  // namespace orvane::app::testing
