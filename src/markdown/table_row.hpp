#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

namespace orvane::markdown {

// The cells of a table row's text, split as the table parser splits them: leading blanks
// and one leading pipe skipped, cells ended by a pipe that no backslash precedes, and a
// last pipe with only blanks after it closing the row. Cells keep their blanks.
std::vector<std::string_view> row_cells(std::string_view row);

// Whether a row of `cells` is a table's delimiter row: each cell a run of "-" with an
// optional ":" at either end, between blanks.
bool delimiter_row(const std::vector<std::string_view>& cells);

// Where a line's table row text starts once the block quote markers, list item markers and
// indentation before it are skipped. A guess from the line alone, for lines the parser has
// not placed yet.
std::size_t row_start(std::string_view line);

}  // namespace orvane::markdown
