#pragma once
#include <cstddef>
#include <optional>

#include "render/cache.hpp"
#include "tui/rect.hpp"
#include "tui/scrollbar.hpp"

namespace orvane::render {

// The transcript's scrollbar with `top` as the first line shown, unstyled: drawing and the
// mouse both take its geometry from here. It sits in the area's rightmost column, and only
// when the lines overflow an area at least 3 columns wide.
std::optional<tui::Scrollbar> transcript_scrollbar(const Cache& cache, tui::Rect area,
                                                   std::size_t top);

}  // namespace orvane::render
