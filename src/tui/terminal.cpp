#include "tui/terminal.hpp"

#include <optional>
#include <utility>

#include "tui/escape.hpp"
#include "unicode/utf8.hpp"
#include "unicode/width.hpp"

namespace orvane::tui {

namespace {

constexpr std::string_view kBeginSync = "\x1b[?2026h";
constexpr std::string_view kEndSync = "\x1b[?2026l";
constexpr std::string_view kResetPen = "\x1b[0m";
constexpr std::string_view kClearScreen = "\x1b[2J";
constexpr std::string_view kShowCursor = "\x1b[?25h";
constexpr std::string_view kHideCursor = "\x1b[?25l";

// Printable ASCII, box drawing and block elements: the only symbols every terminal advances
// over by exactly one column, so that the cursor can be trusted after them.
bool advances_one_column(std::string_view symbol) {
  if (symbol.size() == 1) return symbol[0] >= 0x20 && symbol[0] < 0x7F;
  const unicode::Decoded decoded = unicode::decode(symbol, 0);
  return decoded.length == symbol.size() && decoded.code_point >= 0x2500 &&
         decoded.code_point <= 0x259F;
}

}  // namespace

Terminal::Terminal(Sink sink, std::uint16_t width, std::uint16_t height)
    : sink_(std::move(sink)),
      previous_(Rect{0, 0, width, height}),
      current_(Rect{0, 0, width, height}) {}

void Terminal::resize(std::uint16_t width, std::uint16_t height) {
  previous_.resize(Rect{0, 0, width, height});
  current_.resize(Rect{0, 0, width, height});
  whole_ = true;
}

std::error_code Terminal::draw(const std::function<void(Frame&)>& render) {
  current_.reset();
  Frame frame{current_, current_.area(), std::nullopt};
  render(frame);
  // A callback that resized the frame's buffer leaves nothing to compare it with.
  if (current_.area() != previous_.area()) whole_ = true;

  bytes_.clear();
  bytes_ += kBeginSync;
  if (whole_) {
    // The pen state of the terminal is unknown; the clear must paint the default background.
    bytes_ += kResetPen;
    bytes_ += kClearScreen;
  }
  encode_cells();
  const Rect area = current_.area();
  if (frame.cursor && area.contains(frame.cursor->x, frame.cursor->y)) {
    append_move(bytes_, *frame.cursor);
    bytes_ += kShowCursor;
  } else {
    bytes_ += kHideCursor;
  }
  bytes_ += kEndSync;

  const std::error_code error = sink_(bytes_);
  std::swap(previous_, current_);
  whole_ = static_cast<bool>(error);
  return error;
}

void Terminal::encode_cells() {
  const Rect area = current_.area();
  const std::vector<Cell>& cells = current_.content();
  const std::vector<Cell>& before = previous_.content();
  Pen pen;
  // The number of the open hyperlink in this frame's buffer, 0 when none is open. A
  // hyperlink is open only while the cells that carry it are written: it is ended before any
  // cursor move and at the end of the frame, so that no other cell can take it.
  std::uint16_t link = 0;
  const auto link_to = [&](std::uint16_t wanted) {
    if (wanted == link) return;
    if (link != 0) append_link(bytes_, {});
    if (wanted != 0) append_link(bytes_, current_.url(wanted));
    link = wanted;
  };
  const auto move_to = [&](Position position) {
    link_to(0);
    append_move(bytes_, position);
  };
  // Where the terminal's cursor is: after text it stands just past it. No cell lies at
  // kNowhere, since a row ends at column 65 535 at the latest.
  constexpr Position kNowhere{65535, 65535};
  Position at = kNowhere;
  std::size_t i = 0;
  for (std::uint16_t y = area.y; y < area.bottom(); ++y) {
    for (std::uint16_t x = area.x; x < area.right(); ++x, ++i) {
      const Cell& cell = cells[i];
      if (cell.skip) continue;
      // Link numbers are the buffers' own: a link that stayed is known by its URL.
      if (!whole_ && looks_alike(cell, before[i]) &&
          ((cell.link | before[i].link) == 0 ||
           current_.url(cell.link) == previous_.url(before[i].link))) {
        continue;
      }
      if (at != Position{x, y}) move_to({x, y});
      const Pen wanted = pen_of(cell);
      append_sgr(bytes_, pen, wanted);
      pen = wanted;
      const std::string_view symbol = cell.shown();
      std::uint16_t width = 1;
      while (x + width < area.right() && cells[i + width].skip) ++width;
      if (width > 1 && !unicode::width_is_certain(symbol)) {
        // A terminal that draws the cluster narrower would leave what stood there before.
        link_to(0);
        bytes_.append(width, ' ');
        move_to({x, y});
      }
      link_to(cell.link);
      const bool replaced = !append_symbol(bytes_, symbol, width);
      // Terminals disagree on the width of many symbols; after one the cursor is placed again
      // rather than trusted, so that a disagreement cannot shift the rest of the row.
      if (replaced || advances_one_column(symbol)) {
        at = Position{static_cast<std::uint16_t>(x + width), y};
      } else {
        at = kNowhere;
      }
    }
  }
  link_to(0);
  // Frames start from the default pen, whatever is written between them.
  if (pen != Pen{}) bytes_ += kResetPen;
}

}  // namespace orvane::tui
