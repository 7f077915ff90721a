#pragma once
#include <cstddef>
#include <vector>

#include "transcript/cell.hpp"
#include "tui/style.hpp"
#include "tui/text.hpp"

namespace orvane::transcript {

// The prefix spans unchanged, then the cells merged into as few spans as their
// styles (each laid over `base`) allow, then — when `fill` is set — spaces in
// `base` up to `width` columns, so a background in `base` runs to the edge.
tui::Line line(std::vector<tui::Span> prefix, Row cells, bool fill, std::size_t width,
               const tui::Style& base);

// Whether `wrap` keeps `spans` on one row at `columns` columns.
bool fits_one_row(const std::vector<tui::Span>& spans, std::size_t columns);

// What `line` makes of the one row of spans that fit on it, built from the spans directly:
// most lines fit, and joining their spans costs a fraction of cutting them into cells.
tui::Line joined(std::vector<tui::Span> prefix, std::vector<tui::Span> spans, bool fill,
                 std::size_t width, const tui::Style& base);

}  // namespace orvane::transcript
