/*
 * Lays out a summary block as one faint line aligned to the right, with its text flattened and
 * truncated.
 */
#include <string>
#include <vector>

#include "transcript/flowed.hpp"
#include "transcript/layouts.hpp"
#include "transcript/truncate.hpp"
#include "unicode/width.hpp"

namespace orvane::transcript {

// Ends two columns before the right edge.
void summary(std::vector<TranscriptLine>& out, const bridge::Content& block, std::size_t width,
             const render::Palette& palette) {
  // Truncating to `width - 4` leaves room for at least two pad columns and the two-column right
  // margin.
  const std::string text = truncate(flowed(block.text), width - 4);
  // For example, at width 40 a 10-column text gives a used width of 12, so 28 spaces come first
  // and the text ends at column 38.
  const std::size_t used = unicode::text_width(text) + 2;
  std::string padded(width > used ? width - used : 0, ' ');
  padded += text;
  out.push_back({tui::Line({tui::Span(std::move(padded), tui::Style().with_fg(palette.faint))}),
                 block.operation});
}

}  // namespace orvane::transcript
