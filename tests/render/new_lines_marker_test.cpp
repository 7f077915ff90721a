#include "render/new_lines_marker.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "support/buffer_rows.hpp"
#include "tui/buffer.hpp"

namespace orvane::render {
namespace {

const Palette kPalette = Palette::make(false);

// The full text is 30 columns wide with a two-digit count.
TEST(NewLinesMarker, TheLabelGivesUpItsHintThenItsWordsAtNarrowWidths) {
  struct Case {
    std::size_t width;
    std::string label;
  };
  const Case cases[] = {
      {80, "\u2193 12 new lines \u00B7 End to follow"},
      {30, "\u2193 12 new lines \u00B7 End to follow"},
      {29, "\u2193 12 new lines"},
      {14, "\u2193 12 new lines"},
      {13, "\u2193 12"},
      {4, "\u2193 12"},
      {3, "\u2193 \u2026"},
      {1, "\u2026"},
      {0, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(new_lines_label(12, c.width), c.label) << c.width;
}

// The marker covers the transcript's last row, and leaves the scrollbar's column to it.
TEST(NewLinesMarker, CoversTheLastRowBesideTheScrollbar) {
  const tui::Rect transcript{2, 3, 40, 10};
  Cache cache;
  cache.lines = Indexed<tui::Line>::from(std::vector<tui::Line>(10));
  EXPECT_EQ(new_lines_marker_area(cache, transcript), (tui::Rect{2, 12, 40, 1})) << "fits";
  cache.lines = Indexed<tui::Line>::from(std::vector<tui::Line>(11));
  EXPECT_EQ(new_lines_marker_area(cache, transcript), (tui::Rect{2, 12, 39, 1})) << "overflows";
  EXPECT_TRUE(new_lines_marker_area(cache, {2, 3, 40, 0}).empty());
}

// A bar on the surface colour hides the transcript row under it; the label sits in its
// middle in the accent colour, bold.
TEST(NewLinesMarker, DrawsACentredNoticeOverTheRow) {
  tui::Buffer buffer({0, 0, 40, 2});
  const tui::Style transcript = tui::Style{}.with_fg(kPalette.text);
  buffer.set_string(0, 0, "older transcript text", transcript);
  buffer.set_string(0, 1, std::string(40, 'x'), transcript);

  draw_new_lines_marker(buffer, {0, 1, 40, 1}, 7, kPalette);

  EXPECT_EQ(test::buffer_rows(buffer),
            (std::vector<std::string>{"older transcript text" + std::string(19, ' '),
                                      "     \u2193 7 new lines \u00B7 End to follow      "}));
  for (std::uint16_t x = 0; x < 40; ++x) {
    const tui::Cell& cell = buffer.at(x, 1);
    EXPECT_EQ(cell.bg, kPalette.surface) << x;
    if (cell.symbol != " ") {
      EXPECT_EQ(cell.fg, kPalette.accent) << x;
      EXPECT_EQ(cell.modifiers, tui::Modifier::Bold) << x;
    }
  }
}

}  // namespace
}  // namespace orvane::render
