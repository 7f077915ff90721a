/*
 * Checks editor_view, which lays the editor's text out as rows of a given width and at most a
 * given height, showing the cursor glyph and any selection. For each editor, secret flag, width
 * and height, a parameterised table gives the styled rows expected. Further tests check which rows
 * are shown once the text is taller than the view. The last test compares the view at every cursor
 * position with the matching slice of the whole text laid out at once. That slice is found from
 * the cursor glyph's row, so it follows the same rule of keeping the cursor row last once
 * scrolled.
 */
#include "render/editor_view.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "support/line_text.hpp"
#include "unicode/grapheme.hpp"

namespace orvane::render {
namespace {

const Palette kPalette = Palette::make(false);

// Each row becomes "[style]text[]" runs named with the test palette.
std::vector<std::string> styled_rows(const std::vector<tui::Line>& lines) {
  const test::ColorNames names = test::color_names(kPalette);
  std::vector<std::string> out;
  for (const tui::Line& line : lines) out.push_back(test::line_text(line, names));
  return out;
}

// Drops styles, keeping only text, so the cursor glyph can be searched for.
std::vector<std::string> plain_rows(const std::vector<tui::Line>& lines) {
  std::vector<std::string> out;
  for (const tui::Line& line : lines) out.push_back(test::plain_text(line));
  return out;
}

// Without an anchor there is no selection; an anchor equal to the cursor also selects nothing.
editor::Editor editor_with(std::string text, std::size_t cursor,
                           std::optional<std::size_t> anchor = {}) {
  editor::Editor editor;
  editor.text = std::move(text);
  editor.cursor = cursor;
  editor.anchor = anchor;
  return editor;
}

using Rows = std::vector<std::string>;

// One table row: the name also becomes the test's name, and want lists the styled rows expected.
struct ViewCase {
  std::string name;
  editor::Editor editor;
  bool secret;
  std::uint16_t width, height;
  Rows want;  // styled
};

class EditorViewTest : public testing::TestWithParam<ViewCase> {};

TEST_P(EditorViewTest, Rows) {
  const ViewCase& c = GetParam();
  EXPECT_EQ(styled_rows(editor_view(c.editor, c.secret, kPalette, c.width, c.height)), c.want);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, EditorViewTest,
    testing::Values(
        ViewCase{"empty_shows_the_cursor_alone", editor_with("", 0), false, 10, 3,
                 {"[fg=accent]\u258F[]"}},
        ViewCase{"cursor_inside", editor_with("ab", 1), false, 10, 3,
                 {"[fg=text]a[][fg=accent]\u258F[][fg=text]b[]"}},
        ViewCase{"cursor_glyph_fits_the_last_column", editor_with("abcdefghi", 9), false, 10, 3,
                 {"[fg=text]abcdefghi[][fg=accent]\u258F[]"}},
        ViewCase{"cursor_glyph_takes_a_column", editor_with("abcdefghij", 10), false, 10, 3,
                 {"[fg=text]abcdefghij[]", "[fg=accent]\u258F[]"}},
        ViewCase{"line_feeds_start_rows", editor_with("a\n\nb", 0), false, 10, 5,
                 {"[fg=accent]\u258F[][fg=text]a[]", "", "[fg=text]b[]"}},
        ViewCase{"cursor_at_an_empty_line_end", editor_with("a\n", 2), false, 10, 5,
                 {"[fg=text]a[]", "[fg=accent]\u258F[]"}},
        ViewCase{"selection_in_reverse_accent", editor_with("abcd", 3, 1), false, 10, 3,
                 {"[fg=text]a[][fg=background bg=accent]bc[][fg=accent]\u258F[][fg=text]d[]"}},
        ViewCase{"anchor_on_the_cursor_selects_nothing", editor_with("ab", 1, 1), false, 10, 3,
                 {"[fg=text]a[][fg=accent]\u258F[][fg=text]b[]"}},
        ViewCase{"secret_hides_every_grapheme", editor_with("pa\u0301ss", 4, 0), true, 10, 3,
                 {"[fg=background bg=accent]\u2022\u2022[][fg=accent]\u258F[][fg=text]\u2022\u2022[]"}},
        ViewCase{"secret_keeps_line_breaks", editor_with("ab\ncd", 5), true, 10, 3,
                 {"[fg=text]\u2022\u2022[]", "[fg=text]\u2022\u2022[][fg=accent]\u258F[]"}},
        ViewCase{"tab_shows_escaped", editor_with("a\tb", 3), false, 10, 3,
                 {"[fg=text]a\\tb[][fg=accent]\u258F[]"}},
        ViewCase{"escape_sequence_cannot_reach_the_terminal", editor_with("\x1b[2J\r\x7f", 0), false, 20, 3,
                 {"[fg=accent]\u258F[][fg=text]\\u{1b}[2J\\r\\u{7f}[]"}},
        ViewCase{"escapes_wrap_whole", editor_with("abcd\t", 0), false, 5, 3,
                 {"[fg=accent]\u258F[][fg=text]abcd[]", "[fg=text]\\t[]"}},
        ViewCase{"wide_graphemes_stand_alone_when_wider_than_the_row", editor_with("\u65E5\u672C", 6), false, 1, 5,
                 {"[fg=text]\u65E5[]", "[fg=text]\u672C[]", "[fg=accent]\u258F[]"}},
        ViewCase{"width_0_counts_as_1", editor_with("ab", 2), false, 0, 5,
                 {"[fg=text]a[]", "[fg=text]b[]", "[fg=accent]\u258F[]"}},
        ViewCase{"wide_grapheme_moves_to_the_next_row", editor_with("abc\u65E5", 0), false, 4, 5,
                 {"[fg=accent]\u258F[][fg=text]abc[]", "[fg=text]\u65E5[]"}},
        ViewCase{"height_0_shows_nothing", editor_with("ab", 2), false, 10, 0, {}},
        // Lines are laid out one by one around the cursor; these catch a view that splits,
        // counts or styles them otherwise than the whole text would be.
        ViewCase{"crlf_above_the_cursor_keeps_its_row", editor_with("a\r\nb\r\nc\nd", 9), false, 20, 2,
                 {"[fg=text]a\\r\\nb\\r\\nc[]", "[fg=text]d[][fg=accent]\u258F[]"}},
        ViewCase{"wrapped_line_above_the_cursor_counts_its_rows", editor_with(std::string(25, 'x') + "\ny", 27), false, 10, 3,
                 {"[fg=text]xxxxxxxxxx[]", "[fg=text]xxxxx[]", "[fg=text]y[][fg=accent]\u258F[]"}},
        ViewCase{"wrapped_line_below_the_cursor_fills_the_view", editor_with("a\n" + std::string(25, 'x') + "\nb", 0), false, 10, 4,
                 {"[fg=accent]\u258F[][fg=text]a[]", "[fg=text]xxxxxxxxxx[]", "[fg=text]xxxxxxxxxx[]", "[fg=text]xxxxx[]"}},
        ViewCase{"cursor_before_a_middle_line_feed", editor_with("a\nb\nc", 3), false, 10, 1,
                 {"[fg=text]b[][fg=accent]\u258F[]"}},
        ViewCase{"trailing_line_feed_below_the_cursor", editor_with("a\n", 0), false, 10, 3,
                 {"[fg=accent]\u258F[][fg=text]a[]", ""}},
        ViewCase{"selection_from_a_line_above_the_view", editor_with("ab\ncd\nef", 7, 1), false, 10, 2,
                 {"[fg=background bg=accent]cd[]", "[fg=background bg=accent]e[][fg=accent]\u258F[][fg=text]f[]"}},
        ViewCase{"cursor_past_the_end_shows_the_first_rows", editor_with("a\nb\nc", 9), false, 10, 2,
                 {"[fg=text]a[]", "[fg=text]b[]"}}),
    [](const auto& info) { return info.param.name; });
// clang-format on

std::string numbered_lines(int count) {
  // Lines "row0" to "row{count-1}" joined by line feeds, with none after the last.
  std::string text;
  for (int i = 0; i < count; ++i) text += (i ? "\nrow" : "row") + std::to_string(i);
  return text;
}

// Thirty lines against a six-row view. The cursor at the end shows rows 24 to 29 with the cursor
// row last.
TEST(EditorView, ScrollsSoTheCursorRowIsLastOnceTheTextIsTaller) {
  const std::string text = numbered_lines(30);
  const Rows tail = {"row24", "row25", "row26", "row27", "row28", "row29\u258F"};
  EXPECT_EQ(plain_rows(editor_view(editor_with(text, text.size()), false, kPalette, 20, 6)), tail);

  const std::size_t row2 = text.find("row2");
  const Rows head = {"row0", "row1", "\u258Frow2", "row3", "row4", "row5"};
  EXPECT_EQ(plain_rows(editor_view(editor_with(text, row2), false, kPalette, 20, 6)), head);

  const std::size_t row8 = text.find("row8");
  const Rows middle = {"row3", "row4", "row5", "row6", "row7", "\u258Frow8"};
  EXPECT_EQ(plain_rows(editor_view(editor_with(text, row8), false, kPalette, 20, 6)), middle);
}

TEST(EditorView, ScrollFollowsWrappedRowsNotLines) {
  // One long line of 25 letters at width 10: rows of 10, 10 and 5 plus the cursor.
  const std::string text(25, 'x');
  const Rows want = {"xxxxxxxxxx", "xxxxx\u258F"};
  EXPECT_EQ(plain_rows(editor_view(editor_with(text, 25), false, kPalette, 10, 2)), want);
}

TEST(EditorView, TypedCursorGlyphIsNotTheCursor) {
  // A "▏" typed into the first line must not keep the view at the top.
  const std::string text = "\u258F\nb\nc\nd";
  // The cursor is at the end, so the view shows the last two lines even though a "▏" sits in line
  // one.
  const Rows want = {"c", "d\u258F"};
  EXPECT_EQ(plain_rows(editor_view(editor_with(text, text.size()), false, kPalette, 10, 2)), want);
}

// Only the rows around the cursor are laid out, starting at a row found by a quicker walk
// over the line; the rows must be those of the whole text laid out, for every cursor
// position. The text mixes runs of ASCII with wide, combining, control and joined
// characters, which that walk steps through one at a time, and lines longer than the view.
TEST(EditorView, RowsAroundTheCursorAreThoseOfTheWholeText) {
  std::string long_line;
  // Each repeat of this line is wider than every tested width, so it always wraps across rows.
  for (int i = 0; i < 6; ++i) long_line += "plain words \u6f22\u5b57 e\u0301\tx\U0001F469\u200D\U0001F4BB ";
  // Besides the long lines, the text holds an empty line, a CRLF break, and "end" with no line
  // feed after it.
  const std::string text = "short\n" + long_line + "\n\nab\r\ncd\n" + long_line + "end";
  std::vector<std::size_t> cursors;
  // Every grapheme boundary from 0 to text.size() becomes a cursor position. text.size() is
  // recorded once and the loop then breaks.
  for (std::size_t at = 0; at <= text.size(); at = unicode::next_boundary(text, at)) {
    cursors.push_back(at);
    if (at == text.size()) break;
  }
  for (const bool secret : {false, true}) {
    for (const std::uint16_t width : {1, 2, 3, 7, 20}) {
      for (const std::uint16_t height : {1, 2, 5}) {
        for (const std::size_t cursor : cursors) {
          // The anchor trails the cursor by three bytes, or sits at 0 near the start, so the
          // selection style is compared in every case.
          const editor::Editor editor = editor_with(text, cursor, cursor > 3 ? cursor - 3 : 0);
          // Height 10,000 lays out the whole text, the reference that each shorter view must match
          // a slice of.
          const Rows whole = styled_rows(editor_view(editor, secret, kPalette, width, 10'000));
          const Rows plain = plain_rows(editor_view(editor, secret, kPalette, width, 10'000));
          // The cursor glyph's row in the whole layout; the text holds no typed "▏", so the first
          // match is the cursor.
          const auto row = static_cast<std::size_t>(
              std::find_if(plain.begin(), plain.end(),
                           [](const std::string& r) { return r.find("\u258F") != std::string::npos; }) -
              plain.begin());
          // Once the cursor row is at or past the height, the view should end on it. For example,
          // row 7 at height 5 gives first 3 and rows 3 to 7. Otherwise the view starts at row 0.
          const std::size_t first = row >= height ? row - (height - 1) : 0;
          const Rows want(whole.begin() + static_cast<std::ptrdiff_t>(first),
                          whole.begin() + static_cast<std::ptrdiff_t>(std::min(whole.size(), first + height)));
          // ASSERT stops at the first mismatch, so one failing combination does not flood the
          // output.
          ASSERT_EQ(styled_rows(editor_view(editor, secret, kPalette, width, height)), want)
              << "secret " << secret << ", width " << width << ", height " << height << ", cursor " << cursor;
        }
      }
    }
  }
}

}  // namespace
}  // namespace orvane::render
