#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::markdown {

// The parser's table extension spends time on each row that grows with the square of the
// row's cells. A table wider than a piece is therefore parsed in pieces of columns: first
// the document with its wide rows cut to a few cells, which shows where the tables are,
// then once per piece with each wide table's rows holding only that piece's cells.

// One source line: its text is [begin, end) and the next line starts at `next`. Lines end
// at "\n", "\r\n" or "\r", as for the parser.
struct SourceLine {
  std::size_t begin = 0;
  std::size_t end = 0;
  std::size_t next = 0;
};
std::vector<SourceLine> source_lines(std::string_view text);

// Whether a line of `text` holds at least `piece` pipes, as a row of more than `piece` cells
// must: a quick look that spares most documents the rest.
bool may_hold_wide_rows(std::string_view text, std::size_t piece);

// A replacement text for some source lines; the others stay.
using LineTexts = std::vector<std::optional<std::string>>;

// The text with the lines of `texts` replaced.
std::string assembled(std::string_view text, const std::vector<SourceLine>& lines,
                      const LineTexts& texts);

// Replacements for the lines that hold more than `piece` cells, most cut after a few more
// than `piece` cells. Neighbouring lines keep equal cell counts equal and unequal ones
// unequal, however the list markers they start with are read, so a head row still matches
// its delimiter row exactly when it did, and a delimiter row stays one. Empty when no line
// is that wide.
LineTexts narrowed_lines(std::string_view text, const std::vector<SourceLine>& lines,
                         std::size_t piece);

// A table as the parser placed it: the source lines of its rows, head row first (the
// delimiter row follows the head row and is not among them), and where each row's text
// starts in its line.
struct TableLines {
  std::vector<std::size_t> lines;
  std::vector<std::size_t> starts;
};

// How many columns the table has: the cells of its head row.
std::size_t table_columns(std::string_view text, const std::vector<SourceLine>& lines,
                          const TableLines& table);

// Every row of a piece starts with this cell of its own, which the reader drops. Cut to a
// piece, a head row of dashes would otherwise read as the delimiter row of the line above
// it, and every row starts like no other block.
inline constexpr std::string_view kPieceLead = "|x|";

// Sets in `texts` the lines of `table` as they read for piece `index`: each row holds the
// lead cell, then only the cells from index × `piece` on, at most `piece` of them, and the
// delimiter row as many after a cell of its own.
void piece_lines(std::string_view text, const std::vector<SourceLine>& lines,
                 const TableLines& table, std::size_t index, std::size_t piece, LineTexts& texts);

}  // namespace orvane::markdown
