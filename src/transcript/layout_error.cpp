/*
 * Lays out an error block as one paragraph in the error colour at indent 2, with its line breaks
 * flattened and any links made clickable.
 */
#include <vector>

#include "transcript/flowed.hpp"
#include "transcript/layouts.hpp"
#include "tui/autolink.hpp"

namespace orvane::transcript {

void error_text(std::vector<TranscriptLine>& out, const bridge::Content& block, std::size_t width,
                const render::Palette& palette) {
  // Flattening happens before autolinking, so no link is cut by a line break.
  append_indented(out, tui::autolinked(flowed(block.text), tui::Style().with_fg(palette.error)), 2,
                  width, block.operation);
}

}  // namespace orvane::transcript
