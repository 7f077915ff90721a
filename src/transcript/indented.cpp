/*
 * Wraps styled spans into indented transcript rows, each row opened by `indent` spaces and tagged
 * with the same click target. It always cuts the spans into rows and never takes the single-row
 * shortcut that `append_indented` has. The second and later rows are passed to
 * `mark_continuation`.
 */
#include "transcript/indented.hpp"

#include <string>
#include <utility>

#include "transcript/line.hpp"
#include "transcript/rejoin.hpp"
#include "transcript/wrap.hpp"

namespace orvane::transcript {

void indented(std::vector<TranscriptLine>& out, std::vector<tui::Span> spans, std::size_t indent,
              std::size_t width, const std::optional<bridge::JsonValue>& click) {
  // Saturating: callers keep width ≥ indent + 3, and a wrap width of 0 is read as 1.
  const std::size_t margins = indent + 2;
  // Two margin columns are kept beyond the indent; with indent 2 and width 80 the text wraps at 76
  // columns.
  const std::size_t wrap_width = width > margins ? width - margins : 0;
  std::vector<Row> rows = wrap(spans, wrap_width);
  const std::vector<std::uint16_t> dropped = dropped_blanks(spans, rows);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    std::vector<tui::Span> prefix;
    prefix.emplace_back(std::string(indent, ' '));
    out.push_back(
        TranscriptLine{line(std::move(prefix), std::move(rows[i]), false, 0, tui::Style()), click});
    // The first row is never marked; each later row passes the indent and that row's count from
    // `dropped_blanks`.
    if (i > 0) mark_continuation(out.back().line, indent, dropped[i]);
  }
}

}  // namespace orvane::transcript
