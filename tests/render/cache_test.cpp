/*
 * Tests render::Cache when it holds plain text lines: update takes the lines, a width and a
 * palette and fills cache.lines with wrapped, styled rows. The shown helper prints each row with
 * colour names, and plain prints only its text. The cases cover hard wrapping by grapheme and
 * column width, line breaks and carriage returns, a style chosen by a line's leading text and kept
 * on continuation rows, skipping unchanged updates, dropping click actions, and reset forcing a
 * rebuild.
 */
#include "render/cache.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "render/targets.hpp"
#include "support/line_text.hpp"

namespace orvane::render {
namespace {

// The palette shared by every case; the reset test builds make(true) instead to see the colours
// change.
const Palette kPalette = Palette::make(false);

std::vector<std::string> shown(const Cache& cache) {
  const test::ColorNames names = test::color_names(kPalette);
  std::vector<std::string> out;
  for (std::size_t i = 0; i < cache.lines.len; ++i) {
    out.push_back(test::line_text(*cache.lines.get(i), names));
  }
  return out;
}

std::vector<std::string> plain(const Cache& cache) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < cache.lines.len; ++i) {
    out.push_back(test::plain_text(*cache.lines.get(i)));
  }
  return out;
}

struct WrapCase {
  std::string name;
  std::vector<std::string> lines;
  std::uint16_t width;
  std::vector<std::string> rows;
};

// Lets gtest print a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const WrapCase& c, std::ostream* out) {
  *out << c.name;
}

class PlainWrap : public testing::TestWithParam<WrapCase> {};

TEST_P(PlainWrap, CutsRowsAtTheColumnLimit) {
  Cache cache;
  cache.update(GetParam().lines, GetParam().width, kPalette);
  EXPECT_EQ(plain(cache), GetParam().rows);
}

// Spaces are not break points, so "ab cd ef" at width 4 gives "ab c" and "d ef". Width 0 still
// gives each grapheme a row of its own, and a character wider than the row is placed alone rather
// than dropped.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlainWrap,
    testing::Values(
        WrapCase{"hard_wrap_without_word_breaks", {"abcdefghij"}, 4, {"abcd", "efgh", "ij"}},
        WrapCase{"spaces_are_not_break_points", {"ab cd ef"}, 4, {"ab c", "d ef"}},
        WrapCase{"width_0_gives_each_grapheme_a_row", {"abc"}, 0, {"a", "b", "c"}},
        WrapCase{"wide_characters_never_straddle", {"日本語"}, 5, {"日本", "語"}},
        WrapCase{"wide_character_wider_than_the_row", {"日x"}, 1, {"日", "x"}},
        WrapCase{"grapheme_clusters_stay_whole",
                 {"e\u0301e\u0301e\u0301"},
                 2,
                 {"e\u0301e\u0301", "e\u0301"}},
        WrapCase{"line_breaks_split_and_carriage_returns_go",
                 {"one\r\ntwo\n\nthree\r"},
                 10,
                 {"one", "two", "", "three"}},
        WrapCase{"no_line_after_a_final_break", {"a\n", "b"}, 10, {"a", "b"}},
        WrapCase{"empty_string_adds_nothing", {"", "x"}, 10, {"x"}},
        WrapCase{"lone_break_is_one_empty_row", {"\n"}, 10, {""}}),
    [](const testing::TestParamInfo<WrapCase>& info) { return info.param.name; });

struct StyleCase {
  std::string line;
  std::string shown;
};

class PlainStyle : public testing::TestWithParam<StyleCase> {};

TEST_P(PlainStyle, FollowsTheLeadingText) {
  Cache cache;
  cache.update({GetParam().line}, 40, kPalette);
  EXPECT_EQ(shown(cache), std::vector<std::string>{GetParam().shown});
}

// The leading text picks the style: "+" green, "-" red, and "#", "Turn 3" and "assistant:" bold
// accent. "Turnover" and " +indented" fall back to text, so both the exact start and the word as
// written matter.
INSTANTIATE_TEST_SUITE_P(
    Lines, PlainStyle,
    testing::Values(StyleCase{"+added", "{fg=named:green}+added"},
                    StyleCase{"-removed", "{fg=named:red}-removed"},
                    StyleCase{"# Title", "{bold fg=accent}# Title"},
                    StyleCase{"Turn 3", "{bold fg=accent}Turn 3"},
                    StyleCase{"assistant: hi", "{bold fg=accent}assistant: hi"},
                    StyleCase{"Turnover", "{fg=text}Turnover"},
                    StyleCase{" +indented", "{fg=text} +indented"}, StyleCase{"\n", "{fg=text}"}));

// The style belongs to the source line, so both rows cut from "+abcdef" at width 4 stay green and
// both rows of "plain" stay text.
TEST(PlainUpdate, ContinuationRowsKeepTheStyleOfTheirLine) {
  Cache cache;
  cache.update({"+abcdef", "plain"}, 4, kPalette);
  EXPECT_EQ(shown(cache), (std::vector<std::string>{"{fg=named:green}+abc", "{fg=named:green}def",
                                                    "{fg=text}plai", "{fg=text}n"}));
}

// A repeat update with equal lines and width leaves parts[0] equal to the earlier value, which
// shows the rows were not rebuilt. A new width, or fewer lines, does rebuild.
TEST(PlainUpdate, SameLinesAndWidthDoNothing) {
  Cache cache;
  cache.update({"abc", "def"}, 10, kPalette);
  const auto first_row = cache.lines.parts[0];
  cache.update({"abc", "def"}, 10, kPalette);
  EXPECT_EQ(cache.lines.parts[0], first_row);

  cache.update({"abc", "def"}, 2, kPalette);
  EXPECT_EQ(plain(cache), (std::vector<std::string>{"ab", "c", "de", "f"}));
  cache.update({"abc"}, 2, kPalette);
  EXPECT_EQ(plain(cache), (std::vector<std::string>{"ab", "c"}));
}

// A leftover block holds a part with a click action on its row; after a plain update, action_at
// for row 0 must find nothing.
TEST(PlainUpdate, PlainLinesCarryNoClickValues) {
  Cache cache;
  auto part = std::make_shared<Part>();
  part->height = 1;
  part->actions = {{0, 1, bridge::JsonValue{"1"}}};
  cache.blocks.emplace_back().part = std::move(part);
  cache.lines = Indexed<tui::Line>::from({tui::Line()});
  cache.update({"abc"}, 10, kPalette);
  EXPECT_EQ(action_at(cache, 0), nullptr);
}

// Without reset the second update, with equal lines and width, would do nothing, and the old
// palette's colours would stay.
TEST(Reset, RedoesPlainLinesAtTheSameWidth) {
  Cache cache;
  cache.update({"# Title"}, 10, kPalette);
  cache.reset();
  cache.update({"# Title"}, 10, Palette::make(true));
  const test::ColorNames light = test::color_names(Palette::make(true));
  EXPECT_EQ(test::line_text(*cache.lines.get(0), light), "{bold fg=accent}# Title");
}

}  // namespace
}  // namespace orvane::render
