// Styles of prefixes, content and row backgrounds.
#include <gtest/gtest.h>

#include "row_text.hpp"

namespace orvane::markdown {
namespace {

using fixture::expect_rows;

// Rows print as "prefix|content" and each span as "[text]{style}", with colours named after the
// palette field they came from. Levels 1 to 3 take accent, purple and success, while levels 4, 5
// and 6 all share warning, and every level adds bold.
TEST(MarkdownStyles, Headings) {
  // The final true compares styles as well as text; with false only the span texts would be joined
  // and compared.
  expect_rows(
      {
          {"level 1", "# One", {"|[One]{accent,bold}"}},
          {"level 2", "## Two", {"|[Two]{purple,bold}"}},
          {"level 3", "### Three", {"|[Three]{success,bold}"}},
          {"level 4", "#### Four", {"|[Four]{warning,bold}"}},
          {"level 5", "##### Five", {"|[Five]{warning,bold}"}},
          {"level 6", "###### Six", {"|[Six]{warning,bold}"}},
          {"setext level 2", "Two\n---", {"|[Two]{purple,bold}"}},
          {"italic inside a heading", "# a *b*", {"|[a ]{accent,bold}[b]{accent,bold,italic}"}},
          {"inline code keeps its colours", "# a `c`", {"|[a ]{accent,bold}[c]{warning,on focus}"}},
          {"text after a heading is plain", "# H\n\nbody", {"|[H]{accent,bold}", "~", "|[body]"}},
      },
      true);
}

// Modifiers always print in one fixed order (bold, italic, underlined, crossed), whatever order
// the markers nest in. That is why "***both***" reads "bold,italic" and the innermost "*three*"
// reads "bold,italic,crossed".
TEST(MarkdownStyles, Emphasis) {
  // Unmatched markers and brackets stay literal and do not split the surrounding text, so "a [b
  // c*d" stays one unstyled span.
  expect_rows(
      {
          {"plain text has no style", "plain", {"|[plain]"}},
          {"emphasis", "*a* _b_", {"|[a]{italic}[ ][b]{italic}"}},
          {"strong", "**a** __b__", {"|[a]{bold}[ ][b]{bold}"}},
          {"strikethrough", "~~gone~~ ~also~", {"|[gone]{crossed}[ ][also]{crossed}"}},
          {"nested",
           "***both*** **~~all *three*~~**",
           {"|[both]{bold,italic}[ ][all ]{bold,crossed}[three]{bold,italic,crossed}"}},
          {"style ends with its closer", "**a** b", {"|[a]{bold}[ b]"}},
          {"unclosed markers are text", "**a", {"|[**a]"}},
          {"a split text node stays one span", "a [b c*d", {"|[a [b c*d]"}},
          {"inline code", "use `x` here", {"|[use ][x]{warning,on focus}[ here]"}},
          {"inline code in strong is bold", "**a `x`**", {"|[a ]{bold}[x]{warning,on focus,bold}"}},
          {"inline code in emphasis is not italic", "*`x`*", {"|[x]{warning,on focus}"}},
          {"inline html in the surrounding style", "*a <b>x</b> c*", {"|[a <b>x</b> c]{italic}"}},
          {"style carries over a soft break", "*a\nb*", {"|[a]{italic}", "|[b]{italic}"}},
      },
      true);
}

// Only the absolute https destination prints "<url>" link targets, on the link text and on the
// shown destination but not on the brackets. The relative destinations print none, a title is
// dropped, and the destination follows in faint brackets.
TEST(MarkdownStyles, LinksAndImages) {
  // Inside a quote, the surface background joins every span, including the link text and its
  // suffix, and the row also gets "@surface".
  expect_rows(
      {
          {"link",
           "see [docs](https://d.io) now",
           {"|[see ][docs]{blue,underlined}<https://d.io>[ (]{faint}[https://d.io]{faint}"
            "<https://d.io>[)]{faint}[ now]"}},
          {"link with a title shows only the destination",
           "[a](u \"T\")",
           {"|[a]{blue,underlined}[ (u)]{faint}"}},
          {"reference link", "[a][r]\n\n[r]: /ref", {"|[a]{blue,underlined}[ (/ref)]{faint}"}},
          {"empty destination", "[a]()", {"|[a]{blue,underlined}[ ()]{faint}"}},
          {"image with empty destination", "![alt]()", {"|[alt]{blue,underlined}[ ()]{faint}"}},
          {"image", "![logo](l.png)", {"|[logo]{blue,underlined}[ (l.png)]{faint}"}},
          {"strong link text", "**[a](u)**", {"|[a]{blue,bold,underlined}[ (u)]{faint,bold}"}},
          {"link in a heading: blue wins, suffix bold",
           "## [a](u)",
           {"|[a]{blue,bold,underlined}[ (u)]{faint,bold}"}},
          {"image in a link: inner suffix still underlined",
           "[![i](img)](dest)",
           {"|[i]{blue,underlined}[ (img)]{faint,underlined}[ (dest)]{faint}"}},
          {"link in a quote",
           "> [a](u)",
           {"[▌ ]{accent,on surface}|[a]{blue,on surface,underlined}[ (u)]{faint,on surface}"
            " @surface"}},
      },
      true);
}

// A marker is one faint span that includes its nesting indentation, so "   ◦ " is a single span.
// Continuation rows get an unstyled three-space indent, and a task box becomes a faint "[x] " span
// at the start of the content rather than in the prefix.
TEST(MarkdownStyles, ListsAndTasks) {
  expect_rows(
      {
          {"marker in faint", "- a", {"[• ]{faint}|[a]"}},
          {"continuation indent has no colour", "- a\n  b", {"[• ]{faint}|[a]", "[   ]|[b]"}},
          {"nested marker keeps its indentation in one span",
           "- a\n  - b",
           {"[• ]{faint}|[a]", "[   ◦ ]{faint}|[b]"}},
          {"ordered marker", "10. ten", {"[10. ]{faint}|[ten]"}},
          {"ticked box", "- [x] done", {"[• ]{faint}|[[x] ]{faint}[done]"}},
          {"open box before styled text",
           "- [ ] **todo**",
           {"[• ]{faint}|[[ ] ]{faint}[todo]{bold}"}},
      },
      true);
}

// Each quote level adds its own bar span, and every span on a quoted row is on surface. The blank
// row after the quote prints as plain "~", so the background stops with the quote.
TEST(MarkdownStyles, Quotes) {
  expect_rows(
      {
          {"bar, text and row on surface",
           "> a",
           {"[▌ ]{accent,on surface}|[a]{on surface} @surface"}},
          {"two bars",
           ">> a",
           {"[▌ ]{accent,on surface}[▌ ]{accent,on surface}|[a]{on surface} @surface"}},
          {"emphasis on surface",
           "> *a*",
           {"[▌ ]{accent,on surface}|[a]{on surface,italic} @surface"}},
          {"list indentation on surface",
           "> - a\n>   b",
           {"[▌ ]{accent,on surface}[• ]{faint,on surface}|[a]{on surface} @surface",
            "[▌ ]{accent,on surface}[   ]{on surface}|[b]{on surface} @surface"}},
          {"blank row after a quote has no background",
           "> a\n\nb",
           {"[▌ ]{accent,on surface}|[a]{on surface} @surface", "~", "|[b]"}},
      },
      true);
}

// Code rows start with a one-space gutter on surface and mark the whole row @surface, and the
// language label gets a faint row of its own. Inside a list the gutter follows the unstyled
// indent, and an item that opens with a fence keeps its marker on a row with empty content.
TEST(MarkdownStyles, CodeBlocks) {
  expect_rows(
      {
          {"label and code",
           "```py\nx = 1\n```",
           {"[ ]{on surface}|[py]{faint,on surface} @surface",
            "[ ]{on surface}|[x = 1]{text,on surface} @surface"}},
          {"empty code line is an empty span",
           "```\n```",
           {"[ ]{on surface}|[]{text,on surface} @surface"}},
          {"gutter after the list indentation",
           "- a\n\n  ```\n  x\n  ```",
           {"[• ]{faint}|[a]", "[   ][ ]{on surface}|[x]{text,on surface} @surface"}},
          {"item that starts with code shows its marker first",
           "- ```\n  x\n  ```",
           {"[• ]{faint}|", "[   ][ ]{on surface}|[x]{text,on surface} @surface"}},
      },
      true);
}

// Columns pad to their widest cell: "ccc" makes the first column three wide, so "a" becomes "a   "
// before " │ ". The faint rule row then has four "─" before "┼" and three after, matching those
// padded widths.
TEST(MarkdownStyles, Tables) {
  expect_rows(
      {
          {"bold head, faint rule, plain body",
           "| a | bb |\n|---|---|\n| ccc | d |",
           {"|[a   │ bb]{bold}", "|[────┼───]{faint}", "|[ccc │ d ]"}},
          {"head only", "| a |\n|---|", {"|[a]{bold}", "|[─]{faint}"}},
      },
      true);
}

// The 11 is the Case width. The expected rule is still three characters long, in the rule colour.
TEST(MarkdownStyles, ThematicBreakInRule) {
  expect_rows({{"rule colour", "---", {"|[───]{rule}"}, 11}}, true);
}

}  // namespace
}  // namespace orvane::markdown
