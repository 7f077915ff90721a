/*
 * Emulates a terminal that treats each extended grapheme cluster as one cell of one or two
 * columns, so tests can check what a client draws on such a terminal. feed() splits incoming bytes
 * into plain text, which draw_text() lays out cluster by cluster, and escape sequences, which
 * control() applies to the cursor and cells or answers through answers_. Sequences cut off at the
 * end of a chunk wait in pending_ for the next feed(). Wide characters take two cells; the right
 * one is marked covered, and release() keeps the pair consistent when either half is overwritten.
 */
#pragma once
// A small terminal that clusters graphemes as terminals in mode 2027 do: each extended grapheme
// cluster is one unit of 1 or 2 columns. It understands what the client writes (cursor moves,
// SGR, clears, mode switches) and answers the client's start-up queries like such a terminal.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

#include "support/vterm_screen.hpp"
#include "unicode/grapheme.hpp"
#include "unicode/width.hpp"

namespace orvane::test {

class ClusterScreen {
 public:
  ClusterScreen(std::uint16_t width, std::uint16_t height) { resize(width, height); }

  void resize(std::uint16_t width, std::uint16_t height) {
    width_ = width;
    height_ = height;
    // Resizing discards all content and homes the cursor rather than reflowing.
    cells_.assign(static_cast<std::size_t>(width) * height, VtermCell{" "});
    x_ = y_ = 0;
  }

  void feed(std::string_view bytes) {
    pending_ += bytes;
    std::size_t at = 0;
    while (at < pending_.size()) {
      if (pending_[at] != '\x1b') {
        const std::size_t end = pending_.find('\x1b', at);
        draw_text(std::string_view(pending_).substr(at, end - at));
        at = end == std::string::npos ? pending_.size() : end;
        continue;
      }
      // Skips ESC and the byte after it, then scans for the first final byte in 0x40–0x7e; the
      // bytes between become the parameter body.
      std::size_t end = at + 2;
      while (end < pending_.size() && (pending_[end] < 0x40 || pending_[end] > 0x7e)) ++end;
      // An unfinished sequence stops parsing so that it stays in pending_ and completes on a later
      // feed().
      if (end >= pending_.size()) break;
      control(std::string_view(pending_).substr(at + 2, end - at - 2), pending_[end]);
      at = end + 1;
    }
    pending_.erase(0, at);
  }

  std::string take_answers() { return std::exchange(answers_, {}); }

  std::uint16_t width() const { return width_; }
  std::uint16_t height() const { return height_; }
  const VtermCell& cell(std::uint16_t x, std::uint16_t y) const { return cells_[index(x, y)]; }

 private:
  std::size_t index(std::uint16_t x, std::uint16_t y) const {
    return static_cast<std::size_t>(y) * width_ + x;
  }

  void draw_text(std::string_view text) {
    // The width model is process-wide state, so it is switched only for this measurement and
    // restored afterwards.
    const unicode::WidthModel saved = unicode::width_model();
    unicode::use_width_model(unicode::kClusteringModel);
    for (std::string_view cluster : unicode::Graphemes(text)) {
      const std::size_t width = unicode::cluster_width(cluster);
      // Zero-width clusters and clusters that would cross the right edge are dropped, with no
      // wrapping: with width_ 80 and x_ 79, a width-2 cluster gives 81 > 80 and is skipped.
      if (width == 0 || x_ + width > width_) continue;
      release(x_);
      // A wide cluster also claims the next column, so whatever half-character sat there must be
      // released too.
      if (width == 2) release(static_cast<std::uint16_t>(x_ + 1));
      cells_[index(x_, y_)] = VtermCell{std::string(cluster)};
      if (width == 2) cells_[index(x_ + 1, y_)] = VtermCell{"", {}, {}, {}, true};
      x_ = static_cast<std::uint16_t>(x_ + width);
    }
    unicode::use_width_model(saved);
  }

  // Writing over either half of a wide character blanks the other half.
  void release(std::uint16_t x) {
    VtermCell& cell = cells_[index(x, y_)];
    // A covered cell is the right half of a wide character, so its left half is blanked.
    if (cell.covered && x > 0) cells_[index(x - 1, y_)] = VtermCell{" "};
    // A cell that is not covered may be the left half of a wide character whose right half
    // follows.
    if (!cell.covered && x + 1 < width_ && cells_[index(x + 1, y_)].covered) {
      cells_[index(x + 1, y_)] = VtermCell{" "};
    }
    cell = VtermCell{" "};
  }

  void control(std::string_view body, char final) {
    // Returns the i-th parameter separated by ';', treating a missing, empty or zero value as 1.
    const auto number = [&](std::size_t i) {
      std::size_t at = 0;
      for (; i > 0; --i) at = body.find(';', at) + 1;
      return static_cast<std::uint16_t>(std::max(1, std::atoi(std::string(body.substr(at)).c_str())));
    };
    if (final == 'H') {
      // Parameters are 1-based and clamped to the screen: body "5;12" puts the cursor at row 4,
      // column 11 (0-based), and "99;1" on a 24-row screen gives row 23.
      y_ = static_cast<std::uint16_t>(std::min<int>(number(0), height_) - 1);
      x_ = static_cast<std::uint16_t>(std::min<int>(body.find(';') == std::string_view::npos ? 1 : number(1), width_) - 1);
    } else if (final == 'J') {
      // Every erase-display parameter clears the whole screen.
      cells_.assign(cells_.size(), VtermCell{" "});
    } else if (final == 'K') {
      // Every erase-line parameter clears the whole current line.
      for (std::uint16_t x = 0; x < width_; ++x) cells_[index(x, y_)] = VtermCell{" "};
    } else if (final == 'n' && body == "6") {
      // Cursor position report, converted back to 1-based row and column.
      answers_ += "\x1b[" + std::to_string(y_ + 1) + ";" + std::to_string(x_ + 1) + "R";
    } else if (final == 'c' && body.empty()) {
      answers_ += "\x1b[?62;22c";
    } else if (final == 'p' && body == "?2027$") {
      answers_ += "\x1b[?2027;2$y";
    }
  }

  std::uint16_t width_ = 0;
  std::uint16_t height_ = 0;
  std::uint16_t x_ = 0;
  std::uint16_t y_ = 0;
  std::vector<VtermCell> cells_;
  std::string pending_;
  std::string answers_;
};

}  // namespace orvane::test
