#pragma once
#include <string>

#include "render/palette.hpp"
#include "render/search_shown.hpp"
#include "tui/buffer.hpp"
#include "tui/rect.hpp"

namespace orvane::render {

// "k of n" for the current hit ("k of n+" while blocks remain to be searched), "no
// matches" when a query finds nothing ("searching" until all blocks are searched), and
// nothing before anything is typed.
std::string search_status(const SearchShown& search);

// The search field over one row: "/", the query with its cursor, and the status at the
// right edge.
void draw_search_field(tui::Buffer& buffer, tui::Rect row, const SearchShown& search,
                       const Palette& palette);

}  // namespace orvane::render
