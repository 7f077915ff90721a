/*
 * Places and draws the one-row marker that counts lines that arrived below the view.
 * new_lines_marker_area picks the transcript's bottom row and makes it one column narrower when
 * transcript_scrollbar reports a bar. draw_new_lines_marker fits the label to that width with
 * new_lines_label and paints it centred over a cleared row.
 */
#include "render/new_lines_marker.hpp"

#include <string>
#include <utility>

#include "render/transcript_scrollbar.hpp"
#include "transcript/truncate.hpp"
#include "tui/clear.hpp"
#include "tui/paragraph.hpp"
#include "unicode/width.hpp"

namespace orvane::render {

tui::Rect new_lines_marker_area(const Cache& cache, tui::Rect transcript) {
  // An empty transcript gives a zero-sized area at its corner, so bottom() - 1 is never taken on
  // an empty rect.
  if (transcript.empty()) return {transcript.x, transcript.y, 0, 0};
  const bool scrollbar = transcript_scrollbar(cache, transcript, 0).has_value();
  return {transcript.x, static_cast<std::uint16_t>(transcript.bottom() - 1),
          static_cast<std::uint16_t>(transcript.width - (scrollbar ? 1 : 0)), 1};
}

std::string new_lines_label(std::size_t count, std::size_t width) {
  const std::string counted = "\u2193 " + std::to_string(count);
  // The labels are tried longest first and the first that fits is returned. For count 12 and width
  // 16, the full label needs 30 columns, so "↓ 12 new lines" (14 columns) is returned.
  for (const std::string& label :
       {counted + " new lines \u00B7 End to follow", counted + " new lines", counted}) {
    if (unicode::text_width(label) <= width) return label;
  }
  // Not even the ellipsis fits in no column.
  return width == 0 ? std::string() : transcript::truncate(counted, width);
}

void draw_new_lines_marker(tui::Buffer& buffer, tui::Rect area, std::size_t count,
                           const Palette& palette) {
  const std::string label = new_lines_label(count, area.width);
  // Half of the leftover columns go before the label. A width of 20 and a 14-column label give an
  // indent of 3.
  const std::size_t indent = (area.width - unicode::text_width(label)) / 2;
  const tui::Style text = tui::Style{}.with_fg(palette.accent).with_add(tui::Modifier::Bold);
  tui::Line line({tui::Span(std::string(indent, ' ')), tui::Span(label, text)});
  // The transcript's text must not show through the blanks around the label.
  tui::render(tui::Clear{}, area, buffer);
  tui::render(tui::Paragraph{{std::move(line)}, tui::Style{}.with_bg(palette.surface)}, area,
              buffer);
}

}  // namespace orvane::render
