/*
 * Turns styled spans into transcript lines. Text that fits is joined into one line without being
 * cut into cells. Otherwise it is wrapped into rows, each row is built with `line` after its
 * prefix, and every row after the first is passed to `mark_continuation`. `append_indented` is the
 * common form, with plain space prefixes.
 */
#include <algorithm>
#include <string>
#include <utility>

#include "transcript/layouts.hpp"
#include "transcript/line.hpp"
#include "transcript/rejoin.hpp"
#include "transcript/wrap.hpp"
#include "unicode/width.hpp"

namespace orvane::transcript {

// `first` opens the first row and `rest` opens every later one; every line carries the same
// `click`.
void append_wrapped(std::vector<TranscriptLine>& out, std::vector<tui::Span> spans,
                    std::size_t columns, std::vector<tui::Span> first,
                    const std::vector<tui::Span>& rest, const RowStyle& style,
                    const std::optional<bridge::JsonValue>& click) {
  // This shortcut gives the same line that wrapping would, at a fraction of the cost, and most
  // lines take it.
  if (fits_one_row(spans, columns)) {
    out.push_back(
        {joined(std::move(first), std::move(spans), style.fill, style.width, style.base), click});
    return;
  }
  std::vector<Row> rows = wrap(spans, columns);
  // Measured against the spans before they are moved into rows.
  const std::vector<std::uint16_t> dropped = dropped_blanks(spans, rows);
  std::size_t decoration = 0;
  // Only `rest` is measured, because only continuation rows are marked.
  for (const tui::Span& span : rest) decoration += unicode::text_width(span.content);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // `first` is moved only for the first row; each later row gets its own copy of `rest`.
    out.push_back({line(i == 0 ? std::move(first) : rest, std::move(rows[i]), style.fill,
                        style.width, style.base),
                   click});
    // Each continuation row passes the width of `rest` and that row's count from `dropped_blanks`.
    if (i > 0) mark_continuation(out.back().line, decoration, dropped[i]);
  }
}

void append_indented(std::vector<TranscriptLine>& out, std::vector<tui::Span> spans,
                     std::size_t indent, std::size_t width,
                     const std::optional<bridge::JsonValue>& click) {
  const std::vector<tui::Span> prefix{tui::Span(std::string(indent, ' '))};
  // Two margin columns are reserved beyond the indent, and any shortfall clamps to zero. For
  // example, indent 4 at width 80 wraps at 74.
  append_wrapped(out, std::move(spans), width > indent + 2 ? width - indent - 2 : 0, prefix, prefix,
                 RowStyle{}, click);
}

}  // namespace orvane::transcript
