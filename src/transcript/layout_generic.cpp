/*
 * Lays out a block with no special layout: an optional bold accent title, then each line of its
 * text wrapped at indent 2, with links made clickable.
 */
#include <vector>

#include "transcript/flowed.hpp"
#include "transcript/layouts.hpp"
#include "transcript/tabs.hpp"
#include "transcript/text_lines.hpp"
#include "tui/autolink.hpp"

namespace orvane::transcript {

void generic_block(std::vector<TranscriptLine>& out, const bridge::Content& block,
                   std::size_t width, const render::Palette& palette) {
  // An empty title adds no row, and the text starts straight away.
  if (!block.title.empty()) {
    append_indented(out,
                    {tui::Span(flowed(block.title),
                               tui::Style().with_fg(palette.accent).with_add(tui::Modifier::Bold))},
                    2, width, block.operation);
  }
  const tui::Style text = tui::Style().with_fg(palette.text);
  // Each source line wraps on its own, so blank lines and line breaks survive; only tabs are
  // expanded.
  for (const std::string_view line : text_lines(block.text)) {
    append_indented(out, tui::autolinked(tabs_expanded(line), text), 2, width, block.operation);
  }
}

}  // namespace orvane::transcript
