/*
 * Tests how a selection is drawn and copied: highlight reverses the cells a column range touches
 * within a styled line, and selected_text reads a Cache's selection back as text whichever way it
 * was dragged. visible_lines draws the selection together with the focus range's background. The
 * caches here hold either plain one-span lines or lines built from real blocks with
 * transcript::build, the latter to check that copying rejoins rows the layout wrapped.
 */
#include "render/selection.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/decorate.hpp"
#include "support/line_text.hpp"
#include "transcript/build.hpp"
#include "unicode/width.hpp"

namespace orvane::render {
namespace {

const tui::Style kBlue = tui::Style{}.with_fg(tui::Named::Blue);

TEST(Highlight, ReversesTheGraphemesOverlappingTheRange) {
  // "ab" in blue, then "c宽d" plain: 宽 covers columns 3-4.
  const tui::Line line({tui::Span("ab", kBlue), tui::Span("c\u5bbdd")});
  struct Case {
    const char* name;
    std::size_t start, end;
    std::string expected;
  };
  // The line's columns are a=0, b=1, c=2, 宽=3-4 and d=5. The range 4..5 touches only the second
  // column of 宽, yet the whole grapheme is reversed, while 2..2 covers nothing and leaves the line
  // as it was.
  const Case cases[] = {
      {"inside one span", 0, 1, "[reversed fg=named:blue]a[][fg=named:blue]b[]c\u5bbdd"},
      {"across spans", 1, 3, "[fg=named:blue]a[][reversed fg=named:blue]b[][reversed]c[]\u5bbdd"},
      {"the second half of a wide character takes it whole", 4, 5, "[fg=named:blue]ab[]c[reversed]\u5bbd[]d"},
      {"to the end of the line", 3, kLineEnd, "[fg=named:blue]ab[]c[reversed]\u5bbdd[]"},
      {"an empty range", 2, 2, "[fg=named:blue]ab[]c\u5bbdd"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(test::line_text(highlight(line, c.start, c.end)), c.expected) << c.name;
  }
}

// A Reversed among the span's removed modifiers must not cancel the highlight: the output shows
// the span reversed, with no removal left in its style.
TEST(Highlight, TakesReverseOutOfRemovedModifiers) {
  const tui::Line line({tui::Span("x", tui::Style{}.with_sub(tui::Modifier::Reversed))});
  EXPECT_EQ(test::line_text(highlight(line, 0, 1)), "[reversed]x[]");
}

// Builds a cache holding one unstyled line per text, with no blocks or parts, which is enough for
// tests that only read cache.lines and the selection.
Cache cache_of(const std::vector<std::string>& texts) {
  Cache cache;
  for (const std::string& text : texts) cache.lines.push(tui::Line({tui::Span(text)}));
  return cache;
}

TEST(SelectedText, TakesTheRangeLineByLineWithoutTrailingBlanks) {
  Cache cache = cache_of({"zero", "one", "line two   ", "line three", "line four"});
  struct Case {
    const char* name;
    Selection selection;
    std::string expected;
  };
  const Case cases[] = {
      {"dragged down", {{2, 5}, {4, 3}}, "two\nline three\nlin"},
      {"dragged up", {{4, 3}, {2, 5}}, "two\nline three\nlin"},
      {"a point", {{1, 2}, {1, 2}}, ""},
      {"past the last line", {{7, 0}, {9, 4}}, ""},
      {"ending past the last line", {{3, 5}, {9, 4}}, "three\nline four"},
      {"a blank stretch", {{2, 8}, {2, 11}}, ""},
  };
  for (const Case& c : cases) {
    cache.selection = c.selection;
    EXPECT_EQ(selected_text(cache), c.expected) << c.name;
  }
  // With no selection at all, the copy is empty.
  cache.selection.reset();
  EXPECT_EQ(selected_text(cache), "");
}

// The transcript lines of one block laid out `width` columns wide, selected from where
// `first` is drawn to the end, as a drag over the block from its first word would.
std::string copied(const bridge::Content& block, std::uint16_t width, const std::string& first) {
  Cache cache;
  for (transcript::TranscriptLine& line : transcript::build(block, width, Palette::make(false))) {
    cache.lines.push(std::move(line.line));
  }
  // Finds the first drawn line containing `first` and starts the selection at its display column,
  // so the gutter and indent before it stay out of the copy.
  for (std::size_t index = 0; index < cache.lines.len; ++index) {
    const std::string text = test::plain_text(*cache.lines.get(index));
    const std::size_t at = text.find(first);
    if (at == std::string::npos) continue;
    cache.selection = Selection{{index, unicode::text_width(text.substr(0, at))},
                                {cache.lines.len - 1, kLineEnd}};
    return selected_text(cache);
  }
  // Reached only when `first` is drawn on no line, so the comparison fails visibly.
  return "(not drawn)";
}

bridge::Content block_of(std::string kind, std::string text) {
  bridge::Content block;
  block.id = "b";
  block.kind = std::move(kind);
  block.text = std::move(text);
  return block;
}

// Rows the transcript wrapped are copied as the one line they were written as: no line
// break and no gutter or indent at the wraps, and the blank the break took is back. The
// line breaks that were written stay, and the rows after them are copied as drawn.
TEST(SelectedText, JoinsWrappedRowsIntoTheTextAsWritten) {
  const std::string sentence = "one two three four five six seven eight nine ten eleven";
  struct Case {
    const char* name;
    bridge::Content block;
    std::string first;
    std::string copied;
  };
  // At 24 columns each sentence wraps and is copied back whole. After a written line break the
  // next row keeps its drawn indent or the user message's gutter, as in the expected "    and" and
  // "  │ second line".
  const Case cases[] = {
      {"paragraph", block_of("markdown", sentence), "one", sentence},
      {"paragraphs", block_of("markdown", sentence + "\n\nand " + sentence), "one",
       sentence + "\n\n    and " + sentence},
      {"a word broken inside", block_of("markdown", "abcdefghijklmnopqrstuvwxyz0123456789"), "abc",
       "abcdefghijklmnopqrstuvwxyz0123456789"},
      {"list item", block_of("markdown", "- " + sentence), "one", sentence},
      {"code lines",
       block_of("markdown", "```\nlet value = compute(alpha, beta, gamma);\nnext();\n```"), "let",
       "let value = compute(alpha, beta, gamma);\n     next();"},
      {"user message", block_of("user", sentence + "\nsecond line"), "one",
       sentence + "\n  \u2502 second line"},
      {"note", block_of("note", sentence), "one", sentence},
  };
  for (const Case& c : cases) EXPECT_EQ(copied(c.block, 24, c.first), c.copied) << c.name;
}

TEST(SelectionDrawing, ReversedUnderTheFocusColour) {
  Cache cache = cache_of({"first", "second", "third"});
  cache.selection = Selection{{2, 2}, {1, 3}};
  cache.focus_range = Target{2, 2};
  const Palette palette = Palette::make(false);
  const std::vector<tui::Line> lines = visible_lines(cache, 1, 2, palette);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(test::line_text(lines[0]), "sec[reversed]ond[]");
  EXPECT_EQ(test::line_text(lines[1], test::color_names(palette)),
            "{bg=focus}[reversed bg=focus]th[][bg=focus]ird[]");
}

}  // namespace
}  // namespace orvane::render
