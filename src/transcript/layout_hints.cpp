/*
 * Centres each line of a hints block as a bold muted key, two spaces and a faint description. The
 * key is the text before the first tab. Lines are neither wrapped nor truncated.
 */
#include <string>
#include <vector>

#include "transcript/layouts.hpp"
#include "transcript/tabs.hpp"
#include "transcript/text_lines.hpp"
#include "unicode/width.hpp"

namespace orvane::transcript {

// Each line is a key and its description, separated by a tab, centred; hints are
// not clickable.
void hints(std::vector<TranscriptLine>& out, const bridge::Content& block, std::size_t width,
           const render::Palette& palette) {
  // A line with no tab has an empty key, and all of the line becomes the description.
  for (const std::string_view text : text_lines(block.text)) {
    const std::size_t tab = text.find('\t');
    const std::string_view key =
        tab == std::string_view::npos ? std::string_view() : text.substr(0, tab);
    const std::string description =
        tabs_expanded(tab == std::string_view::npos ? text : text.substr(tab + 1));
    // The two added columns are the spaces between key and description.
    const std::size_t used = unicode::text_width(key) + unicode::text_width(description) + 2;
    // For example, at width 40 a 3-column key and a 10-column description use 15 columns, so the
    // pad is 12; a line wider than the width gets no pad.
    const std::size_t pad = width > used ? (width - used) / 2 : 0;
    out.push_back(
        {tui::Line({tui::Span(std::string(pad, ' ')),
                    tui::Span(std::string(key),
                              tui::Style().with_fg(palette.muted).with_add(tui::Modifier::Bold)),
                    tui::Span("  "), tui::Span(description, tui::Style().with_fg(palette.faint))}),
         std::nullopt});
  }
}

}  // namespace orvane::transcript
