/*
 * Tests the widgets that draw into a Buffer (Paragraph, Block, Clear and Scrollbar) and the thumb
 * and position_at arithmetic behind the scrollbar. Most tests fill a buffer with dots through
 * dotted, render a widget into a smaller area and compare the rows, so a cell drawn outside the
 * area, or left untouched inside it, shows up; style tests read single cells instead.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/buffer_rows.hpp"
#include "tui/block.hpp"
#include "tui/buffer.hpp"
#include "tui/clear.hpp"
#include "tui/paragraph.hpp"
#include "tui/scrollbar.hpp"

namespace orvane::tui {
namespace {

using test::buffer_rows;
using Rows = std::vector<std::string>;

Buffer dotted(Rect area) {
  // Every cell of area gets a '.' with default style; bottom() and right() are exclusive ends.
  Buffer buffer(area);
  for (std::uint16_t y = area.y; y < area.bottom(); ++y) {
    for (std::uint16_t x = area.x; x < area.right(); ++x) buffer.set_string(x, y, ".", {});
  }
  return buffer;
}

TEST(Paragraph, DrawsOneLinePerRowClippedToItsArea) {
  Buffer buffer = dotted({0, 0, 8, 4});
  const Paragraph paragraph{{Line({Span("hello "), Span("world")}), Line({Span("a\u4E2Db")}),
                             Line({Span("cut")}), Line({Span("never")})},
                            {}};
  // Worked: the area is 5 columns by 2 rows at (1, 1), so "hello world" is clipped to "hello", the
  // wide-character line fits in four columns, and the third and fourth lines get no row.
  render(paragraph, {1, 1, 5, 2}, buffer);
  EXPECT_EQ(buffer_rows(buffer), (Rows{"........", ".hello..", ".a\u4E2Db...", "........"}));
}

TEST(Paragraph, BaseStyleFillsTheAreaAndLineStyleOnlyItsSpans) {
  Buffer buffer({0, 0, 6, 2});
  const Style base = Style{}.with_fg(Named::White).with_bg(Named::Black);
  const Line line({Span("ab", Style{}.with_fg(Named::Red))}, Style{}.with_bg(Named::Blue));
  // The base style covers the whole 6 by 2 area; the line's blue background and the span's red
  // foreground apply only to the two span cells, so column 2 and the empty second row keep white
  // on black.
  render(Paragraph{{line}, base}, {0, 0, 6, 2}, buffer);
  EXPECT_EQ(buffer.at(0, 0).fg, Color{Named::Red});
  EXPECT_EQ(buffer.at(0, 0).bg, Color{Named::Blue});
  EXPECT_EQ(buffer.at(2, 0).fg, Color{Named::White});
  EXPECT_EQ(buffer.at(2, 0).bg, Color{Named::Black});
  EXPECT_EQ(buffer.at(5, 1).bg, Color{Named::Black});
}

struct BlockCase {
  const char* name;
  // screen is the expected dotted buffer after rendering into {1, 1, 5, 2}; inner is the Rect{x,
  // y, width, height} that inner gives for that area.
  Block block;
  Rows screen;
  Rect inner;
};

TEST(Block, DrawsBordersAndReportsItsInnerArea) {
  const BlockCase cases[] = {
      {"no borders", Block{}, {".......", ".......", ".......", "......."}, {1, 1, 5, 2}},
      {"all four",
       Block{.borders = Borders::All},
       {".......", ".┌───┐.", ".└───┘.", "......."},
       {2, 2, 3, 0}},
      {"left only, padded",
       Block{.borders = Borders::Left, .padding = {2, 1, 1, 0}},
       {".......", ".│.....", ".│.....", "......."},
       {4, 2, 1, 1}},
      {"right only",
       Block{.borders = Borders::Right},
       {".......", ".....│.", ".....│.", "......."},
       {1, 1, 4, 2}},
      {"left and right",
       Block{.borders = Borders::Left | Borders::Right},
       {".......", ".│...│.", ".│...│.", "......."},
       {2, 1, 3, 2}},
  };
  for (const BlockCase& c : cases) {
    SCOPED_TRACE(c.name);
    Buffer buffer = dotted({0, 0, 7, 4});
    // Worked: with all borders, top and bottom borders take both rows, leaving height 0 at y 2;
    // with the left border and padding, x moves from 1 to 4 (border plus the first padding value
    // 2) and one column and one row remain.
    render(c.block, {1, 1, 5, 2}, buffer);
    EXPECT_EQ(buffer_rows(buffer), c.screen);
    EXPECT_EQ(c.block.inner({1, 1, 5, 2}), c.inner);
  }
}

TEST(Block, StyleFillsTheAreaAndBorderStyleGoesOnTop) {
  Buffer buffer({0, 0, 4, 3});
  const Block block{.borders = Borders::Left,
                    .border_style = Style{}.with_fg(Named::Gray),
                    .style = Style{}.with_fg(Named::White).with_bg(Named::Blue)};
  // The area is 3 by 3 in a 4-wide buffer: the border cell takes the border foreground over the
  // block background, inner cells take the block style, and column 3 stays a default Cell.
  render(block, {0, 0, 3, 3}, buffer);
  EXPECT_EQ(buffer.at(0, 1).fg, Color{Named::Gray});
  EXPECT_EQ(buffer.at(0, 1).bg, Color{Named::Blue});
  EXPECT_EQ(buffer.at(2, 2).fg, Color{Named::White});
  EXPECT_EQ(buffer.at(2, 2).bg, Color{Named::Blue});
  EXPECT_EQ(buffer.at(3, 2), Cell{});
}

TEST(Block, InnerAreaSaturatesWhenPaddingExceedsTheArea) {
  const Block block{.borders = Borders::All, .padding = {5, 5, 5, 5}};
  // Borders and padding far larger than 6 by 3 give an empty rect rather than wrapping around.
  EXPECT_TRUE(block.inner({10, 10, 6, 3}).empty());
}

TEST(Clear, ResetsItsAreaToDefaultCells) {
  Buffer buffer = dotted({0, 0, 4, 2});
  buffer.set_style(buffer.area(), Style{}.with_bg(Named::Red).with_add(Modifier::Bold));
  // Cells 1 and 2 of row 0 become default Cells, shown as spaces, losing the red background and
  // bold; cells outside keep both.
  render(Clear{}, {1, 0, 2, 1}, buffer);
  EXPECT_EQ(buffer_rows(buffer), (Rows{".  .", "...."}));
  EXPECT_EQ(buffer.at(1, 0), Cell{});
  EXPECT_EQ(buffer.at(3, 0).bg, Color{Named::Red});
}

struct ThumbCase {
  std::size_t content;
  std::size_t position;
  std::uint16_t track;
  // start and end rows within the track; end is exclusive, so {0, 1} is one row.
  Thumb thumb;
};

TEST(Scrollbar, ThumbPositions) {
  const ThumbCase cases[] = {
      // D = content − 1 + track.
      {100, 0, 10, {0, 1}},     // 0 .. round(100/109) = 1
      {100, 50, 10, {5, 6}},    // round(500/109) = 5 .. round(600/109) = 6
      {100, 99, 10, {9, 10}},   // round(990/109) = 9 .. 10
      {100, 500, 10, {9, 10}},  // position past the end counts as the last
      {5, 0, 10, {0, 7}},       // 0 .. round(100/14) = 7
      {5, 4, 10, {3, 10}},      // round(40/14) = 3 .. 10
      {1, 0, 10, {0, 10}},      // a single position fills the track
      {21, 10, 20, {5, 15}},    // round(200/40) = 5 .. round(600/40) = 15
      {3, 1, 2, {1, 2}},        // round(2/4) = 1 (half rounds up) .. round(6/4) = 2
      {7, 6, 2, {1, 2}},        // round(12/8) = 2 is the end of the track: the thumb keeps one row
      {1000, 500, 3, {1, 2}},   // round(1500/1002) = 1 .. round(1509/1002) = 2
      {0, 0, 10, {0, 0}},       // no content: nothing
      {10, 0, 0, {0, 0}},       // no track: nothing
  };
  for (const ThumbCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "content " << c.content << " position " << c.position << " track " << c.track);
    const Thumb bar =
        thumb(Scrollbar{.content_length = c.content, .position = c.position}, c.track);
    EXPECT_EQ(bar.start, c.thumb.start);
    EXPECT_EQ(bar.end, c.thumb.end);
  }
}

// A dragged thumb follows the pointer: the position found for a row puts the thumb there.
TEST(Scrollbar, PositionAtIsTheInverseOfTheThumb) {
  const std::pair<std::size_t, std::uint16_t> shapes[] = {{100, 10}, {5, 10}, {21, 20}, {30, 31},
                                                          {1000, 3}, {7, 2},  {1, 10}};
  for (const auto& [content, track] : shapes) {
    SCOPED_TRACE(testing::Message() << "content " << content << " track " << track);
    const Scrollbar bar{.content_length = content};
    for (std::size_t position = 0; position < content; ++position) {
      const std::uint16_t start =
          thumb(Scrollbar{.content_length = content, .position = position}, track).start;
      // Many positions share a start row, so found need not equal position; only the row it maps
      // back to must match.
      const std::size_t found = position_at(bar, track, start);
      EXPECT_EQ(thumb(Scrollbar{.content_length = content, .position = found}, track).start, start)
          << "position " << position;
    }
    // The row equal to track, one past the last, maps to the last position.
    EXPECT_EQ(position_at(bar, track, track), content - 1) << "past the track: the last";
  }
  // Both empty shapes answer position 0.
  EXPECT_EQ(position_at(Scrollbar{.content_length = 0}, 10, 5), 0u) << "no content";
  EXPECT_EQ(position_at(Scrollbar{.content_length = 10}, 0, 5), 0u) << "no track";
}

TEST(Scrollbar, DrawsThumbAndTrackInTheRightmostColumn) {
  Buffer buffer = dotted({0, 0, 4, 5});
  const Scrollbar bar{.thumb_symbol = "▐",
                      .thumb_style = Style{}.with_fg(Named::Gray),
                      .track_symbol = " ",
                      .track_style = Style{}.with_bg(Named::Black),
                      .content_length = 5,
                      .position = 2};
  // D = 4 + 5: thumb from round(10/9) = 1 to round(35/9) = 4.
  render(bar, {0, 0, 3, 5}, buffer);
  // The track is the 5 rows of column 2, the rightmost of the 3-wide area, so column 3 stays
  // dotted; rows 1 to 3 hold the thumb and rows 0 and 4 the track.
  EXPECT_EQ(buffer_rows(buffer), (Rows{".. .", "..▐.", "..▐.", "..▐.", ".. ."}));
  EXPECT_EQ(buffer.at(2, 1).fg, Color{Named::Gray});
  EXPECT_EQ(buffer.at(2, 0).bg, Color{Named::Black});
  // Thumb cells take only thumb_style, so the track background does not show under the thumb.
  EXPECT_EQ(buffer.at(2, 1).bg, Color{Reset{}});
}

TEST(Scrollbar, DrawsNothingWithoutContent) {
  Buffer buffer = dotted({0, 0, 2, 3});
  render(Scrollbar{.content_length = 0}, {0, 0, 2, 3}, buffer);
  // With no content neither thumb nor track is drawn, so every cell stays a dot.
  EXPECT_EQ(buffer_rows(buffer), (Rows{"..", "..", ".."}));
}

}  // namespace
}  // namespace orvane::tui
