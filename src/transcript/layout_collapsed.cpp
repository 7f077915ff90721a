/*
 * Lays out a collapsed block as one line of text at indent 4: the muted title, two spaces, then
 * the faint text, both flattened by `flowed`.
 */
#include <vector>

#include "transcript/flowed.hpp"
#include "transcript/layouts.hpp"

namespace orvane::transcript {

void collapsed_block(std::vector<TranscriptLine>& out, const bridge::Content& block,
                     std::size_t width, const render::Palette& palette) {
  // Both parts share one wrapped paragraph, so a long text continues under the indent instead of
  // starting new rows.
  append_indented(
      out,
      {tui::Span(flowed(block.title), tui::Style().with_fg(palette.muted)), tui::Span("  "),
       tui::Span(flowed(block.text), tui::Style().with_fg(palette.faint))},
      4, width, block.operation);
}

}  // namespace orvane::transcript
