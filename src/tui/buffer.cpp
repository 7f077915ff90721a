/*
 * Implements `Buffer`'s writes: every `set_*` call goes through `write`, which cuts the text into
 * grapheme clusters, skips those of width 0, stops at the first that does not fit, and calls
 * `release` before each write so no wide character is left partly drawn. Link URLs are interned by
 * `link_number` into `links_` and each cell keeps the number, 1-based. `reset()` and `resize` drop
 * that table along with every cell, whereas `reset(Rect)` blanks a region and keeps the numbers
 * that cells elsewhere still hold.
 */
#include "tui/buffer.hpp"

#include <algorithm>
#include <limits>

#include "tui/escape.hpp"
#include "unicode/grapheme.hpp"
#include "unicode/utf8.hpp"
#include "unicode/width.hpp"

namespace orvane::tui {

namespace {

constexpr std::string_view kReplacement = "\uFFFD";
constexpr std::string_view kJoiner = "\u200D";

// A joiner at the end of a cluster joins nothing in its cell, but a terminal (tmux) would join
// the next character it is sent, wherever that goes, to the cell before it.
std::string_view without_dangling_joiner(std::string_view cluster) {
  // The size check leaves a cluster that is nothing but U+200D as it is, so it is never emptied.
  while (cluster.size() > kJoiner.size() && cluster.ends_with(kJoiner)) {
    cluster.remove_suffix(kJoiner.size());
  }
  return cluster;
}

}  // namespace

Buffer::Buffer(Rect area) : area_(area), cells_(area.area()) {}

Position Buffer::set_stringn(std::uint16_t x, std::uint16_t y, std::string_view text,
                             std::size_t max_width, const Style& style) {
  return write(x, y, text, max_width, style, 0).end;
}

Position Buffer::set_string(std::uint16_t x, std::uint16_t y, std::string_view text,
                            const Style& style) {
  // `area_.right()` is never less than the columns left after `x`, so only the area's right edge
  // bounds this write.
  return write(x, y, text, area_.right(), style, 0).end;
}

Position Buffer::set_span(std::uint16_t x, std::uint16_t y, const Span& span,
                          std::size_t max_width) {
  return write(x, y, span.content, max_width, span.style, link_number(span.link)).end;
}

Position Buffer::set_line(std::uint16_t x, std::uint16_t y, const Line& line,
                          std::size_t max_width) {
  Position at{x, y};
  for (const Span& span : line.spans) {
    const Written written = write(at.x, at.y, span.content, max_width,
                                  patch(line.style, span.style), link_number(span.link));
    // Each span gets only the columns the earlier spans left: with a `max_width` of 10 and a first
    // span of 4 columns, the second may use 6.
    max_width -= written.end.x - at.x;
    at = written.end;
    // A wide character cut at the edge ends the line: nothing after it may appear.
    if (!written.complete || max_width == 0) break;
  }
  return at;
}

std::uint16_t Buffer::link_number(const Link& link) {
  if (!link) return 0;
  // The search runs from the newest entry; a link already held keeps its number, so the same URL
  // is never stored twice.
  for (std::size_t i = links_.size(); i > 0; --i) {
    if (links_[i - 1] == link) return static_cast<std::uint16_t>(i);
  }
  // Once 65 535 URLs are held, no number is left to give, and a URL that `writable_url` refuses is
  // drawn as plain text.
  if (links_.size() == std::numeric_limits<std::uint16_t>::max() || !writable_url(link.url())) {
    return 0;
  }
  links_.push_back(link);
  return static_cast<std::uint16_t>(links_.size());
}

Buffer::Written Buffer::write(std::uint16_t x, std::uint16_t y, std::string_view text,
                              std::size_t max_width, const Style& style, std::uint16_t link) {
  // A start outside the area writes nothing and reports itself incomplete, which makes `set_line`
  // stop there.
  if (!area_.contains(x, y)) return {{x, y}, false};
  // With an area from x 0, 80 wide, a write at x 75 has at most 5 columns whatever `max_width`
  // says.
  const std::size_t limit = std::min<std::size_t>(max_width, area_.right() - x);
  const std::size_t row_start = index_of(x, y);
  std::size_t used = 0;
  std::size_t offset = 0;
  while (offset < text.size()) {
    const std::size_t end = unicode::next_boundary(text, offset);
    const std::string_view cluster = text.substr(offset, end - offset);
    offset = end;
    const std::size_t width = unicode::cluster_width(cluster);
    // A zero-width cluster is dropped outright, not joined to the cell before it.
    if (width == 0) continue;
    // A wide cluster with one column left stops here, before `release`, so the cells it would
    // cover are left untouched.
    if (used + width > limit) return {{static_cast<std::uint16_t>(x + used), y}, false};

    const std::size_t index = row_start + used;
    release(index, static_cast<std::uint16_t>(x + used), width);
    Cell& cell = cells_[index];
    const bool valid = unicode::is_valid_utf8(cluster) && !unicode::shown_as_replacement(cluster);
    cell.symbol.assign(valid ? without_dangling_joiner(cluster) : kReplacement);
    cell.skip = false;
    cell.link = link;
    cell.set_style(style);
    // The covered cells take the same style and link as the lead cell, so a wide character styles
    // and links as a whole.
    for (std::size_t covered = index + 1; covered < index + width; ++covered) {
      cells_[covered].symbol = ' ';
      cells_[covered].skip = true;
      cells_[covered].link = link;
      cells_[covered].set_style(style);
    }
    used += width;
  }
  return {{static_cast<std::uint16_t>(x + used), y}, true};
}

void Buffer::release(std::size_t index, std::uint16_t x, std::size_t width) {
  // Walking left stops at the area's left edge and at the first cell that is not `skip`, the lead
  // cell of the wide character being cut.
  if (cells_[index].skip) {
    // The character this cell belongs to starts further left: blank it and its other cells.
    std::size_t lead = index;
    for (std::uint16_t column = x; column > area_.x && cells_[lead].skip; --column) --lead;
    for (std::size_t i = lead; i < index; ++i) {
      cells_[i].symbol = ' ';
      cells_[i].skip = false;
      cells_[i].link = 0;
    }
  }
  // `skip` cells just past the written range belong to a wide character whose lead is about to be
  // overwritten; they are blanked up to the area's right edge.
  for (std::size_t i = index + width, column = x + width;
       column < area_.right() && cells_[i].skip; ++i, ++column) {
    cells_[i].skip = false;
    cells_[i].symbol = ' ';
    cells_[i].link = 0;
  }
}

void Buffer::set_style(Rect area, const Style& style) {
  const Rect clip = area.intersection(area_);
  for (std::uint16_t y = clip.y; y < clip.bottom(); ++y) {
    const std::size_t start = index_of(clip.x, y);
    for (std::size_t i = start; i < start + clip.width; ++i) cells_[i].set_style(style);
  }
}

void Buffer::reset() {
  // Clearing every cell is what makes it safe to forget the link numbers as well.
  std::fill(cells_.begin(), cells_.end(), Cell{});
  links_.clear();
}

void Buffer::reset(Rect area) {
  const Rect clip = area.intersection(area_);
  if (clip.empty()) return;
  for (std::uint16_t y = clip.y; y < clip.bottom(); ++y) {
    const std::size_t start = index_of(clip.x, y);
    // Releasing first blanks any wide character that crosses the region's left or right edge, so
    // no half of it stays outside.
    release(start, clip.x, clip.width);
    std::fill_n(cells_.begin() + static_cast<std::ptrdiff_t>(start), clip.width, Cell{});
  }
}

void Buffer::resize(Rect area) {
  area_ = area;
  // Every cell is replaced, so the old link numbers can be dropped with them.
  cells_.assign(area.area(), Cell{});
  links_.clear();
}

}  // namespace orvane::tui
