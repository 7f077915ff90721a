// The transcript search: Ctrl+x then "/" opens a field over the transcript's bottom row that
// takes every key, finds the query in every block and moves the view to the current hit.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "app/frame.hpp"
#include "app/paste.hpp"
#include "app/search.hpp"
#include "dispatch_fixture.hpp"
#include "render/palette.hpp"
#include "support/buffer_rows.hpp"
#include "tui/buffer.hpp"

namespace orvane::app::testing {
namespace {

using Rows = std::vector<std::string>;

// Blocks "entry i alpha" / "entry i beta" under a blank spacer line, three lines each;
// block 5 writes "Beta".
std::vector<bridge::Content> entries(std::size_t count) {
  std::vector<bridge::Content> blocks;
  for (std::size_t i = 0; i < count; ++i) {
    bridge::Content& block = blocks.emplace_back();
    block.id = "e" + std::to_string(i);
    block.kind = "note";
    block.gap = 1;
    const std::string n = std::to_string(i);
    block.text = "entry " + n + " alpha\nentry " + n + (i == 5 ? " Beta" : " beta");
  }
  return blocks;
}

// Keys and frames as the loop runs them: a frame after each key.
class SearchTest : public DispatchTest {
 protected:
  tui::Buffer buffer;

  void SetUp() override {
    size = {60, 16};
    state.snapshot.generation = 1;
    state.snapshot.blocks = entries(30);
    frame();
  }

  void frame() {
    buffer = tui::Buffer({0, 0, size.width, size.height});
    tui::Frame f{buffer, buffer.area(), {}};
    draw_frame(f, state);
  }

  void keys(const std::vector<KeyEvent>& list) {
    for (const KeyEvent& k : list) {
      const KeyDispatch result = press(k);
      ASSERT_FALSE(result.error);
      ASSERT_FALSE(result.quit);
      frame();
    }
  }

  void open_and_type(std::string_view query) {
    keys({ctrl(U'x'), ch(U'/')});
    for (char c : query) keys({ch(static_cast<unsigned char>(c))});
  }

  // The transcript's rows, without the blanks around them and the scrollbar.
  Rows transcript_rows() const {
    const tui::Rect area = state.regions.transcript;
    const Rows rows = test::buffer_rows(buffer);
    Rows out;
    for (std::uint16_t y = area.top(); y < area.bottom(); ++y) {
      const std::string& row = rows[y];
      const std::size_t first = std::min(row.find_first_not_of(' '), row.size());
      out.push_back(row.substr(first, row.find_last_not_of(" \u2590") + 1 - first));
    }
    return out;
  }

  std::string field_row() const { return transcript_rows().back(); }

  bool shows(std::string_view text) const {
    const Rows rows = transcript_rows();
    return std::any_of(rows.begin(), rows.end() - 1, [&](const std::string& row) { return row == text; });
  }

  void TearDown() override { EXPECT_EQ(sent(), std::vector<std::string>{}) << "the search sent a message"; }
};

TEST_F(SearchTest, TheFieldShowsTheQueryAndWhichHitIsCurrent) {
  open_and_type("");
  EXPECT_EQ(field_row(), "/ \u258F");
  struct Step {
    const char* name;
    std::vector<KeyEvent> keys;
    const char* field;
    const char* shown;  // a transcript row that must be in view
  };
  // The view follows the end, so the first hit is the newest; Enter and Up go to older hits,
  // Down to newer ones, and both ends wrap around.
  const Step steps[] = {
      {"typed", {ch(U'b'), ch(U'e'), ch(U't'), ch(U'a')}, "/ beta\u258F", "entry 29 beta"},
      {"smart case finds both cases", {}, "/ beta\u258F", nullptr},
      {"Enter", {key(Key::Enter)}, "/ beta\u258F", "entry 28 beta"},
      {"Up", {key(Key::Up)}, "/ beta\u258F", "entry 27 beta"},
      {"Down", {key(Key::Down), key(Key::Down)}, "/ beta\u258F", "entry 29 beta"},
      {"Down wraps to the oldest", {key(Key::Down)}, "/ beta\u258F", "entry 0 beta"},
      {"Up wraps to the newest", {key(Key::Up)}, "/ beta\u258F", "entry 29 beta"},
      {"a capital makes case matter", {key(Key::Home), ch(U'B'), key(Key::Delete)}, "/ B\u258Feta", "entry 5 Beta"},
      {"no match", {ch(U'x')}, "/ Bx\u258Feta", "entry 29 beta"},
  };
  const char* const statuses[] = {"30 of 30", "30 of 30", "29 of 30", "28 of 30", "30 of 30",
                                  "1 of 30",  "30 of 30", "1 of 1",   "no matches"};
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    const Step& step = steps[i];
    keys(step.keys);
    const std::string row = field_row();
    EXPECT_TRUE(row.starts_with(step.field)) << step.name << ": " << row;
    EXPECT_TRUE(row.ends_with(std::string(" ") + statuses[i])) << step.name << ": " << row;
    if (step.shown) {
      EXPECT_TRUE(shows(step.shown)) << step.name << "\n" << ::testing::PrintToString(transcript_rows());
    }
  }
}

TEST_F(SearchTest, EscPutsTheViewBackAndTabKeepsIt) {
  struct Case {
    const char* name;
    bool scrolled;  // PageUp before the search
    KeyEvent close;
    bool kept;
  };
  const Case cases[] = {
      {"Esc from the end", false, key(Key::Esc), false},
      {"Esc from above", true, key(Key::Esc), false},
      {"Ctrl+c as Esc", true, ctrl(U'c'), false},
      {"Tab", false, key(Key::Tab), true},
  };
  for (const Case& c : cases) {
    state.follow = true;
    frame();
    if (c.scrolled) keys({key(Key::PageUp)});
    const std::size_t offset = state.transcript_offset;
    const bool follow = state.follow;
    open_and_type("entry 3 ");
    ASSERT_TRUE(shows("entry 3 beta")) << c.name;
    const std::size_t at_hit = state.transcript_offset;
    keys({c.close});
    EXPECT_FALSE(state.search) << c.name;
    if (c.kept) {
      EXPECT_FALSE(state.follow) << c.name;
      EXPECT_EQ(state.transcript_offset, at_hit) << c.name;
      EXPECT_TRUE(shows("entry 3 beta")) << c.name;
    } else {
      EXPECT_EQ(state.follow, follow) << c.name;
      EXPECT_EQ(state.transcript_offset, offset) << c.name;
    }
    // Keys go to the composer again.
    keys({ch(U'z')});
    EXPECT_EQ(state.composer.text, "z") << c.name;
    set_composer("");
  }
}

// While the field is open it takes the keys that would otherwise act: the composer, the
// chord and the target keys see none of them, and a paste goes into the field.
TEST_F(SearchTest, TheOpenFieldTakesEveryKeyAndPaste) {
  open_and_type("alp");
  keys({ctrl(U'x'), ch(U'm'), key(Key::Backspace), key(Key::Backspace)});
  route_paste(state, "ent\nry\x1b[31m", now);
  frame();
  EXPECT_TRUE(field_row().starts_with("/ alent ry[31m\u258F")) << field_row();
  EXPECT_EQ(state.composer.text, "");
  EXPECT_FALSE(state.chord);
  EXPECT_FALSE(state.target_mode);
}

// Scrolled to the top, the first hit is the newest one at or above the last line shown.
TEST_F(SearchTest, TheFirstHitIsTheNewestAtOrAboveTheViewsBottom) {
  state.follow = false;
  state.transcript_offset = 2;
  frame();
  // The last row shows block 2's "alpha" line; its "beta" line is below the view.
  ASSERT_EQ(transcript_rows(), (Rows{"entry 0 beta", "", "entry 1 alpha", "entry 1 beta", "", "entry 2 alpha"}));
  open_and_type("beta");
  EXPECT_TRUE(field_row().ends_with(" 2 of 30")) << field_row();
  EXPECT_EQ(state.transcript_offset, 2u);
}

TEST_F(SearchTest, VisibleMatchesAreMarkedAndTheCurrentOneMoreStrongly) {
  open_and_type("entry 2");
  keys({key(Key::Up)});
  const render::Palette palette = render::Palette::make(false);
  const tui::Rect area = state.regions.transcript;
  const Rows rows = test::buffer_rows(buffer);
  std::vector<std::string> marked;
  for (std::uint16_t y = area.top(); y + 1 < area.bottom(); ++y) {
    std::string row;
    for (std::uint16_t x = area.left(); x < area.right(); ++x) {
      const tui::Cell& cell = buffer.at(x, y);
      row += cell.bg == palette.accent ? 'C' : cell.bg == palette.muted ? 'm' : '.';
    }
    if (row.find_first_not_of('.') != std::string::npos) {
      marked.push_back(rows[y].substr(0, rows[y].find_last_not_of(" \u2590") + 1) + " | " +
                       row.substr(0, row.find_last_not_of('.') + 1));
    }
  }
  const Rows expected = {
      "  entry 28 alpha | ..mmmmmmm",
      "  entry 28 beta | ..mmmmmmm",
      "  entry 29 alpha | ..CCCCCCC",
      "  entry 29 beta | ..mmmmmmm",
  };
  EXPECT_EQ(marked, expected);
}

// With the text gathered a few blocks a turn, the field counts the hits found so far, the
// current hit stays put as hits are appended, and the starting hit ends as a whole count
// would choose it once the block at the view's bottom is gathered.
TEST_F(SearchTest, HitsAreCountedAsTheTextIsGatheredInSlices) {
  enum class Act { Type, Gather, Enter };
  struct Step {
    Act act;
    const char* status;
    const char* shown;  // a transcript row that must be in view, if any
  };
  struct Case {
    const char* name;
    bool at_top;  // scrolled to the top before the search, else following the end
    std::size_t slice;
    const char* typed;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"following the end", false, 4, "beta",
       {{Act::Type, "4 of 4+", "entry 3 beta"},
        {Act::Gather, "8 of 8+", "entry 7 beta"},
        {Act::Gather, "12 of 12+", "entry 11 beta"}}},
      {"moved before gathering ends", false, 4, "beta",
       {{Act::Type, "4 of 4+", nullptr},
        {Act::Enter, "3 of 4+", "entry 2 beta"},
        {Act::Gather, "3 of 8+", "entry 2 beta"}}},
      {"scrolled to the top", true, 1, "beta",
       {{Act::Type, "1 of 1+", nullptr},
        {Act::Gather, "2 of 2+", nullptr},
        {Act::Gather, "2 of 3+", nullptr},
        {Act::Gather, "2 of 4+", nullptr}}},
      {"found again past the first slices", false, 10, "entry 2",
       {{Act::Type, "2 of 2+", "entry 2 beta"},
        {Act::Gather, "2 of 2+", "entry 2 beta"},
        {Act::Gather, "22 of 22", "entry 29 beta"}}},
      {"nothing found yet", false, 10, "entry 29",
       {{Act::Type, "searching", nullptr},
        {Act::Gather, "searching", nullptr}}},
  };
  for (const Case& c : cases) {
    state.search_slice = {std::chrono::hours(1), c.slice};
    state.follow = !c.at_top;
    state.transcript_offset = 0;
    frame();
    open_and_type(c.typed);
    for (const Step& step : c.steps) {
      if (step.act == Act::Gather) gather_search(state);
      if (step.act == Act::Enter) press(key(Key::Enter));
      frame();
      EXPECT_TRUE(field_row().ends_with(std::string(" ") + step.status)) << c.name << ": " << field_row();
      if (step.shown) {
        EXPECT_TRUE(shows(step.shown)) << c.name << "\n" << ::testing::PrintToString(transcript_rows());
      }
    }
    // Once all is gathered the count is whole, and the current hit is the one the user went
    // to, or the one a search with everything gathered at once starts from.
    const std::optional<std::size_t> went_to = state.search->current;
    const bool moved = state.search->moved;
    while (search_gathering(state)) gather_search(state);
    frame();
    const std::optional<std::size_t> current = state.search->current;
    const std::size_t total = state.search->counts.total;
    if (moved) {
      EXPECT_EQ(current, went_to) << c.name;
    }
    keys({key(Key::Esc)});
    state.search_slice = {std::chrono::hours(1), SIZE_MAX};
    open_and_type(c.typed);
    EXPECT_EQ(state.search->counts.total, total) << c.name;
    if (!moved) {
      EXPECT_EQ(state.search->current, current) << c.name;
    }
    keys({key(Key::Esc)});
  }
}

// After a resize a long transcript lays out only what is shown, and the rest in later
// slices; a hit in a block far above is found and shown all the same.
TEST_F(SearchTest, HitsInBlocksNotLaidOutYetAreFoundAndShown) {
  state.snapshot.blocks = entries(1000);
  frame();
  size = {50, 16};
  state.cache.reset();
  frame();
  ASSERT_LT(state.cache.stale_from, 1000u);
  open_and_type("entry 3 ");
  EXPECT_TRUE(field_row().ends_with(" 2 of 2")) << field_row();
  EXPECT_TRUE(shows("entry 3 beta")) << ::testing::PrintToString(transcript_rows());
  keys({key(Key::Up)});
  EXPECT_TRUE(shows("entry 3 alpha")) << ::testing::PrintToString(transcript_rows());
}

}  // namespace
}  // namespace orvane::app::testing
