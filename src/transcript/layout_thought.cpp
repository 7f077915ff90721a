/*
 * Lays out a thought: a glyph, the italic title and the faint text, flattened into one wrapped row
 * group. When there is a detail, a blank line follows and then each detail line at indent 2.
 */
#include <vector>

#include "transcript/flowed.hpp"
#include "transcript/layouts.hpp"
#include "transcript/tabs.hpp"
#include "transcript/text_lines.hpp"
#include "tui/autolink.hpp"

namespace orvane::transcript {

void thought(std::vector<TranscriptLine>& out, const bridge::Content& block, std::size_t width,
             const render::Palette& palette) {
  append_indented(
      out,
      {tui::Span("\u25C7", tui::Style().with_fg(palette.purple)), tui::Span(" "),
       tui::Span(flowed(block.title),
                 tui::Style().with_fg(palette.muted).with_add(tui::Modifier::Italic)),
       tui::Span("  "), tui::Span(flowed(block.text), tui::Style().with_fg(palette.faint))},
      2, width, block.operation);
  // With no detail, the thought ends after its heading.
  if (block.detail.empty()) return;
  // The blank line keeps the same click target, so a click on the gap acts like a click on the
  // thought.
  out.push_back({tui::Line(), block.operation});
  const tui::Style muted = tui::Style().with_fg(palette.muted);
  // Detail lines keep their own breaks and get clickable links; only tabs are expanded.
  for (const std::string_view line : text_lines(block.detail)) {
    append_indented(out, tui::autolinked(tabs_expanded(line), muted), 2, width, block.operation);
  }
}

}  // namespace orvane::transcript
