/*
 * Turns a mouse selection over transcript lines into reverse-video lines and copied text. Both
 * highlight and selected_text walk each line grapheme by grapheme, summing cluster widths into
 * columns. Each grapheme is tested against the selected column range with overlaps. ordered puts
 * the two ends in reading order first, so a selection dragged upward works the same as one dragged
 * down.
 */
#include "render/selection.hpp"

#include <algorithm>
#include <tuple>
#include <utility>

#include "unicode/grapheme.hpp"
#include "unicode/properties.hpp"
#include "unicode/utf8.hpp"
#include "unicode/width.hpp"

namespace orvane::render {

namespace {

// A grapheme covering columns [column, column + width) overlaps [start, end); a zero-width
// one only strictly inside.
bool overlaps(std::size_t column, std::size_t width, std::size_t start, std::size_t end) {
  // A two-column grapheme at column 4 overlaps [5, 9). A zero-width grapheme at column 5 is left
  // out, while one at column 6 is taken in.
  return start < column + width && column < end;
}

void trim_trailing_white_space(std::string& text) {
  while (!text.empty()) {
    // Steps back a whole code point each time, so multibyte white space is removed entirely.
    const std::size_t start = unicode::code_point_start(text, text.size());
    if (!unicode::is_white_space(unicode::decode(text, start).code_point)) break;
    text.resize(start);
  }
}

std::string selected_in_line(const tui::Line& line, std::size_t start, std::size_t end) {
  std::string text;
  std::size_t column = 0;
  for (const tui::Span& span : line.spans) {
    for (const std::string_view grapheme : unicode::Graphemes(span.content)) {
      const std::size_t width = unicode::cluster_width(grapheme);
      if (overlaps(column, width, start, end)) text += grapheme;
      column += width;
    }
  }
  trim_trailing_white_space(text);
  return text;
}

}  // namespace

std::pair<TextPoint, TextPoint> ordered(const Selection& selection) {
  const auto key = [](const TextPoint& p) { return std::tie(p.line, p.column); };
  // Lines compare first, then columns. Equal points keep the anchor first.
  if (key(selection.head) < key(selection.anchor)) return {selection.head, selection.anchor};
  return {selection.anchor, selection.head};
}

tui::Line highlight(const tui::Line& line, std::size_t start, std::size_t end) {
  tui::Line out;
  std::size_t column = 0;
  for (const tui::Span& span : line.spans) {
    tui::Style reversed = span.style;
    reversed.with_add(tui::Modifier::Reversed);
    std::string run;
    bool run_selected = false;
    for (const std::string_view grapheme : unicode::Graphemes(span.content)) {
      const std::size_t width = unicode::cluster_width(grapheme);
      const bool selected = overlaps(column, width, start, end);
      column += width;
      // A run closes whenever the selected state flips, so each output span is either wholly
      // selected or wholly not.
      if (!run.empty() && selected != run_selected) {
        out.spans.emplace_back(std::move(run), run_selected ? reversed : span.style, span.link);
        run.clear();
      }
      run_selected = selected;
      run += grapheme;
    }
    // Runs never cross span boundaries, so each span's own style and link are kept.
    if (!run.empty()) {
      out.spans.emplace_back(std::move(run), run_selected ? reversed : span.style, span.link);
    }
  }
  return out;
}

std::string selected_text(const Cache& cache) {
  if (!cache.selection || cache.lines.len == 0) return {};
  const auto [first, last] = ordered(*cache.selection);
  // The later end is clamped to the last line, so a selection reaching past the transcript stops
  // there.
  const std::size_t end_line = std::min(last.line, cache.lines.len - 1);
  std::string text;
  for (std::size_t index = first.line; index <= end_line; ++index) {
    const tui::Line& line = *cache.lines.get(index);
    // Only the first line starts at the selection's column, and only the last line ends at its
    // column; the lines between are taken whole through kLineEnd.
    std::size_t start = index == first.line ? first.column : 0;
    // A row the transcript wrapped joins the row above as the text was written: the blanks
    // dropped at the break come back, the line break and the gutter's indent do not.
    if (line.continuation) {
      // Columns before decoration on a continuation row are never taken.
      start = std::max<std::size_t>(start, line.continuation->decoration);
      // dropped counts the blanks lost at the wrap: 1 puts one space back between the joined rows.
      if (index > first.line) text.append(line.continuation->dropped, ' ');
    } else if (index > first.line) {
      text += '\n';
    }
    text += selected_in_line(line, start, index == last.line ? last.column : kLineEnd);
  }
  return text;
}

}  // namespace orvane::render
