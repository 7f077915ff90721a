/*
 * Draws the one-row search field with its status at the right. search_status turns the counts in
 * SearchShown into text. draw_search_field paints the row on the surface colour and puts "/" at
 * its left. It then lets editor_view lay out the query in the columns between, and writes the
 * status last, near the right edge.
 */
#include "render/search_field.hpp"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "render/editor_view.hpp"

namespace orvane::render {

std::string search_status(const SearchShown& search) {
  if (search.field.text.empty()) return {};
  // Counting has found nothing yet, so "no matches" could still turn out false.
  if (search.counting && search.count == 0) return "searching";
  if (search.count == 0) return "no matches";
  // "+" while the count may still grow.
  return std::to_string(search.current_index + 1) + " of " + std::to_string(search.count) +
         (search.counting ? "+" : "");
}

void draw_search_field(tui::Buffer& buffer, tui::Rect row, const SearchShown& search,
                       const Palette& palette) {
  const tui::Style base = tui::Style{}.with_fg(palette.text).with_bg(palette.surface);
  buffer.reset(row);
  buffer.set_style(row, base);
  const std::string status = search_status(search);
  // The status keeps a blank on each side; the query gets what is left after "/ ".
  const std::uint16_t status_width = status.empty() ? 0 : static_cast<std::uint16_t>(status.size() + 2);
  // A 40-column row with the status "3 of 12+" (8 bytes, 10 with its blanks) leaves 40 - 2 - 10 =
  // 28 columns for the query. A row too narrow for even that clamps to 0 instead of going
  // negative.
  const std::uint16_t query_width = static_cast<std::uint16_t>(
      std::max(0, static_cast<int>(row.width) - 2 - static_cast<int>(status_width)));
  buffer.set_string(row.x, row.y, "/", tui::Style{}.with_fg(palette.accent).with_bg(palette.surface));
  if (query_width > 0) {
    // The editor is asked to lay out one row of query_width columns. The last line it returns is
    // drawn from column 2, after "/ ".
    const std::vector<tui::Line> shown = editor_view(search.field, false, palette, query_width, 1);
    if (!shown.empty()) buffer.set_line(static_cast<std::uint16_t>(row.x + 2), row.y, shown.back(), query_width);
  }
  // The width check keeps the status's start column from falling left of the row, which would wrap
  // the unsigned arithmetic.
  if (!status.empty() && status_width <= row.width) {
    buffer.set_string(static_cast<std::uint16_t>(row.right() - status_width + 1), row.y, status,
                      tui::Style{}.with_fg(palette.muted).with_bg(palette.surface));
  }
}

}  // namespace orvane::render
