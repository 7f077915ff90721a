#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "tui/style.hpp"

namespace orvane::tui {

// One screen cell: a grapheme and the concrete colours and modifiers it is drawn with.
struct Cell {
  // One grapheme cluster; empty means a space.
  std::string symbol = " ";
  Color fg = Reset{};
  Color bg = Reset{};
  Color underline = Reset{};
  Modifier modifiers = Modifier::None;
  // Covered by a wide character drawn in a cell to the left: never written itself.
  bool skip = false;
  // The cell's hyperlink, as its buffer numbers them (Buffer::url); 0 for none. A number
  // is small where a URL per cell would not be, but means nothing outside its buffer.
  std::uint16_t link = 0;

  std::string_view shown() const { return symbol.empty() ? std::string_view(" ") : symbol; }

  // Lays `style` over the cell: its colours replace the cell's, its added modifiers are set
  // and its removed ones cleared (added wins when a modifier is in both sets).
  void set_style(const Style& style);

  // Whether the two cells show the same, whatever they link to.
  friend bool looks_alike(const Cell& a, const Cell& b) {
    return a.skip == b.skip && a.modifiers == b.modifiers && a.fg == b.fg && a.bg == b.bg &&
           a.underline == b.underline && a.shown() == b.shown();
  }
  friend bool operator==(const Cell& a, const Cell& b) {
    return looks_alike(a, b) && a.link == b.link;
  }
};

static_assert(sizeof(Cell) <= 48, "a frame holds a cell per screen position, twice");

}  // namespace orvane::tui
