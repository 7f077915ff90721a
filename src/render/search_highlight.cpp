/*
 * Recolours the search matches on the transcript rows drawn in an area. The current hit is first
 * placed in the laid-out lines with hit_place. Each visible line is then matched with
 * line_matches, and every match gets the muted background. The one match equal to the current
 * hit's line and columns gets the accent background and bold instead.
 */
#include "render/search_highlight.hpp"

#include <algorithm>
#include <optional>
#include <vector>

#include "render/search_lines.hpp"

namespace orvane::render {

void highlight_matches(tui::Buffer& buffer, tui::Rect area, const Cache& cache, std::size_t top,
                       const SearchShown& search, const Palette& palette) {
  if (search.query.text.empty()) return;
  std::optional<HitPlace> current;
  // hit_place reads the hit's block lines, so a current hit whose block index is past the cache's
  // blocks is not placed.
  if (search.current && search.current->block < cache.blocks.size()) {
    current = hit_place(cache, *search.current, search.query);
  }
  const tui::Style match = tui::Style{}.with_fg(palette.background).with_bg(palette.muted);
  const tui::Style strong =
      tui::Style{}.with_fg(palette.background).with_bg(palette.accent).with_add(tui::Modifier::Bold);
  for (std::uint16_t row = 0; row < area.height && top + row < cache.lines.len; ++row) {
    const std::size_t line = top + row;
    for (const ColumnMatch& columns : line_matches(*cache.lines.get(line), search.query)) {
      // Matches come in column order, so once one starts past the area's right edge, so do all the
      // rest on the line.
      if (columns.first >= area.width) break;
      const bool is_current = current && current->line == line && current->columns == columns;
      // A match that crosses the right edge is cut there: columns 70 to 85 in an 80-column area
      // colour 10 columns.
      const auto width = static_cast<std::uint16_t>(std::min<std::size_t>(columns.end, area.width) - columns.first);
      buffer.set_style({static_cast<std::uint16_t>(area.x + columns.first),
                        static_cast<std::uint16_t>(area.y + row), width, 1},
                       is_current ? strong : match);
    }
  }
}

}  // namespace orvane::render
