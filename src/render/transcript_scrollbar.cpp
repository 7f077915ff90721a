#include "render/transcript_scrollbar.hpp"

namespace orvane::render {

std::optional<tui::Scrollbar> transcript_scrollbar(const Cache& cache, tui::Rect area,
                                                   std::size_t top) {
  if (cache.lines.len + cache.bottom_space <= area.height || area.width < 3) return std::nullopt;
  tui::Scrollbar scrollbar;
  // The thumb's positions are the top lines 0 to the maximum top, both ends included.
  scrollbar.content_length = cache.max_top + 1;
  scrollbar.position = top;
  return scrollbar;
}

}  // namespace orvane::render
