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

// The cell counts a line may have, one for each place its row may start; `cells` are those
// from the last. A lazy line of a paragraph in a block quote also reaches the parser's
// table test with its indentation, which is then a cell of its own before a leading pipe.
std::vector<std::size_t> possible_counts(std::string_view line, const LineCells& cells) {
  std::vector<std::size_t> counts;
  for (const std::size_t start : row_starts(line)) {
    counts.push_back(start == cells.start ? cells.cells.size()
                                          : row_cells(line.substr(start)).size());
  }
  const std::size_t indent = line.find_first_not_of(" \t");
  if (indent > 0 && indent != std::string_view::npos && line[indent] == '|') {
    counts.push_back(row_cells(line).size() + 1);
  }
  return counts;
}

bool meet(const std::vector<std::size_t>& a, const std::vector<std::size_t>& b) {
  return std::find_first_of(a.begin(), a.end(), b.begin(), b.end()) != a.end();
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

bool may_hold_wide_rows(std::string_view text, std::size_t piece) {
  std::size_t pipes = 0;
  for (const char c : text) {
    if (c == '|') {
      if (++pipes >= piece) return true;
    } else if (c == '\n' || c == '\r') {
      pipes = 0;
    }
  }
  return false;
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
  std::vector<std::vector<std::size_t>> counts;
  counts.reserve(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    counts.push_back(possible_counts(line_text(text, lines[i]), cells[i]));
  }

  // A cut line keeps all but its last `shift` cells, whichever way its row is read, so each
  // of its possible counts drops by the shift. Neighbouring lines whose counts differ by the
  // same amount before and after the cut still match, or fail to, for every reading: the
  // parser's test for a head row and its delimiter row. An uncut line's shift is 0.
  const std::size_t count = lines.size();
  const auto cells_of = [&](std::size_t i) { return cells[i].cells.size(); };
  // What is cut away must not end an HTML block, which looks for its end anywhere in a line.
  const auto cuttable = [&](std::size_t i) {
    if (cells_of(i) <= piece) return false;
    const std::string_view row = line_text(text, lines[i]).substr(cells[i].start);
    return row.substr(cut_after(row, cells[i].cells, piece)).find('>') == std::string_view::npos;
  };
  std::vector<bool> cut(count);
  for (std::size_t i = 0; i < count; ++i) cut[i] = cuttable(i);
  // A line that may have as many cells as an uncut neighbour must keep them all too: one
  // sweep each way spreads that along a run of such lines.
  for (std::size_t i = 1; i < count; ++i) {
    if (!cut[i - 1] && meet(counts[i - 1], counts[i])) cut[i] = false;
  }
  for (std::size_t i = count; i-- > 1;) {
    if (!cut[i] && meet(counts[i], counts[i - 1])) cut[i - 1] = false;
  }

  std::vector<std::size_t> shifts(count, 0);
  // Adds the shifts that would give line `at`, in some reading, as many cells as its
  // neighbour `other` has once moved by `other_shift`.
  const auto forbid = [&](std::vector<std::size_t>& forbidden, std::size_t at, std::size_t other,
                          std::size_t other_shift) {
    for (const std::size_t mine : counts[at]) {
      for (const std::size_t theirs : counts[other]) {
        if (mine + other_shift >= theirs) forbidden.push_back(mine + other_shift - theirs);
      }
    }
  };
  // Lines that may match a neighbour share its shift: a chain of cut lines takes one shift,
  // as large as its narrowest line allows, that matches neither the line before the chain,
  // as that line was cut, nor the line after it, uncut. A shift of 0 therefore always
  // does, for the next chain as well, so the worst a chain comes to is staying whole.
  for (std::size_t first = 0; first < count;) {
    if (!cut[first]) {
      ++first;
      continue;
    }
    std::size_t end = first + 1;
    std::size_t narrowest = cells_of(first);
    while (end < count && cut[end] && meet(counts[end - 1], counts[end])) {
      narrowest = std::min(narrowest, cells_of(end));
      ++end;
    }
    std::vector<std::size_t> forbidden;
    if (first > 0) forbid(forbidden, first, first - 1, shifts[first - 1]);
    if (end < count) forbid(forbidden, end - 1, end, 0);
    std::size_t shift = narrowest - piece;
    while (shift > 0 && std::find(forbidden.begin(), forbidden.end(), shift) != forbidden.end()) {
      --shift;
    }
    for (std::size_t i = first; i < end; ++i) shifts[i] = shift;
    first = end;
  }

  LineTexts texts(count);
  for (std::size_t i = 0; i < count; ++i) {
    if (shifts[i] == 0) continue;
    const std::size_t kept = cells_of(i) - shifts[i];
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
    std::string row(line.substr(0, table.starts[r]));
    row += kPieceLead;
    const std::size_t end = std::min({first + count, columns, cells.size()});
    for (std::size_t c = first; c < end; ++c) {
      row += cells[c];
      // Only a row's last cell, with no pipe after it, can end in a backslash, which would
      // escape the pipe added here.
      if (cells[c].ends_with('\\')) row += ' ';
      row += '|';
    }
    texts[table.lines[r]] = std::move(row);
  }
  // The delimiter row, with as many cells as the head row holds now.
  const std::size_t delimiter = table.lines.front() + 1;
  const std::string_view line = line_text(text, lines[delimiter]);
  const LineCells cells = line_cells(line, row_start(line));
  std::string row(line.substr(0, cells.start));
  row += "|-|";
  for (std::size_t c = 0; c < count && c < cells.cells.size(); ++c) {
    row += cells.cells[c];
    row += '|';
  }
  texts[delimiter] = std::move(row);
}

}  // namespace orvane::markdown
