#include "markdown/wide_tables.hpp"

#include <algorithm>

#include "markdown/table_row.hpp"

namespace orvane::markdown {

namespace {

std::string_view line_text(std::string_view text, const SourceLine& line) {
  return text.substr(line.begin, line.end - line.begin);
}

// Length of `row` up to and including the pipe that closes its `count`-th cell; `cells`
// are the row's cells and hold more than `count`.
std::size_t cut_after(std::string_view row, const std::vector<std::string_view>& cells,
                      std::size_t count) {
  const std::string_view last = cells[count - 1];
  return static_cast<std::size_t>(last.data() - row.data()) + last.size() + 1;
}

struct LineCells {
  std::size_t start = 0;
  std::vector<std::string_view> cells;
};

LineCells line_cells(std::string_view line, std::size_t start) {
  return {start, row_cells(line.substr(start))};
}

}  // namespace

std::vector<SourceLine> source_lines(std::string_view text) {
  std::vector<SourceLine> lines;
  std::size_t begin = 0;
  while (begin < text.size()) {
    const std::size_t end = std::min(text.find_first_of("\r\n", begin), text.size());
    std::size_t next = end;
    if (next < text.size()) next += text.compare(end, 2, "\r\n") == 0 ? 2 : 1;
    lines.push_back({begin, end, next});
    begin = next;
  }
  return lines;
}

std::string assembled(std::string_view text, const std::vector<SourceLine>& lines,
                      const LineTexts& texts) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i < texts.size() && texts[i]) {
      out += *texts[i];
      out += text.substr(lines[i].end, lines[i].next - lines[i].end);
    } else {
      out += text.substr(lines[i].begin, lines[i].next - lines[i].begin);
    }
  }
  return out;
}

LineTexts narrowed_lines(std::string_view text, const std::vector<SourceLine>& lines,
                         std::size_t piece) {
  std::vector<LineCells> cells;
  cells.reserve(lines.size());
  bool any_wide = false;
  for (const SourceLine& line : lines) {
    const std::string_view row = line_text(text, line);
    cells.push_back(line_cells(row, row_start(row)));
    any_wide = any_wide || cells.back().cells.size() > piece;
  }
  if (!any_wide) return {};

  // A line is cut after piece + 0, 1 or 2 cells, the extra chosen against its neighbours.
  // What is cut away must not end an HTML block, which looks for its end anywhere in a line.
  LineTexts texts(lines.size());
  std::vector<std::size_t> counts(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) counts[i] = cells[i].cells.size();
  const auto cuttable = [&](std::size_t i) {
    if (cells[i].cells.size() <= piece + 2) return false;
    const std::string_view row = line_text(text, lines[i]).substr(cells[i].start);
    return row.substr(cut_after(row, cells[i].cells, piece)).find('>') == std::string_view::npos;
  };
  std::vector<bool> cut(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) cut[i] = cuttable(i);
  // A line beside an uncut one of as many cells stays whole too, so the two still match:
  // one sweep each way spreads that along a run of equal counts.
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (!cut[i - 1] && counts[i - 1] == counts[i]) cut[i] = false;
  }
  for (std::size_t i = lines.size(); i-- > 1;) {
    if (!cut[i] && counts[i] == counts[i - 1]) cut[i - 1] = false;
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!cut[i]) continue;
    const std::size_t count = cells[i].cells.size();
    std::size_t kept = piece;
    if (i > 0 && cut[i - 1] && cells[i - 1].cells.size() == count) {
      kept = counts[i - 1];
    } else {
      const bool next_fixed = i + 1 < lines.size() && !cut[i + 1];
      while ((i > 0 && kept == counts[i - 1]) || (next_fixed && kept == counts[i + 1])) ++kept;
    }
    counts[i] = kept;

    const std::string_view line = line_text(text, lines[i]);
    const std::string_view row = line.substr(cells[i].start);
    // Up to the pipe that closes the last cell kept, and that pipe.
    std::string narrow(line.substr(0, cells[i].start + cut_after(row, cells[i].cells, kept) - 1));
    const std::vector<std::string_view> kept_cells(cells[i].cells.begin(),
                                                   cells[i].cells.begin() + static_cast<std::ptrdiff_t>(kept));
    // Cut short, a row that merely starts like a delimiter row would become one.
    if (!delimiter_row(cells[i].cells) && delimiter_row(kept_cells)) narrow += 'x';
    narrow += '|';
    texts[i] = std::move(narrow);
  }
  return texts;
}

std::size_t table_columns(std::string_view text, const std::vector<SourceLine>& lines,
                          const TableLines& table) {
  const std::string_view head = line_text(text, lines[table.lines.front()]);
  return row_cells(head.substr(table.starts.front())).size();
}

void piece_lines(std::string_view text, const std::vector<SourceLine>& lines,
                 const TableLines& table, std::size_t index, std::size_t piece, LineTexts& texts) {
  const std::size_t columns = table_columns(text, lines, table);
  const std::size_t first = index * piece;
  const std::size_t count = std::min(piece, columns - first);
  for (std::size_t r = 0; r < table.lines.size(); ++r) {
    const std::string_view line = line_text(text, lines[table.lines[r]]);
    const std::vector<std::string_view> cells = row_cells(line.substr(table.starts[r]));
    // A leading pipe keeps a row that starts mid-table from reading as any other block.
    std::string row(line.substr(0, table.starts[r]));
    row += '|';
    const std::size_t end = std::min({first + count, columns, cells.size()});
    for (std::size_t c = first; c < end; ++c) {
      row += cells[c];
      row += '|';
    }
    if (first >= end) row += " |";
    texts[table.lines[r]] = std::move(row);
  }
  // The delimiter row, cut to as many cells as the head row holds now.
  const std::size_t delimiter = table.lines.front() + 1;
  const std::string_view line = line_text(text, lines[delimiter]);
  const LineCells cells = line_cells(line, row_start(line));
  if (cells.cells.size() > count) {
    texts[delimiter] = std::string(line.substr(0, cells.start + cut_after(line.substr(cells.start), cells.cells, count)));
  }
}

}  // namespace orvane::markdown
