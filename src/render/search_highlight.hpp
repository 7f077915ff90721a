#pragma once
#include <cstddef>

#include "render/cache.hpp"
#include "render/palette.hpp"
#include "render/search_shown.hpp"
#include "tui/buffer.hpp"
#include "tui/rect.hpp"

namespace orvane::render {

// Marks every match in the transcript lines drawn in `area` from line `top` on, and the
// current hit more strongly.
void highlight_matches(tui::Buffer& buffer, tui::Rect area, const Cache& cache, std::size_t top,
                       const SearchShown& search, const Palette& palette);

}  // namespace orvane::render
