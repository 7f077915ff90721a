#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "transcript/cell.hpp"
#include "tui/text.hpp"

namespace orvane::transcript {

// For each row that `wrap` cut from `spans`, how many blank graphemes stand at the break
// before it, dropped there or ending the row above (0 for the first row): what copying,
// which trims each row's trailing blanks, puts back between the rows.
std::vector<std::uint16_t> dropped_blanks(const std::vector<tui::Span>& spans,
                                          const std::vector<Row>& rows);

// Marks `line` as the wrap of the line above, behind `decoration` columns of gutter or
// indent, after `dropped` blanks that the wrap left out.
void mark_continuation(tui::Line& line, std::size_t decoration, std::uint16_t dropped);

}  // namespace orvane::transcript
