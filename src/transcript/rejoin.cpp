#include "transcript/rejoin.hpp"

#include <algorithm>
#include <limits>
#include <string_view>

#include "unicode/grapheme.hpp"

namespace orvane::transcript {

std::vector<std::uint16_t> dropped_blanks(const std::vector<tui::Span>& spans,
                                          const std::vector<Row>& rows) {
  // Cut as `wrap` cuts them: span by span.
  std::vector<std::string_view> graphemes;
  for (const tui::Span& span : spans) {
    for (const std::string_view grapheme : unicode::Graphemes(span.content)) {
      graphemes.push_back(grapheme);
    }
  }
  std::vector<std::uint16_t> dropped(rows.size(), 0);
  std::size_t at = 0;
  // Every cell is a grapheme of the spans, in order; the wrap leaves out only blanks, and
  // only at breaks, so whatever is skipped to reach a row's cells was dropped before it.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Copying trims each row's trailing blanks, padding included, so the blanks a row
    // ends in count as the break's too.
    if (i > 0) {
      const Row& above = rows[i - 1];
      const auto text_end =
          std::find_if(above.rbegin(), above.rend(), [](const Cell& c) { return !c.space; });
      dropped[i] = static_cast<std::uint16_t>(std::min<std::size_t>(
          text_end - above.rbegin(), std::numeric_limits<std::uint16_t>::max()));
    }
    for (const Cell& cell : rows[i]) {
      while (at < graphemes.size() && graphemes[at] != cell.text) {
        if (dropped[i] < std::numeric_limits<std::uint16_t>::max()) ++dropped[i];
        ++at;
      }
      ++at;
    }
  }
  if (!dropped.empty()) dropped[0] = 0;
  return dropped;
}

void mark_continuation(tui::Line& line, std::size_t decoration, std::uint16_t dropped) {
  line.continuation = tui::Continuation{static_cast<std::uint16_t>(std::min<std::size_t>(
                                            decoration, std::numeric_limits<std::uint16_t>::max())),
                                        dropped};
}

}  // namespace orvane::transcript
