#pragma once
#include <cstddef>
#include <string>

#include "render/cache.hpp"
#include "render/palette.hpp"
#include "tui/buffer.hpp"
#include "tui/rect.hpp"

namespace orvane::render {

// The row the new-lines marker covers: the transcript's last row, less the scrollbar's
// column when the lines overflow, so that the whole scrollbar can still be pressed.
tui::Rect new_lines_marker_area(const Cache& cache, tui::Rect transcript);

// "↓ N new lines · End to follow", shortened to fit `width` columns: the hint goes first,
// then the words, and then the arrow and count are cut short with an ellipsis.
std::string new_lines_label(std::size_t count, std::size_t width);

// The marker for `count` new lines over `area`: a bar on the surface colour with the
// label centred on it in the accent colour, as notices are drawn.
void draw_new_lines_marker(tui::Buffer& buffer, tui::Rect area, std::size_t count,
                           const Palette& palette);

}  // namespace orvane::render
