// Lines that fit skip the wrapper; whatever path a line takes, it must come out as
// `line` makes it of the wrapper's rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture.hpp"
#include "transcript/layouts.hpp"
#include "transcript/line.hpp"
#include "transcript/wrap.hpp"

namespace orvane::transcript {
namespace {

const render::Palette kPalette = role_palette();

// The reference layout: `wrap` cuts the spans into rows at `columns`. `line` then joins each row
// to `first` (row 0) or `rest` (later rows) with the style's fill, width and base. Every row gets
// the click "7".
std::vector<TranscriptLine> through_wrapper(const std::vector<tui::Span>& spans,
                                            std::size_t columns,
                                            const std::vector<tui::Span>& first,
                                            const std::vector<tui::Span>& rest,
                                            const RowStyle& style) {
  std::vector<TranscriptLine> out;
  std::vector<Row> rows = wrap(spans, columns);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    out.push_back(
        {line(i == 0 ? first : rest, std::move(rows[i]), style.fill, style.width, style.base),
         bridge::JsonValue{"7"}});
  }
  return out;
}

// `append_wrapped` takes a shorter path for lines that fit, so it is checked against the reference
// at every width from 0 to 30, with fill both off and on. The inputs include empty spans, mixed
// styles, combining marks, wide characters, tabs and escapes, blank-only spans and emoji
// sequences.
TEST(AppendWrapped, MatchesTheWrapperAtEveryWidth) {
  const tui::Style bold = tui::Style().with_add(tui::Modifier::Bold);
  const tui::Style red = tui::Style().with_fg(kPalette.error);
  const std::vector<std::vector<tui::Span>> inputs = {
      {},
      {tui::Span("")},
      {tui::Span("hello world")},
      {tui::Span("foo", bold), tui::Span("bar"), tui::Span("", red), tui::Span("baz")},
      // Equal styles on both sides of an empty span merge into one span.
      {tui::Span("ab", red), tui::Span(""), tui::Span("cd", red)},
      {tui::Span("e\u0301te\u0301 na\u00EFve"), tui::Span(" \u65E5\u672C\u8A9E", bold)},
      {tui::Span("tab\there\r\nand\x1b[31m escape")},
      {tui::Span("   "), tui::Span("x  ", bold), tui::Span("  ")},
      {tui::Span("\U0001F1E9\U0001F1EA flag \U0001F469\u200D\U0001F4BB coder")},
  };
  // The first row's prefix and the later rows' prefix are both 6 columns, but in different styles,
  // so a mix-up shows in the markup.
  const std::vector<tui::Span> first{tui::Span("    "), tui::Span("\u2022 ", red)};
  const std::vector<tui::Span> rest{tui::Span("    "), tui::Span("  ", bold)};
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    for (const bool fill : {false, true}) {
      // Surface background as the base, the fill flag under test, and a row width of 24.
      const RowStyle style{tui::Style().with_bg(kPalette.surface), fill, 24};
      for (std::size_t columns = 0; columns <= 30; ++columns) {
        std::vector<TranscriptLine> out;
        append_wrapped(out, inputs[i], columns, first, rest, style, bridge::JsonValue{"7"});
        const auto expected = through_wrapper(inputs[i], columns, first, rest, style);
        EXPECT_EQ(styled(out), styled(expected))
            << "input " << i << ", fill " << fill << ", columns " << columns;
        EXPECT_EQ(clicks(out), clicks(expected)) << "input " << i;
      }
    }
  }
}

// `append_indented` with indent 2 must equal the reference at width less 4, with a two-space
// prefix on every row.
TEST(AppendIndented, MatchesTheWrapperBehindTheIndent) {
  const std::vector<tui::Span> spans{tui::Span("one two ", tui::Style().with_fg(kPalette.muted)),
                                     tui::Span("three"), tui::Span(" four five six")};
  const std::vector<tui::Span> indent{tui::Span("  ")};
  for (std::size_t width = 3; width <= 40; ++width) {
    std::vector<TranscriptLine> fast;
    append_indented(fast, spans, 2, width, bridge::JsonValue{"7"});
    // The guard keeps the unsigned subtraction from wrapping around for widths 3 and 4, which give
    // zero columns.
    const auto plain = through_wrapper(spans, width > 4 ? width - 4 : 0, indent, indent, RowStyle{});
    EXPECT_EQ(styled(fast), styled(plain)) << "width " << width;
    EXPECT_EQ(clicks(fast), clicks(plain)) << "width " << width;
  }
}

TEST(AppendIndented, WrapsInsideTheIndentAndRightMargin) {
  const render::Palette p = role_palette();
  std::vector<TranscriptLine> out;
  out.push_back({tui::Line(), std::nullopt});  // lines are appended, not replaced
  // Indent 2 at width 20 leaves 16 columns.
  append_indented(out,
                  {tui::Span("0123456789 ", tui::Style().with_fg(p.muted)),
                   tui::Span("abcd efghijklmnopqrstu", tui::Style().with_fg(p.accent))},
                  2, 20, bridge::JsonValue{R"({"open":1})"});
  // Each row is at most 16 columns: "0123456789 abcd " fills one row, and the 17th letter, "u",
  // spills onto a row of its own.
  EXPECT_EQ(styled(out), (std::vector<std::string>{
                             "",
                             "  [fg=muted]0123456789 [][fg=accent]abcd []",
                             "  [fg=accent]efghijklmnopqrst[]",
                             "  [fg=accent]u[]",
                         }));
  // The line already in `out` keeps its empty click; every appended row gets the given value.
  EXPECT_EQ(clicks(out),
            (std::vector<std::string>{"-", R"({"open":1})", R"({"open":1})", R"({"open":1})"}));
}

// Without a value the rows carry no click; at width 11 with indent 4 the words wrap one to a row.
TEST(AppendIndented, AbsentValueLeavesLinesInert) {
  std::vector<TranscriptLine> out;
  append_indented(out, {tui::Span("one two three")}, 4, 11, std::nullopt);
  EXPECT_EQ(plain(out), (std::vector<std::string>{"    one", "    two", "    three"}));
  EXPECT_EQ(clicks(out), (std::vector<std::string>{"-", "-", "-"}));
}

// Even with no spans, one row holding only the indent is appended.
TEST(AppendIndented, NoSpansGiveOneIndentOnlyLine) {
  std::vector<TranscriptLine> out;
  append_indented(out, {}, 2, 20, std::nullopt);
  EXPECT_EQ(plain(out), std::vector<std::string>{"  "});
}

}  // namespace
}  // namespace orvane::transcript
