/*
 * Lays out an agent heading as one indented paragraph: a diamond glyph, a space and the bold
 * title, all in the block's colour.
 */
#include <vector>

#include "transcript/color.hpp"
#include "transcript/flowed.hpp"
#include "transcript/layouts.hpp"

namespace orvane::transcript {

void agent_heading(std::vector<TranscriptLine>& out, const bridge::Content& block,
                   std::size_t width, const render::Palette& palette) {
  // When the block names no usable colour, `palette.blue` is the fallback.
  const tui::Color token = color(block.color, palette.blue, palette);
  // An indent of 2 keeps the heading level with the other top-level blocks; a long title wraps
  // under that indent.
  append_indented(
      out,
      {tui::Span("\u25C6", tui::Style().with_fg(token)), tui::Span(" "),
       tui::Span(flowed(block.title), tui::Style().with_fg(token).with_add(tui::Modifier::Bold))},
      2, width, block.operation);
}

}  // namespace orvane::transcript
