/*
 * Checks panel_area, which places a dialog panel inside a transcript region from its layout name,
 * item count, text lines, form and navigation, and nav_rect, which places the navigation column
 * inside a panel. Each case compares the returned Rect whole.
 */
#include "render/dialogs/panel_area.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane::render::dialogs {
namespace {

using tui::Rect;

// Items are identical placeholders; nav, when asked for, is an empty bridge::Nav, whose presence
// alone changes the placement.
bridge::Snapshot panel(std::string layout, std::size_t items, std::vector<std::string> lines,
                       bool nav = false) {
  bridge::Snapshot snapshot;
  snapshot.panel_title = "Panel";
  snapshot.panel_layout = std::move(layout);
  for (std::size_t i = 0; i < items; ++i) snapshot.items.push_back({"item", "", {}, ""});
  snapshot.panel_lines = std::move(lines);
  if (nav) snapshot.nav = bridge::Nav{};
  return snapshot;
}

// Where the panel goes for a snapshot over a transcript region.
struct Case {
  const char* name;
  Rect region;
  bridge::Snapshot snapshot;
  Rect expected;
};

// A page, or no layout, takes the region. A drawer sits at the bottom: 3 items need 7 rows, so it
// starts at y 33. A centred box is 90 wide with 5 columns on each side: 20 items give 20 rows at y
// 10, and 5 lines give 13 rows at y 13. "box" places like "centered". Navigation overrides the
// layout with a box inset 2 columns and 1 row. At x 65530 the width is cut to 5 so the panel ends
// at 65535.
TEST(PanelArea, PlacementFollowsLayoutItemsAndText) {
  const std::vector<std::string> two_short = {"one", "two"};
  const std::vector<std::string> five_short = {"a", "b", "c", "d", "e"};
  const Case cases[] = {
      {"page covers the region", {3, 2, 100, 40}, panel("page", 20, {}), {3, 2, 100, 40}},
      {"no layout is a page", {3, 2, 100, 40}, panel("", 0, two_short), {3, 2, 100, 40}},
      {"drawer of 3 items", {0, 0, 100, 40}, panel("drawer", 3, {}), {0, 33, 100, 7}},
      {"drawer of two short lines", {0, 0, 100, 40}, panel("drawer", 0, two_short), {0, 36, 100, 4}},
      {"centred box of 20 items", {0, 0, 100, 40}, panel("centered", 20, {}), {5, 10, 90, 20}},
      {"centred box of 5 lines", {0, 0, 100, 40}, panel("centered", 0, five_short), {5, 13, 90, 13}},
      {"tiny page", {1, 1, 6, 5}, panel("page", 1, {}), {1, 1, 6, 5}},
      {"tiny centred box takes the region", {1, 1, 6, 5}, panel("box", 1, {}), {1, 1, 6, 5}},
      {"tiny drawer with an item", {1, 1, 6, 5}, panel("drawer", 1, {}), {1, 1, 6, 5}},
      {"tiny drawer with a line", {1, 1, 6, 5}, panel("drawer", 0, {"x"}), {1, 3, 6, 3}},
      {"navigation box", {0, 0, 100, 40}, panel("drawer", 3, {}, true), {2, 1, 96, 38}},
      {"tiny navigation box", {0, 0, 6, 5}, panel("page", 0, {}, true), {0, 0, 6, 5}},
      {"no room past the last column", {65530, 65530, 10, 10}, panel("page", 0, {}),
       {65530, 65530, 5, 5}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(panel_area(c.region, c.snapshot), c.expected) << c.name;
  }
}

// A panel that shows a form is tall enough for the form's text, at least 3 rows to edit
// in and the 2 footer rows, within the region: the drawer's compact frame takes 2 rows
// more, a centred box's frame 5.
TEST(PanelArea, AFormGetsRoomToEdit) {
  // The form's title is "f" and its body is the given text; the other fields are left off or
  // empty.
  const auto with_form = [](std::string layout, std::vector<std::string> lines, std::string body) {
    bridge::Snapshot snapshot = panel(std::move(layout), 0, std::move(lines));
    snapshot.form = bridge::Form{"f", std::move(body), false, false, "", 0};
    return snapshot;
  };
  const std::vector<std::string> ten(10, "line");
  // Drawer: 3 edit rows + 2 footer + 2 frame = 7, and a five-line body gives 5 + 2 + 2 = 9. Box: 3
  // + 2 + 5 = 10 at y 15. 430 columns of body in 86 inner columns need 5 rows, giving 12. Short
  // regions cap the height.
  const Case cases[] = {
      {"drawer without text", {0, 0, 100, 40}, with_form("drawer", {}, ""), {0, 33, 100, 7}},
      {"drawer with a longer form", {0, 0, 100, 40}, with_form("drawer", {}, "a\nb\nc\nd\ne"),
       {0, 31, 100, 9}},
      {"drawer whose text is taller", {0, 0, 100, 40}, with_form("drawer", ten, ""),
       {0, 28, 100, 12}},
      {"drawer in a short region", {0, 0, 100, 5}, with_form("drawer", {}, ""), {0, 0, 100, 5}},
      {"centred box without text", {0, 0, 100, 40}, with_form("box", {}, ""), {5, 15, 90, 10}},
      {"centred box with a long form", {0, 0, 100, 40}, with_form("box", {}, std::string(430, 'x')),
       {5, 14, 90, 12}},
      {"centred box in a short region", {0, 0, 100, 9}, with_form("box", {}, ""), {5, 0, 90, 9}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(panel_area(c.region, c.snapshot), c.expected) << c.name;
  }
}

TEST(PanelArea, WrappedLinesCountTowardsTheHeight) {
  // 200 columns of text in a 90-column box (86 inner) need three rows.
  const bridge::Snapshot snapshot = panel("box", 0, {std::string(200, 'x')});
  EXPECT_EQ(panel_area({0, 0, 100, 40}, snapshot).height, 11);
}

TEST(NavRect, SitsUnderTheTitleAndIsAtMost24Wide) {
  // The column starts 2 columns right and 4 rows down and is 24 wide. Its height is the panel's
  // less 5: 38 gives 33. A 10 x 3 panel leaves width 6 and height 0.
  EXPECT_EQ(nav_rect({2, 1, 96, 38}), (Rect{4, 5, 24, 33}));
  EXPECT_EQ(nav_rect({0, 0, 10, 3}), (Rect{2, 3, 6, 0}));
}

}  // namespace
}  // namespace orvane::render::dialogs
