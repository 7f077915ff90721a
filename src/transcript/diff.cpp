/*
 * Lays out a diff block: a heading with the added and removed counts, then a side-by-side table.
 * Each table row holds a left gutter and text, a vertical bar, and a right gutter and text. The
 * row's kind picks both sides' colours. Both sides wrap to the same width, and the shorter side
 * gets blank filled rows, so the two columns stay aligned. Separator and clip rows are single
 * faint lines.
 */
#include "transcript/diff.hpp"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

#include "transcript/flowed.hpp"
#include "transcript/layouts.hpp"
#include "transcript/line.hpp"
#include "transcript/wrap.hpp"

namespace orvane::transcript {

namespace {

// How one side of a side-by-side row is coloured.
struct Side {
  tui::Color fg;
  std::optional<tui::Color> bg;
};

struct Sides {
  Side left;
  Side right;
};

Sides sides(const std::string& kind, const render::Palette& p) {
  if (kind == "del") return {{p.text, p.removed_bg}, {p.muted, std::nullopt}};
  if (kind == "add") return {{p.muted, std::nullopt}, {p.text, p.added_bg}};
  if (kind == "change") return {{p.text, p.removed_bg}, {p.text, p.added_bg}};
  // Context rows and unknown kinds are muted on both sides, with no background.
  return {{p.muted, std::nullopt}, {p.muted, std::nullopt}};
}

std::size_t digits(std::uint32_t n) {
  std::size_t count = 1;
  while (n >= 10) {
    n /= 10;
    ++count;
  }
  return count;
}

std::size_t gutter_width(const std::vector<bridge::DiffRow>& rows) {
  std::uint32_t largest = 0;
  for (const bridge::DiffRow& row : rows)
    largest = std::max({largest, row.left_number, row.right_number});
  // At least two columns wide: a largest line number of 7 still gives 2, and 1234 gives 4.
  return std::max<std::size_t>(2, digits(largest));
}

tui::Style background(const std::optional<tui::Color>& bg) {
  tui::Style style;
  style.bg = bg;
  return style;
}

// The number right-aligned in `width` columns and a space, on the side's background;
// blank when the side has no line or on a continuation row.
tui::Span gutter(std::uint32_t number, std::size_t width, const Side& side,
                 const render::Palette& palette) {
  std::string text = number == 0 ? std::string() : std::to_string(number);
  text.insert(0, width - std::min(width, text.size()), ' ');
  text += ' ';
  return tui::Span(std::move(text), background(side.bg).with_fg(palette.faint));
}

// "+12" or "-3". Built in place: `"+" + std::to_string(n)` trips a false -Wrestrict in
// GCC 12 once inlined here.
std::string signed_count(char sign, std::uint64_t count) {
  std::string text = std::to_string(count);
  text.insert(text.begin(), sign);
  return text;
}

// The text of one side as rows of `width` columns, each filled to the width.
std::vector<tui::Line> side_rows(const std::string& text, const Side& side, std::size_t width) {
  std::vector<tui::Span> spans{tui::Span(flowed(text), tui::Style().with_fg(side.fg))};
  // Text that fits takes the single-row path and skips wrapping.
  if (fits_one_row(spans, width)) {
    return {joined({}, std::move(spans), true, width, background(side.bg))};
  }
  std::vector<tui::Line> rows;
  for (Row& cells : wrap(spans, width)) {
    rows.push_back(line({}, std::move(cells), true, width, background(side.bg)));
  }
  return rows;
}

void append_body(std::vector<tui::Span>& spans, std::vector<tui::Line>& rows, std::size_t r,
                 std::size_t width, const Side& side) {
  // Once this side runs out of wrapped rows, a blank row filled to the width keeps the bar and the
  // right side in place.
  tui::Line body =
      r < rows.size() ? std::move(rows[r]) : line({}, {}, true, width, background(side.bg));
  std::move(body.spans.begin(), body.spans.end(), std::back_inserter(spans));
}

}  // namespace

void diff(std::vector<TranscriptLine>& out, const bridge::Content& block, std::size_t width,
          const render::Palette& palette) {
  const tui::Style muted = tui::Style().with_fg(palette.muted);
  append_indented(out,
                  {tui::Span(flowed(block.title), muted), tui::Span(" (", muted),
                   tui::Span(signed_count('+', block.added),
                             tui::Style().with_fg(palette.success).with_add(tui::Modifier::Bold)),
                   tui::Span(", ", muted),
                   tui::Span(signed_count('-', block.removed),
                             tui::Style().with_fg(palette.error).with_add(tui::Modifier::Bold)),
                   tui::Span(")", muted)},
                  2, width, block.operation);

  const std::size_t gutter_digits = gutter_width(block.diff_rows);
  // With a gutter of 2 digits, fixed is 11, so an 80-column pane gives sides of (80 - 11) / 2 = 34
  // columns.
  const std::size_t fixed = 2 + (2 * gutter_digits + 5);
  // Sides never go below 4 columns: at width 10, fixed (11) exceeds the width, so each side is 4
  // and the row runs past the pane.
  const std::size_t side_width = std::max<std::size_t>(4, (width > fixed ? width - fixed : 0) / 2);
  const tui::Style faint = tui::Style().with_fg(palette.faint);

  for (const bridge::DiffRow& row : block.diff_rows) {
    if (row.kind == "sep") {
      // A separator between hunks is an indented faint ellipsis.
      out.push_back({tui::Line({tui::Span("  \u22EF", faint)}), block.operation});
      continue;
    }
    if (row.kind == "clip") {
      // Not wrapped: a long note runs past the pane edge and is clipped when drawn.
      out.push_back({tui::Line({tui::Span("  " + flowed(row.left_text), faint)}), block.operation});
      continue;
    }
    const Sides colours = sides(row.kind, palette);
    std::vector<tui::Line> left = side_rows(row.left_text, colours.left, side_width);
    std::vector<tui::Line> right = side_rows(row.right_text, colours.right, side_width);
    // A change row whose left text wraps to 3 rows and right text to 1 gives 3 table rows.
    const std::size_t count = std::max(left.size(), right.size());
    for (std::size_t r = 0; r < count; ++r) {
      std::vector<tui::Span> spans;
      spans.emplace_back("  ");
      // Only the first row of a wrapped line carries the numbers; continuation rows get a blank
      // gutter.
      spans.push_back(gutter(r == 0 ? row.left_number : 0, gutter_digits, colours.left, palette));
      append_body(spans, left, r, side_width, colours.left);
      spans.emplace_back("\u2502", tui::Style().with_fg(palette.border));
      spans.push_back(gutter(r == 0 ? row.right_number : 0, gutter_digits, colours.right, palette));
      append_body(spans, right, r, side_width, colours.right);
      out.push_back({tui::Line(std::move(spans)), block.operation});
    }
  }
}

}  // namespace orvane::transcript
