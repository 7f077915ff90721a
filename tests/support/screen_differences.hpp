#pragma once
// Compares what a terminal shows with the cell buffer the toolkit drew.
#include <cstdint>
#include <string>

#include "tui/buffer.hpp"

namespace orvane::test {

// Cell by cell: each cell the toolkit drew starts in the same column on screen, and the screen
// cells it covers hold exactly its text (a terminal that adds up code points keeps some
// clusters in several cells). Returns one line per difference, empty when there is none.
// `Screen` has cell(x, y) with `text` and `covered`, as VtermScreen and ClusterScreen do.
template <class Screen>
std::string screen_differences(const tui::Buffer& drawn, const Screen& screen) {
  std::string out;
  const tui::Rect area = drawn.area();
  for (std::uint16_t y = 0; y < area.height; ++y) {
    for (std::uint16_t x = 0; x < area.width;) {
      const tui::Cell& want = drawn.at(x, y);
      std::uint16_t width = 1;
      while (x + width < area.width && drawn.at(static_cast<std::uint16_t>(x + width), y).skip) {
        ++width;
      }
      std::string shown;
      for (std::uint16_t i = x; i < x + width; ++i) shown += screen.cell(i, y).text;
      if (screen.cell(x, y).covered || shown != want.shown()) {
        out += "(" + std::to_string(x) + ", " + std::to_string(y) + ") want \"" +
               std::string(want.shown()) + "\", shown \"" + shown + "\"\n";
      }
      x = static_cast<std::uint16_t>(x + width);
    }
  }
  return out;
}

}  // namespace orvane::test
