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

// Every place where a line's table row text may start, from the line alone: after the
// block quote markers and indentation, then after each list item marker that follows. A
// marker starts a list item, or is plain text when the line continues a paragraph.
std::vector<std::size_t> row_starts(std::string_view line);

// The likeliest of them, with every marker skipped, for lines the parser has not placed.
std::size_t row_start(std::string_view line);

}  // namespace orvane::markdown
