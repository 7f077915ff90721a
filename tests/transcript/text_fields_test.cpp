// How bridge text with tabs and line feeds is laid out: a tab stands for the spaces up
// to the next tab stop, and a line feed in a field drawn as one line is a space.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture.hpp"
#include "transcript/build.hpp"
#include "transcript/flowed.hpp"
#include "transcript/tabs.hpp"

namespace orvane::transcript {
namespace {

const render::Palette kPalette = role_palette();

using Lines = std::vector<std::string>;

TEST(TabsExpanded, StopsEveryEightColumnsFromTheLineStart) {
  const struct {
    const char* line;
    const char* expected;
  } cases[] = {
      {"name\tvalue", "name    value"},
      {"\tx", "        x"},
      {"1234567\tx", "1234567 x"},
      {"12345678\tx", "12345678        x"},
      {"a\t\tb", "a               b"},
      {"\t", "        "},
      // Columns, not bytes: a wide character takes two, a combining mark none.
      {"\u540D\u524D\tx", "\u540D\u524D    x"},
      {"e\u0301\tx", "e\u0301       x"},
      {"no tab", "no tab"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(tabs_expanded(c.line), c.expected) << c.line;
}

TEST(Flowed, LineBreaksBecomeSpacesAndTabsStops) {
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"alpha\nbeta", "alpha beta"},
      {"alpha\r\nbeta\n", "alpha beta "},
      {"a\rb", "a\rb"},  // a lone carriage return is no line break
      {"a\tb", "a       b"},
      // One line: the stops count on from before the line feed.
      {"a\nb\tc", "a b     c"},
  };
  for (const auto& c : cases) EXPECT_EQ(flowed(c.text), c.expected) << c.text;
}

bridge::Content block_of(std::string kind, std::string title, std::string text) {
  bridge::Content block;
  block.kind = std::move(kind);
  block.title = std::move(title);
  block.text = std::move(text);
  return block;
}

bridge::Content diff_of(std::string left, std::string right) {
  bridge::Content block = block_of("diff", "f", "");
  block.diff_rows = {{3, std::move(left), 3, std::move(right), "change"}};
  return block;
}

bridge::Content group_of(std::string detail) {
  bridge::Content block = block_of("tool_group", "", "g");
  block.members = {block_of("tool", "T", "t")};
  block.members[0].detail = std::move(detail);
  return block;
}

struct LayoutCase {
  const char* name;
  bridge::Content block;
  std::uint16_t width;
  Lines expected;
};

// The whole block, or its lines from `from` on, as plain text.
void expect_layouts(const std::vector<LayoutCase>& cases, std::size_t from = 0) {
  for (const LayoutCase& c : cases) {
    Lines out = plain(build(c.block, c.width, kPalette));
    out.erase(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(std::min(from, out.size())));
    EXPECT_EQ(out, c.expected) << c.name;
  }
}

TEST(Build, TabsStandForTheSpacesToTheNextStop) {
  expect_layouts({
      {"generic text", block_of("plan", "", "name\tvalue"), 40, {"  name    value"}},
      {"wrapping measures the expanded text",
       block_of("plan", "", "ab\tcd"),
       12,
       {"  ab      ", "  cd"}},
      {"generic title", block_of("plan", "a\tb", ""), 40, {"  a       b"}},
      {"tool line", block_of("tool", "", "name\tvalue"), 40, {"  name    value"}},
      {"truncation measures the expanded text",
       block_of("tool", "", "ab\tcdefgh"),
       16,
       {"  ab      cde\u2026"}},
      {"thought detail",
       [] {
         bridge::Content b = block_of("thought", "T", "");
         b.detail = "a\tb";
         return b;
       }(),
       40,
       {"  \u25C7 T  ", "", "  a       b"}},
      {"context text", block_of("context", "C", "a\tb"), 40, {"   C ", "    a       b"}},
      {"error", block_of("error", "", "a\tb"), 40, {"  a       b"}},
      {"collapsed", block_of("collapsed", "a\tb", "c"), 40, {"    a       b  c"}},
      {"summary", block_of("summary", "", "a\tb"), 20, {"         a       b"}},
      {"tool group summary", block_of("tool_group", "", "a\tb"), 40, {"\u2713   a       b"}},
      {"member output",
       group_of("a\tb"),
       40,
       {"\u2713   g", "  \u25B8 T        t", "  \u2502 a       b"}},
      {"user text",
       block_of("user", "t", "a\tb"),
       20,
       {"  \u25BE t               ", "  \u2502 a       b       "}},
  });
}

TEST(Build, DiffSidesThatDifferOnlyInIndentationLookDifferent) {
  // Width 40: two-column gutters and sides of 14 columns.
  expect_layouts({{"tab against spaces",
                   diff_of("\tx = 1", "    x = 1"),
                   40,
                   {"   3         x = 1 \u2502 3     x = 1     "}}},
                 1);
}

TEST(Build, LineFeedsInOneLineFieldsAreSpaces) {
  const std::string two = "alpha\nbeta";
  expect_layouts({
      {"generic title", block_of("plan", two, ""), 40, {"  alpha beta"}},
      {"thought title and text",
       block_of("thought", two, two),
       40,
       {"  \u25C7 alpha beta  alpha beta"}},
      {"agent title", block_of("agent", two, ""), 40, {"  \u25C6 alpha beta"}},
      {"context title", block_of("context", two, ""), 40, {"   alpha beta "}},
      {"summary", block_of("summary", "", two), 20, {"        alpha beta"}},
      {"tool group summary", block_of("tool_group", "", two), 40, {"\u2713   alpha beta"}},
      {"user title", block_of("user", two, ""), 20, {"  \u25BE alpha beta      "}},
      {"diff title", block_of("diff", two, ""), 40, {"  alpha beta (+0, -0)"}},
  });
  expect_layouts(
      {{"both diff sides", diff_of(two, two), 40, {"   3 alpha beta    \u2502 3 alpha beta    "}}},
      1);
}

// Every field of every kind holding tabs and line feeds: none may reach a line, where
// each would be a zero-width control that glues the text around it.
TEST(Build, NoTabOrLineFeedIsLeftInAnyLine) {
  const std::string text = "a\tb\nc\td";
  const char* const kinds[] = {"user",    "diff",    "tool",           "tool_group",  "thought",
                               "agent",   "context", "context_header", "collapsed",   "markdown",
                               "summary", "hints",   "error",          "no_such_kind"};
  for (const char* kind : kinds) {
    bridge::Content block = block_of(kind, text, text);
    block.detail = text;
    block.status = text;
    block.chips = {text};
    block.diff_rows = {{1, text, 1, text, "change"}, {0, text, 0, text, "clip"}};
    bridge::Content member = block_of("tool", text, text);
    member.detail = text + "\n  k\tk: v\tv\n";
    member.status = text;
    block.members = {member};
    for (const std::string& line : plain(build(block, 40, kPalette))) {
      EXPECT_EQ(line.find_first_of("\t\n"), std::string::npos) << kind << ": " << line;
    }
  }
}

}  // namespace
}  // namespace orvane::transcript
