/*
 * Checks control_layout, which fits the composer's control row into a width: agent, model (with
 * provider) and effort labels on the left, and a context status with an optional meter ending at
 * the right edge. It also checks the hit tests composer_control_at and composer_context_at, which
 * map a screen cell of a composer rectangle to an item's command or to the context part. The
 * degrade table pins the width at which each piece is given up. The hit-test cases place an
 * 80-column composer and check which columns map to what.
 */
#include "render/control_layout.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "render/composer_geometry.hpp"
#include "render/composer_hits.hpp"
#include "unicode/width.hpp"

namespace orvane::render {
namespace {

std::vector<std::string> labels(const ControlLayout& layout) {
  std::vector<std::string> out;
  for (const ControlItem& item : layout.items) out.push_back(item.label);
  return out;
}

// Every field is set: a three-part context label joined by middle dots and a 200000 window, so the
// status starts at full length with its meter.
bridge::Snapshot full_snapshot() {
  bridge::Snapshot snapshot;
  snapshot.agent = "build";
  snapshot.model = "sonnet";
  snapshot.provider = "anthropic";
  snapshot.effort = "high";
  snapshot.context_label = "12% \u00B7 24k / 200k \u00B7 $0.12";
  snapshot.context_window = 200000;
  return snapshot;
}

// status_x is where the status part starts. gap is status_x minus the width of the labels and
// their three-column separators. At 68, Build, sonnet and high take 5 + 3 + 6 + 3 + 4 = 21, so the
// gap is 32 - 21 = 11.
struct DegradeCase {
  std::size_t width;
  std::vector<std::string> items;
  std::string status;
  bool meter;
  std::size_t status_x;
  std::size_t gap;
};

// Each width is the narrowest at which a step still fits, or the first at which the next
// thing has been given up.
TEST(ControlLayout, GivesThingsUpOneStepAtATimeAsTheRowNarrows) {
  // The order of giving up is: provider, effort, the status's third part, the meter, its second
  // part, then cutting the labels. A step that just fits leaves a gap of 2. At 69 the status part
  // is 69 - 33 = 36 columns: the 24-column status plus the meter.
  const std::string two = "12% \u00B7 24k / 200k";
  const std::string three = two + " \u00B7 $0.12";
  const std::vector<DegradeCase> cases = {
      {69, {"Build", "sonnet anthropic", "high"}, three, true, 33, 2},
      {68, {"Build", "sonnet", "high"}, three, true, 32, 11},
      {59, {"Build", "sonnet", "high"}, three, true, 23, 2},
      {58, {"Build", "sonnet"}, three, true, 22, 8},
      {52, {"Build", "sonnet"}, three, true, 16, 2},
      {51, {"Build", "sonnet"}, two, true, 23, 9},
      {44, {"Build", "sonnet"}, two, true, 16, 2},
      {43, {"Build", "sonnet"}, two, false, 27, 13},
      {32, {"Build", "sonnet"}, two, false, 16, 2},
      {31, {"Build", "sonnet"}, "12%", false, 28, 14},
      {19, {"Build", "sonnet"}, "12%", false, 16, 2},
      // Nothing left to give up: the model label is cut, then dropped once only its
      // ellipsis would fit, then the agent label likewise.
      {18, {"Build", "sonn\u2026"}, "12%", false, 15, 2},
      {15, {"Build", "s\u2026"}, "12%", false, 12, 2},
      {12, {"Build"}, "12%", false, 9, 4},
      {10, {"Build"}, "12%", false, 7, 2},
      {8, {"Bu\u2026"}, "12%", false, 5, 2},
      {4, {}, "12%", false, 1, 1},
      // The status itself is cut to the row.
      {2, {}, "1\u2026", false, 0, 0},
  };
  const bridge::Snapshot snapshot = full_snapshot();
  for (const DegradeCase& c : cases) {
    const ControlLayout layout = control_layout(snapshot, c.width);
    EXPECT_EQ(labels(layout), c.items) << "width " << c.width;
    EXPECT_EQ(layout.status, c.status) << "width " << c.width;
    EXPECT_EQ(layout.meter, c.meter) << "width " << c.width;
    EXPECT_EQ(layout.status_x, c.status_x) << "width " << c.width;
    EXPECT_EQ(layout.gap, c.gap) << "width " << c.width;
  }
}

// Without a provider to drop first, effort is the first thing given up, at 58 rather than the full
// snapshot's 68 where the provider goes.
TEST(ControlLayout, EffortGoesAtOnceWhenThereIsNoProvider) {
  bridge::Snapshot snapshot = full_snapshot();
  snapshot.provider.clear();
  EXPECT_EQ(labels(control_layout(snapshot, 59)),
            (std::vector<std::string>{"Build", "sonnet", "high"}));
  EXPECT_EQ(labels(control_layout(snapshot, 58)), (std::vector<std::string>{"Build", "sonnet"}));
}

TEST(ControlLayout, CommandsFollowTheItems) {
  const ControlLayout layout = control_layout(full_snapshot(), 200);
  ASSERT_EQ(layout.items.size(), 3u);
  EXPECT_EQ(layout.items[0].command, "/agent");
  EXPECT_EQ(layout.items[1].command, "/model");
  EXPECT_EQ(layout.items[2].command, "/effort");
}

// An empty label reads "unavailable". A missing or zero window appends " ?". Empty parts between
// dots are dropped, so a label made only of separators also becomes "unavailable".
TEST(ControlLayout, StatusWithoutLabelOrWindow) {
  struct Case {
    std::string label;
    std::optional<std::uint64_t> window;
    std::string want;
  };
  const std::vector<Case> cases = {
      {"", std::nullopt, "unavailable ?"},
      {"", 0, "unavailable ?"},
      {" \u00B7  \u00B7 ", 1000, "unavailable"},
      {"a \u00B7  \u00B7 b", std::nullopt, "a \u00B7 b ?"},
      {"5%", 1000, "5%"},
  };
  for (const Case& c : cases) {
    bridge::Snapshot snapshot;
    snapshot.context_label = c.label;
    snapshot.context_window = c.window;
    EXPECT_EQ(control_layout(snapshot, 100).status, c.want) << "label '" << c.label << "'";
  }
}

// Only a lowercase ASCII first letter is raised. A non-ASCII letter, a digit and the empty string
// come back unchanged.
TEST(ControlLayout, AgentLabelStartsWithACapitalAsciiLetter) {
  for (const auto& [agent, want] :
       std::vector<std::pair<std::string, std::string>>{{"build", "Build"},
                                                        {"Plan", "Plan"},
                                                        {"\u00E9crire", "\u00E9crire"},
                                                        {"", ""},
                                                        {"2nd", "2nd"}}) {
    bridge::Snapshot snapshot;
    snapshot.agent = agent;
    EXPECT_EQ(control_layout(snapshot, 100).items.at(0).label, want);
  }
}

TEST(ControlLayout, StatusPartEndsAtTheRightEdge) {
  bridge::Snapshot snapshot = full_snapshot();
  // The label is 7 columns, so the meter and status together take kMeterWidth + 7 and end at
  // column 80.
  snapshot.context_label = "\u65E5\u672C 5%";  // wide characters count two columns
  const ControlLayout layout = control_layout(snapshot, 80);
  EXPECT_TRUE(layout.meter);
  EXPECT_EQ(layout.status_x + kMeterWidth + 7, 80u);
}

// A composer of 80 columns at the bottom of a 40-row screen: the control row is row 38,
// the controls start at column 5 and the row is 71 columns wide.
class ComposerHitTest : public testing::Test {
 protected:
  // A one-part status with a nonzero window draws as plain "12%" with no " ?", and the only items
  // are agent and model.
  ComposerHitTest() {
    snapshot.agent = "build";
    snapshot.model = "sonnet";
    snapshot.context_label = "12%";
    snapshot.context_window = 1000;
  }
  const tui::Rect composer{0, 33, 80, 7};
  bridge::Snapshot snapshot;
};

// Build covers 5 to 9 and sonnet 13 to 18; the separator between them and the rows above and below
// hit nothing, and column 65 is context, not a control.
TEST_F(ComposerHitTest, ControlsCoverTheirLabelsOnly) {
  struct Case {
    std::uint16_t column, row;
    std::optional<std::string_view> want;
  };
  const std::vector<Case> cases = {
      {4, 38, std::nullopt},  {5, 38, "/agent"},     {9, 38, "/agent"},      {10, 38, std::nullopt},
      {12, 38, std::nullopt}, {13, 38, "/model"},    {18, 38, "/model"},     {19, 38, std::nullopt},
      {5, 37, std::nullopt},  {5, 39, std::nullopt}, {65, 38, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(composer_control_at(composer, snapshot, c.column, c.row), c.want)
        << "column " << c.column << " row " << c.row;
  }
}

TEST_F(ComposerHitTest, ContextCoversMeterAndStatus) {
  // Status "12%" and the meter take 15 columns ending at 71: they start at column 5 + 56.
  struct Case {
    std::uint16_t column, row;
    bool want;
  };
  const std::vector<Case> cases = {
      {60, 38, false}, {61, 38, true},  {75, 38, true},
      {76, 38, false}, {61, 37, false}, {61, 39, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(composer_context_at(composer, snapshot, c.column, c.row), c.want)
        << "column " << c.column << " row " << c.row;
  }
}

// Two queued lines make the composer two rows taller and two rows higher, so its bottom and
// control row stay at 38 and the hits are unchanged.
TEST_F(ComposerHitTest, QueuedMessagesMoveTheControlRow) {
  snapshot.queue_lines = {"one", "two"};
  const tui::Rect taller{0, 31, 80, 9};
  EXPECT_EQ(composer_control_at(taller, snapshot, 5, 38), "/agent");
  EXPECT_TRUE(composer_context_at(taller, snapshot, 61, 38));
}

// On a sub-agent page neither hit test claims a cell, even where the main page's controls would
// be.
TEST_F(ComposerHitTest, NothingHitsOnASubAgentPage) {
  snapshot.agent_page = "task-1";
  EXPECT_EQ(composer_control_at(composer, snapshot, 5, 38), std::nullopt);
  EXPECT_FALSE(composer_context_at(composer, snapshot, 61, 38));
}

// What each column of the composer's control row hits: a for "/agent", m for "/model",
// c for the context status, "." for nothing.
std::string hit_map(tui::Rect composer, const bridge::Snapshot& snapshot) {
  // composer_rows gives the control row's y, so the map follows the same geometry the hit tests
  // use.
  const std::uint16_t row = composer_rows(composer, 0).controls.y;
  std::string map;
  for (std::uint16_t x = composer.x; x < composer.right(); ++x) {
    const std::optional<std::string_view> control = composer_control_at(composer, snapshot, x, row);
    const bool context = composer_context_at(composer, snapshot, x, row);
    if (control && context) {
      map += '!';
    } else if (context) {
      map += 'c';
    } else {
      // The command's second character names it in the map: a for "/agent", m for "/model".
      map += control ? (*control)[1] : '.';
    }
  }
  return map;
}

// With the long agent at 25 columns the model is dropped rather than overlap the status. Every
// width from 9 to 80 is then scanned for a cell claimed twice.
TEST_F(ComposerHitTest, NarrowRowsKeepTheControlsOffTheStatus) {
  struct Case {
    std::string agent;
    std::uint16_t width;
    std::string want;
  };
  const std::vector<Case> cases = {
      {"build", 25, ".....aaaaa...mmm..ccc...."},
      // A long agent label leaves the model no room beside the status.
      {"orchestrator", 25, ".....aaaaaaaaaaa..ccc...."},
      {"build", 14, ".......ccc...."},
  };
  for (const Case& c : cases) {
    snapshot.agent = c.agent;
    EXPECT_EQ(hit_map({0, 33, c.width, 7}, snapshot), c.want) << c.agent << " at " << c.width;
  }
  for (std::uint16_t width = 9; width <= 80; ++width) {
    snapshot.agent = "orchestrator";
    EXPECT_EQ(hit_map({0, 33, width, 7}, snapshot).find('!'), std::string::npos) << width;
    // The controls are 9 columns narrower than the composer, as 80 gives the 71-column row.
    const ControlLayout layout = control_layout(snapshot, width - 9u);
    // The labels, their separators and two blank columns before the status.
    std::size_t items = 0;
    // Each label plus 3 counts its separator. Summed over all items this is the labels, their
    // separators and 3 trailing columns, one more than the two blanks required, hence items - 1.
    for (const ControlItem& item : layout.items) items += unicode::text_width(item.label) + 3;
    if (!layout.items.empty()) {
      EXPECT_LE(items - 1, layout.status_x) << width;
    }
  }
}

TEST_F(ComposerHitTest, EffortControlFollowsTheModel) {
  snapshot.effort = "high";
  // Build(5-9) · sonnet(13-18) · high(22-25)
  EXPECT_EQ(composer_control_at(composer, snapshot, 21, 38), std::nullopt);
  EXPECT_EQ(composer_control_at(composer, snapshot, 22, 38), "/effort");
  EXPECT_EQ(composer_control_at(composer, snapshot, 25, 38), "/effort");
  EXPECT_EQ(composer_control_at(composer, snapshot, 26, 38), std::nullopt);
}

}  // namespace
}  // namespace orvane::render
