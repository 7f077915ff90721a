/*
 * Maps a scroll position to the rows of a thumb on a vertical track, maps a dragged row back to a
 * position, and paints the track into the area's rightmost column. `thumb` and `position_at` share
 * one scale, span = (content − 1) + track rows, so each inverts the other. `render` takes the
 * thumb for the area's height and draws nothing when it comes back empty.
 */
#include "tui/scrollbar.hpp"

#include <algorithm>
#include <cmath>

namespace orvane::tui {

Thumb thumb(const Scrollbar& scrollbar, std::uint16_t track) {
  if (scrollbar.content_length == 0 || track == 0) return {};
  const double length = track;
  const double last = static_cast<double>(scrollbar.content_length - 1);
  const double start = std::min(static_cast<double>(scrollbar.position), last);
  // Example: 101 positions on a 10-row track give last = 100 and span = 110; position 50 gives
  // rows round(500/110) = 5 and round(600/110) = 5, widened to [5, 6); position 100 gives [9, 10).
  const double span = last + length;
  const auto row = [&](double value) {
    return static_cast<std::uint16_t>(std::clamp(std::round(value * length / span), 0.0, length));
  };
  // Capping begin at track − 1 and raising end to begin + 1 keeps at least one thumb row inside
  // the track.
  const std::uint16_t begin = std::min<std::uint16_t>(row(start), track - 1);
  const std::uint16_t end = std::max<std::uint16_t>(row(start + length), begin + 1);
  return {begin, end};
}

std::size_t position_at(const Scrollbar& scrollbar, std::uint16_t track, std::uint16_t start) {
  if (scrollbar.content_length == 0 || track == 0) return 0;
  const double last = static_cast<double>(scrollbar.content_length - 1);
  const double span = last + track;
  // Example: a 10-row track over 101 positions maps row 5 to round(5·110/10) = 55, whose thumb
  // starts at round(550/110) = 5 again.
  return static_cast<std::size_t>(std::clamp(std::round(start * span / track), 0.0, last));
}

void render(const Scrollbar& scrollbar, Rect area, Buffer& buffer) {
  const Thumb bar = thumb(scrollbar, area.height);
  if (bar.end == 0 || area.width == 0) return;
  const auto x = static_cast<std::uint16_t>(area.right() - 1);
  for (std::uint16_t row = 0; row < area.height; ++row) {
    const auto y = static_cast<std::uint16_t>(area.y + row);
    const bool on_thumb = row >= bar.start && row < bar.end;
    const Style& style = on_thumb ? scrollbar.thumb_style : scrollbar.track_style;
    buffer.set_style(Rect{x, y, 1, 1}, style);
    buffer.set_stringn(x, y, on_thumb ? scrollbar.thumb_symbol : scrollbar.track_symbol, 1, style);
  }
}

}  // namespace orvane::tui
