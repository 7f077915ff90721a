/*
 * Draws the sessions sidebar, its title and filter strips, and the details panel. Sidebar lines
 * come from session_sidebar and panel rows from cached_details_rows, each held in the Cache and
 * rebuilt only when an input it records has changed. Both are then cut to the visible window by an
 * offset the caller keeps. draw_sessions_sidebar skips the header line, which draw_sessions_title
 * draws instead as a heading row with a "+", together with the filter on the area's last row.
 */
#include "render/chrome/sidebars.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "render/chrome/cached_details_rows.hpp"
#include "render/chrome/details_rows.hpp"
#include "render/chrome/session_sidebar.hpp"
#include "render/rows_window.hpp"
#include "tui/block.hpp"
#include "tui/clear.hpp"
#include "tui/paragraph.hpp"

namespace orvane::render::chrome {

namespace {

using tui::Rect;

// Rebuilds whenever revision, width, filter text, filter focus or the slow tick differs from what
// the held rows record; the tick is part of the key so spinner frames advance.
const std::vector<SidebarLine>& sidebar_lines(Cache& cache, const bridge::Snapshot& snapshot,
                                                      std::uint16_t width, const Palette& palette) {
  const std::optional<SidebarRows>& held = cache.sidebar_rows;
  if (!held || held->revision != snapshot.revision || held->width != width ||
      held->filter != cache.session_filter || held->filter_focused != cache.filter_focused ||
      held->slow_tick != cache.slow_tick) {
    cache.sidebar_rows = SidebarRows{
        snapshot.revision, width, cache.session_filter, cache.filter_focused, cache.slow_tick,
        chrome::session_sidebar(snapshot, palette, width, cache.slow_tick, cache.session_filter)};
  }
  return cache.sidebar_rows->rows;
}

// A one-row strip of text inside a sidebar, clipped to the screen's right edge.
void draw_strip(tui::Buffer& buffer, Rect strip, std::string text, const tui::Style& style) {
  // The strip is intersected with the buffer's area, so its text stops at the screen's edge.
  tui::render(tui::Paragraph{{tui::Line({tui::Span(std::move(text))})}, style},
              strip.intersection(buffer.area()), buffer);
}

}  // namespace

void draw_sessions_sidebar(tui::Buffer& buffer, Rect area, const bridge::Snapshot& snapshot,
                           std::size_t offset, Cache& cache, const Palette& palette) {
  // Lines are built 3 columns narrower than the area, matching session_sidebar's session rows of
  // `width` + 3 columns.
  const std::vector<SidebarLine>& lines =
      sidebar_lines(cache, snapshot, Rect::saturate(long{area.width} - 3), palette);
  // The header line is the title row, drawn apart with its "+".
  const std::size_t room = area.height > 3 ? area.height - 3u : 0;
  std::vector<tui::Line> rows;
  for (std::size_t i = offset + 1; i < lines.size() && rows.size() < room; ++i) {
    rows.push_back(lines[i].line);
  }
  // When the list runs out first, empty lines fill the rows up to `room`.
  rows.resize(room);

  tui::Block block;
  block.borders = tui::Borders::Right;
  block.border_style = tui::Style{}.with_fg(palette.border);
  block.style = tui::Style{}.with_bg(palette.surface);
  block.padding = {1, 1, 2, 0};
  tui::render(block, area, buffer);
  tui::render(tui::Paragraph{std::move(rows), tui::Style{}.with_bg(palette.surface)},
              block.inner(area), buffer);
}

void draw_sessions_title(tui::Buffer& buffer, Rect area, const Cache& cache,
                         const Palette& palette) {
  const long width = area.width;
  // The strip leaves one column free on each side, so an area 30 wide gives 28 columns starting at
  // x + 1.
  const Rect title{Rect::saturate(long{area.x} + 1), area.y, Rect::saturate(width - 2), 1};
  std::string heading = "\u2630 Sessions";
  // If ☰ takes one column, the heading is 10 columns, and width − 13 spaces put the "+" in the
  // strip's last column: at width 30, 10 + 17 + 1 = 28.
  heading.append(static_cast<std::size_t>(std::max(width - 13, 0L)), ' ');
  heading += "+";
  draw_strip(buffer, title, std::move(heading),
             tui::Style{}.with_fg(palette.text).with_bg(palette.surface));

  std::string filter = cache.session_filter;
  // A focused filter gets a bar mark after its text, so it is never empty; the placeholder shows
  // only for an empty, unfocused filter.
  if (cache.filter_focused) filter += "\u258f";
  if (filter.empty()) filter = "Filter sessions";
  // The filter sits on the area's last row, in the heading's columns.
  const Rect bottom{title.x, Rect::saturate(long{area.bottom()} - 1), title.width, 1};
  draw_strip(buffer, bottom, std::move(filter),
             tui::Style{}.with_fg(palette.faint).with_bg(palette.surface));
}

void draw_details(tui::Buffer& buffer, Rect area, const bridge::Snapshot& snapshot,
                  std::size_t logs_offset, std::size_t details_offset, Cache& cache,
                  const Palette& palette) {
  const std::size_t height = area.height;
  tui::render(tui::Clear{}, area, buffer);
  tui::Block frame;
  frame.borders = tui::Borders::Left;
  frame.border_style = tui::Style{}.with_fg(palette.border);
  frame.style = tui::Style{}.with_bg(palette.surface);
  tui::render(frame, area, buffer);

  tui::Line strip;
  // Every tab name is followed by a space, starting two columns in, which is the layout
  // details_tab_at assumes when it maps clicks back; the current tab is underlined.
  for (const std::string_view tab : chrome::kDetailsTabs) {
    const tui::Style style = tab == snapshot.details_panel.tab
                                 ? tui::Style{}.with_fg(palette.text).with_add(tui::Modifier::Underlined)
                                 : tui::Style{}.with_fg(palette.muted);
    strip.spans.emplace_back(std::string(tab) + " ", style);
  }
  tui::render(tui::Paragraph{{std::move(strip)}, {}},
              Rect{Rect::saturate(long{area.x} + 2), area.y, Rect::saturate(long{area.width} - 3), 1},
              buffer);

  // Rows are laid out 5 columns narrower than the area, and this same width keys the cached rows.
  const std::uint16_t row_width = Rect::saturate(long{area.width} - 5);
  const std::vector<tui::Line>& rows = cached_details_rows(cache, snapshot, palette, row_width).rows;
  std::size_t header = 0;
  std::size_t first = 0;
  if (snapshot.details_panel.tab == "Logs") {
    std::vector<tui::Line> facts = chrome::log_header_rows(snapshot, palette, row_width);
    // The Logs header facts take at most height − 4 rows below the strip and are cut to that
    // count: height 20 and 3 facts gives a header of 3.
    header = std::min(facts.size(), height > 4 ? height - 4 : 0);
    facts.resize(header);
    tui::render(tui::Paragraph{std::move(facts), {}},
                Rect{Rect::saturate(long{area.x} + 3), Rect::saturate(long{area.y} + 1), row_width,
                     static_cast<std::uint16_t>(header)},
                buffer);
    // The log sticks to its end; the offset counts lines back from it.
    const std::size_t room = height > header + 2 ? height - header - 2 : 0;
    // With 50 rows, room 15 and logs_offset 5, newest_page is 35 and the first row shown is 30; an
    // offset past the start stops at row 0.
    const std::size_t newest_page = rows.size() > room ? rows.size() - room : 0;
    first = newest_page > logs_offset ? newest_page - logs_offset : 0;
  } else {
    const std::size_t room = height > 1 ? height - 1 : 0;
    // Other tabs scroll from the top, and details_offset is capped so the last page stays full: 40
    // rows with room 19 allow a first row of at most 21.
    first = std::min(rows.size() > room ? rows.size() - room : 0, details_offset);
  }

  tui::Block body;
  body.borders = tui::Borders::Left;
  body.border_style = tui::Style{}.with_fg(palette.border);
  body.padding = {2, 2, 1, 0};
  // The body starts below the log header; on other tabs the header is 0, so it covers the whole
  // area.
  const Rect below{area.x, Rect::saturate(long{area.y} + static_cast<long>(header)), area.width,
                   Rect::saturate(static_cast<long>(height) - static_cast<long>(header))};
  tui::render(body, below, buffer);
  const tui::Rect rows_area = body.inner(below);
  // rows_window takes the rows from `first` that fit the body's inner height.
  tui::render(tui::Paragraph{rows_window(rows, first, rows_area.height),
                             tui::Style{}.with_fg(palette.text).with_bg(palette.surface)},
              rows_area, buffer);
}

}  // namespace orvane::render::chrome
