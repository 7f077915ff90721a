/*
 * Builds finished `tui::Line`s from prefix spans plus either wrapped cells or whole spans, laying
 * each style over a base and optionally padding with spaces in the base style to a width.
 * `fits_one_row` decides between the two builders cheaply, and `joined` gives the result `line`
 * would give for a single row. Neither builder merges content into the prefix spans.
 */
#include "transcript/line.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "unicode/width.hpp"

namespace orvane::transcript {

tui::Line line(std::vector<tui::Span> prefix, Row cells, bool fill, std::size_t width,
               const tui::Style& base) {
  // The prefix counts toward the fill width, so the padding reaches `width` columns in total.
  std::size_t total = 0;
  for (const tui::Span& span : prefix) total += unicode::text_width(span.content);

  std::vector<tui::Span> spans = std::move(prefix);
  // Spans at or after this index are the only ones that content may be appended to.
  const std::size_t merged_from = spans.size();
  // Cells cut from one span share a style and a link, so styles are patched and compared
  // per run.
  for (auto run = cells.begin(); run != cells.end();) {
    auto end = run;
    std::size_t bytes = 0;
    // A run extends while style and link match the first cell; its bytes are summed so the span
    // can reserve once.
    for (; end != cells.end() && end->style == run->style && end->link == run->link; ++end) {
      bytes += end->text.size();
      total += end->width;
    }
    // Two runs with different raw styles can still patch to the same style, and the next check
    // then merges them.
    tui::Style style = tui::patch(base, run->style);
    if (spans.size() == merged_from || spans.back().style != style ||
        spans.back().link != run->link) {
      // The link is moved only after the comparison above has read it.
      spans.emplace_back(std::string(), style, std::move(run->link));
      spans.back().content.reserve(bytes);
    }
    for (; run != end; ++run) spans.back().content += run->text;
  }
  // For example, a 30-column line filled to 40 gets 10 spaces in `base`; a line at or past the
  // width gets none.
  if (fill && total < width) spans.emplace_back(std::string(width - total, ' '), base);
  return tui::Line(std::move(spans));
}

tui::Line joined(std::vector<tui::Span> prefix, std::vector<tui::Span> spans, bool fill,
                 std::size_t width, const tui::Style& base) {
  std::size_t total = 0;
  // Widths are measured only when filling, because nothing else needs them.
  if (fill) {
    for (const tui::Span& span : prefix) total += unicode::text_width(span.content);
    for (const tui::Span& span : spans) total += unicode::text_width(span.content);
  }
  std::vector<tui::Span> merged = std::move(prefix);
  merged.reserve(merged.size() + spans.size() + 1);
  const std::size_t merged_from = merged.size();
  for (tui::Span& span : spans) {
    // Empty spans are dropped, so they never split two matching neighbours.
    if (span.content.empty()) continue;
    tui::Style style = tui::patch(base, span.style);
    // A span merges only with an earlier content span that has the same patched style and link,
    // never with a prefix span.
    if (merged.size() > merged_from && merged.back().style == style &&
        merged.back().link == span.link) {
      merged.back().content += span.content;
    } else {
      merged.emplace_back(std::move(span.content), style, std::move(span.link));
    }
  }
  if (fill && total < width) merged.emplace_back(std::string(width - total, ' '), base);
  return tui::Line(std::move(merged));
}

bool fits_one_row(const std::vector<tui::Span>& spans, std::size_t columns) {
  // A width of 0 is treated as 1, the same way `wrap` reads it.
  columns = std::max<std::size_t>(columns, 1);
  // No cluster is wider than its bytes, so short text needs no measuring.
  std::size_t bytes = 0;
  for (const tui::Span& span : spans) bytes += span.content.size();
  // For example, 10 bytes at 12 columns fits without being measured.
  if (bytes <= columns) return true;
  std::size_t width = 0;
  for (const tui::Span& span : spans) {
    width += unicode::text_width(span.content);
    // The loop stops as soon as the running width exceeds the columns, so a long text is not
    // measured to its end.
    if (width > columns) return false;
  }
  return true;
}

}  // namespace orvane::transcript
