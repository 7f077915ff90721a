/*
 * Checks that reading a table in pieces of columns gives the same printed rows as reading it
 * whole. Each document is converted once by lines at width 80 with no piece size. It is then
 * converted again with a fourth argument of 1, 2 and 3, and each styled listing must equal the
 * whole one. The documents cover ragged and unpiped rows, escaped pipes and pipes in code, and
 * tables in quotes, lists, code blocks and html. They also cover wide characters, carriage
 * returns, and lines that only look like table rows.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "markdown/lines.hpp"
#include "row_text.hpp"

namespace orvane::markdown {
namespace {

using fixture::rows_text;
using fixture::test_palette;

// Builds a one-line row of numbered cells: wide_row(3, "w") gives "|w0|w1|w2|". The "two tables"
// case uses it for a nine-cell head, a nine-cell line of "-" cells and a seven-cell body line.
std::string wide_row(std::size_t cells, const std::string& cell) {
  std::string row = "|";
  for (std::size_t c = 0; c < cells; ++c) row += cell + std::to_string(c) + "|";
  return row;
}

// Tables read a piece of columns at a time must give the rows that reading them whole
// gives. Every table here is narrow enough to be read whole by default, and is read again
// in pieces of 1, 2 and 3 columns, so that every way a piece can start and end is met.
TEST(MarkdownWideTables, PiecesGiveTheRowsOfTheWholeTable) {
  // The six-column head and delimiter row shared by most documents. The first four columns have
  // default, left, centre and right alignment, so pieces of 1, 2 and 3 columns split the aligned
  // columns at different places.
  const std::string six = "| a | b | c | d | e | f |\n|---|:--|:-:|--:|---|---|\n";
  const std::vector<std::pair<const char*, std::string>> documents = {
      {"plain", six + "| 1 | 2 | 3 | 4 | 5 | 6 |\n| 7 | 8 | 9 | 10 | 11 | 12 |"},
      {"no outer pipes", "a | b | c | d | e\n- | - | - | - | -\n1 | 2 | 3 | 4 | 5"},
      {"ragged rows", six + "| 1 |\n| 1 | 2 | 3 | 4 | 5 | 6 | 7 | 8 | 9 |\n|\n| | | | | | |"},
      {"a row without pipes", six + "just text\n| 1 | 2 | 3 | 4 | 5 | 6 |"},
      {"escaped pipes", six + "| a\\|b | \\| | c\\\\| d | e | f | g |"},
      {"code with pipes", six + "| `x|y` | `p\\|q` | 3 | 4 | 5 | 6 |"},
      {"inline markup", six + "| **b** | *i | x* | [l](u) | ![i](s) | ~~s~~ |\n| <b>x</b> | &amp; | 3 | 4 | 5 | 6 |"},
      {"reference link defined elsewhere", "[ref]: /target\n\n" + six + "| [ref] | [ref][] | 3 | 4 | 5 | 6 |"},
      {"head and delimiter of unequal cells", "| a | b | c | d | e |\n|---|---|---|---|\n| 1 | 2 | 3 | 4 | 5 |"},
      {"delimiter-like head", "|---|---|---|---|---|\n|---|---|---|---|---|\n| x | y | z | w | v |"},
      {"row that starts like a delimiter", six + "|---|---|---|---|---|x|"},
      {"paragraph line with pipes", "a | b | c | d | e | f\nmore text\n\n" + six},
      {"after a paragraph", "intro line\n" + six + "| 1 | 2 | 3 | 4 | 5 | 6 |"},
      {"ended by a quote and a blank line", six + "| 1 | 2 | 3 | 4 | 5 | 6 |\n> quoted\n\n" + six + "\nafter"},
      {"in a quote", "> | a | b | c | d | e |\n> |---|---|---|---|---|\n> | 1 | 2 | 3 | 4 | 5 |\n"},
      {"in a list", "- item\n\n  | a | b | c | d | e |\n  |---|---|---|---|---|\n  | 1 | 2 | 3 | 4 | 5 |\n- next"},
      {"in a nested list", "1. one\n   - | a | b | c | d |\n     |---|---|---|---|\n     | 1 | 2 | 3 | 4 |"},
      {"html block beside", "<div>\n| a | b | c | d | e |\n</div>\n\n" + six},
      {"in a fenced code block", "```\n" + six + "```"},
      {"wide characters", "| 中 | 文 | é | e\u0301 | 🙂 |\n|---|---|---|---|---|\n| x | y | z | w | v |"},
      {"carriage returns", "| a | b | c | d |\r\n|---|---|---|---|\r\n| 1 | 2 | 3 | 4 |\r\n"},
      {"lone carriage returns", "| a | b | c | d |\r|---|---|---|---|\r| 1 | 2 | 3 | 4 |\r"},
      {"tab after a quote marker", ">\t| a | b | c | d |\n>\t|---|---|---|---|\n>\t| 1 | 2 | 3 | 4 |"},
      {"two tables", six + "\n" + wide_row(9, "w") + "\n" + wide_row(9, "-") + "\n" + wide_row(7, "x")},
      {"list item line with pipes", "2. | a | b | c | d | e |\n|---|---|---|---|---|\n| 1 | 2 | 3 | 4 | 5 |"},
      {"list item line before a table", "text\n2. | a | b | c | d | e |\n| a | b | c | d | e |\n|---|---|---|---|---|\n| 1 | 2 | 3 | 4 | 5 |"},
      {"head row that continues a paragraph like a list item", "text\n2. ---|:-:|:-:|:-:\n|---|:-:|:-:|:-:"},
      {"line that is a list item only as text", "a | b\n2. \n|---|:-:|---|---|---|:-:|\n- | 1 || b |-|**b**|"},
      {"narrow lines between wide ones", "  |---|:-:|\n    | :-- | :-- || b ||\n  |:-:|---|\n2. |"},
      {"head row of dashes under a one-cell line", "||\n|:-:|---|:-:|:-:|---|---|---|:-:|\n---|:-:|:-:|---|---|:-:|---|---\n  -|---| b | c | d | e |**b**|"},
      {"lazy body row", "  ||**b**|x\n   |x\\|x\\||:-:|a||-|c|\n:-:|---|---|:-:|:-:|:-:\n:-:|:-:|---|---|---|"},
      {"lazy quote line", "> :-:|:-:|:-:\n  \\||-|-|`x|y`|c| :-- |\n   |:-:|:-:|:-:|---\n> |---|:-:|:-:|"},
      {"last cell ending in a backslash", "| a | b | c | d\\\n|---|---|---|---|\n| 1 | 2 | 3 | 4\\"},
      {"html in the cut-away cells", six + "| 1 | 2 | 3 | 4 | <br> | 6 |"},
  };
  // The test palette gives every field its own colour, so a style that differs between the whole
  // and the piece readings shows up by name in the failure.
  const render::Palette palette = test_palette();
  for (const auto& [name, text] : documents) {
    // The expected listing is whatever the whole reading gives; the test fixes no row contents,
    // only that every piece size matches it.
    const std::string whole = rows_text(lines(text, palette, 80), true);
    // Six columns split evenly into pieces of 1, 2 and 3, but the five-, four- and nine-column
    // tables do not, so the last piece is sometimes shorter.
    for (const std::size_t piece : {1, 2, 3}) {
      // The streamed document name and piece size say which combination failed, since one document
      // is checked three times.
      EXPECT_EQ(rows_text(lines(text, palette, 80, piece), true), whole)
          << name << ", pieces of " << piece;
    }
  }
}

}  // namespace
}  // namespace orvane::markdown
