/*
 * Splits a table row's text into cells, tests cells for a delimiter row, and finds where a line's
 * row text may begin past block quote markers, indentation and list item markers. Only space and
 * tab count as blanks.
 */
#include "markdown/table_row.hpp"

namespace orvane::markdown {

namespace {

bool blank(char c) {
  return c == ' ' || c == '\t';
}

bool only_blanks(std::string_view text) {
  for (const char c : text) {
    if (!blank(c)) return false;
  }
  return true;
}

// Length of a list item marker and the blanks after it at the start of `text`, or 0.
std::size_t list_marker(std::string_view text) {
  // A bullet is '-', '+' or '*'; an ordered marker is one to nine digits then '.' or ')'; either
  // needs a blank after it. For "12. x" this returns 4.
  std::size_t at = 0;
  if (!text.empty() && (text[0] == '-' || text[0] == '+' || text[0] == '*')) {
    at = 1;
  } else {
    while (at < text.size() && at < 9 && text[at] >= '0' && text[at] <= '9') ++at;
    if (at == 0 || at >= text.size() || (text[at] != '.' && text[at] != ')')) return 0;
    ++at;
  }
  if (at >= text.size() || !blank(text[at])) return 0;
  while (at < text.size() && blank(text[at])) ++at;
  return at;
}

}  // namespace

std::vector<std::string_view> row_cells(std::string_view row) {
  std::vector<std::string_view> cells;
  std::size_t at = 0;
  while (at < row.size() && blank(row[at])) ++at;
  if (at < row.size() && row[at] == '|') ++at;
  while (at < row.size()) {
    // A pipe right after a backslash does not end the cell.
    std::size_t pipe = at;
    while (pipe < row.size() && (row[pipe] != '|' || (pipe > 0 && row[pipe - 1] == '\\'))) ++pipe;
    if (pipe == row.size()) {
      if (!only_blanks(row.substr(at))) cells.push_back(row.substr(at));
      break;
    }
    cells.push_back(row.substr(at, pipe - at));
    at = pipe + 1;
    // A pipe with only blanks after it closes the row: "| a | b |" gives " a " and " b ", with no
    // empty third cell.
    if (only_blanks(row.substr(at))) break;
  }
  return cells;
}

bool delimiter_row(const std::vector<std::string_view>& cells) {
  if (cells.empty()) return false;
  for (std::string_view cell : cells) {
    while (!cell.empty() && blank(cell.front())) cell.remove_prefix(1);
    while (!cell.empty() && blank(cell.back())) cell.remove_suffix(1);
    if (!cell.empty() && cell.front() == ':') cell.remove_prefix(1);
    if (!cell.empty() && cell.back() == ':') cell.remove_suffix(1);
    if (cell.empty() || cell.find_first_not_of('-') != std::string_view::npos) return false;
  }
  return true;
}

std::vector<std::size_t> row_starts(std::string_view line) {
  std::vector<std::size_t> starts;
  std::size_t at = 0;
  while (true) {
    while (at < line.size() && (blank(line[at]) || line[at] == '>')) ++at;
    // A start is pushed before every marker test, so the result is never empty and row_start's
    // back() always has an element; "> - a|b" gives 2 and 4.
    starts.push_back(at);
    const std::size_t marker = list_marker(line.substr(at));
    if (marker == 0) return starts;
    at += marker;
  }
}

std::size_t row_start(std::string_view line) {
  return row_starts(line).back();
}

}  // namespace orvane::markdown
