#include "render/frame/draw.hpp"

#include <algorithm>
#include <chrono>
#include <optional>

#include "render/composer_geometry.hpp"
#include "render/composer_view.hpp"
#include "render/decorate.hpp"
#include "render/chrome/sidebars.hpp"
#include "render/chrome/top_bar.hpp"
#include "render/dialogs/panel.hpp"
#include "render/dialogs/prompt.hpp"
#include "render/new_lines.hpp"
#include "render/new_lines_marker.hpp"
#include "render/palette.hpp"
#include "render/search_field.hpp"
#include "render/search_highlight.hpp"
#include "render/targets.hpp"
#include "render/transcript_scrollbar.hpp"
#include "render/transcript_update.hpp"
#include "tui/block.hpp"
#include "tui/paragraph.hpp"
#include "tui/scrollbar.hpp"
#include "unicode/width.hpp"

namespace orvane::render::frame {

namespace {

std::optional<Target> focused_range(const Cache& cache, std::optional<std::size_t> index) {
  if (!index) return std::nullopt;
  const std::vector<Target> all = targets(cache);
  if (*index >= all.size()) return std::nullopt;
  return all[*index];
}

// Scrolls the transcript, draws its visible lines and, when it overflows, the scrollbar;
// gives the top line drawn.
std::size_t draw_transcript(tui::Buffer& buffer, tui::Rect area, const bridge::Snapshot& snapshot,
                            const View& view, Cache& cache, const Palette& palette) {
  const std::size_t height = area.height;
  // A sub-agent page can scroll its last line up to 30 % of the height above the bottom.
  cache.bottom_space = snapshot.agent_page.empty() ? 0 : 3 * height / 10;
  const auto scroll_top = [&] {
    const std::size_t count = cache.lines.len;
    cache.max_top = count + cache.bottom_space > height ? count + cache.bottom_space - height : 0;
    return view.follow ? cache.max_top : std::min(view.transcript_offset, cache.max_top);
  };
  std::size_t top = scroll_top();
  // Laying out what is shown moves the lines after it, so the top is found again.
  while (lay_out_shown(cache, snapshot.blocks, top, height, view.follow, palette)) top = scroll_top();
  // Taken from the lines just laid out: a new width or snapshot moves the targets, and the
  // highlight must cover the one that Enter acts on.
  cache.focus_range = focused_range(cache, view.focused_target);

  tui::render(tui::Paragraph{visible_lines(cache, top, height, palette), {}}, area, buffer);
  // An open search owns the bottom row the marker would take.
  cache.marker_lines =
      view.stop && !view.search && top < cache.max_top ? new_lines(cache, *view.stop) : 0;
  if (cache.marker_lines > 0) {
    draw_new_lines_marker(buffer, new_lines_marker_area(cache, area), cache.marker_lines, palette);
  }

  if (std::optional<tui::Scrollbar> scrollbar = transcript_scrollbar(cache, area, top)) {
    scrollbar->thumb_symbol = "\u2590";
    scrollbar->thumb_style = tui::Style{}.with_fg(palette.border);
    // Filled rather than assigned from a literal, where GCC 12 reports a false -Wrestrict.
    scrollbar->track_symbol.assign(1, ' ');
    scrollbar->track_style = tui::Style{}.with_bg(palette.background);
    tui::render(*scrollbar, area, buffer);
  }
  return top;
}

// An open search takes the transcript's bottom row for its field and marks the matches in
// the rows above it.
void draw_search(tui::Buffer& buffer, tui::Rect area, const Cache& cache, std::size_t top,
                 const SearchShown& search, const Palette& palette) {
  if (area.height == 0) return;
  --area.height;
  highlight_matches(buffer, area, cache, top, search, palette);
  draw_search_field(buffer, {area.x, area.bottom(), area.width, 1}, search, palette);
}

}  // namespace

Regions draw(tui::Frame& frame, const bridge::Snapshot& snapshot, const View& view, Cache& cache) {
  // Lines laid out under another measure of text would not fit what is drawn now.
  if (cache.width_model != unicode::width_model()) {
    cache.reset();
    cache.width_model = unicode::width_model();
  }
  const Palette palette = Palette::make(is_light(snapshot.theme));
  tui::Block background;
  background.style = tui::Style{}.with_fg(palette.text).with_bg(palette.background);
  tui::render(background, frame.area, frame.buffer);

  const std::uint16_t composer = composer_height(frame.area, view.composer, snapshot);
  const Regions regions = render::regions(frame.area, snapshot, composer);
  chrome::draw_top_bar(frame.buffer, snapshot, regions.top, palette, cache.slow_tick);
  const bool sessions_shown = regions.sessions.width > 0 && regions.sessions.height > 0;
  if (sessions_shown) {
    chrome::draw_sessions_sidebar(frame.buffer, regions.sessions, snapshot, view.sidebar_offset, cache,
                          palette);
  }

  update_transcript(cache, snapshot, !view.composer.text.empty(), regions.transcript.width, palette,
                    view.blocks_as_drawn, /*defer=*/true, view.blocks_changed_to);
  tui::Rect transcript = regions.transcript;
  if (view.search && transcript.height > 0) --transcript.height;
  const std::size_t top = draw_transcript(frame.buffer, transcript, snapshot, view, cache, palette);
  if (view.search) draw_search(frame.buffer, regions.transcript, cache, top, *view.search, palette);

  draw_composer(frame.buffer, regions.composer, snapshot, view.composer, palette, cache.voice_anchor,
                cache.voice_reveal, {cache.slow_tick, cache.fast_tick});
  if (sessions_shown) chrome::draw_sessions_title(frame.buffer, regions.sessions, cache, palette);
  if (regions.details.width > 0) {
    chrome::draw_details(frame.buffer, regions.details, snapshot, view.logs_offset, view.details_offset,
                 cache, palette);
  }
  cache.max_panel_scroll.reset();
  if (!snapshot.panel_title.empty()) {
    cache.max_panel_scroll =
        dialogs::draw_panel(frame, regions.transcript, snapshot, view, cache, palette);
  }
  if (snapshot.prompt) {
    cache.max_panel_scroll = dialogs::draw_prompt(frame, regions.transcript, *snapshot.prompt,
                                                  view.selection, view.panel_scroll, view.answer,
                                                  palette);
  }
  draw_recording_mark(frame.buffer, regions.composer, snapshot, palette, cache.slow_tick);
  return regions;
}

}  // namespace orvane::render::frame
