/*
 * Lays out a group of tools. First comes a summary row with a status glyph, a two-column count,
 * the truncated text and any failure count. Then, for each member, comes a label row, its output
 * through `member_output` and any nested members through `append_block`. The member rows are
 * truncated, not wrapped.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "transcript/color.hpp"
#include "transcript/flowed.hpp"
#include "transcript/layouts.hpp"
#include "transcript/placeholder.hpp"
#include "transcript/text_lines.hpp"
#include "transcript/truncate.hpp"
#include "unicode/width.hpp"

namespace orvane::transcript {

namespace {

// A glyph and the colour it is drawn in, as `status_glyph` picks them.
struct Glyph {
  std::string_view text;
  tui::Color color;
};

// The cases are checked in this order: any failure shows the failure mark even while the group
// still runs, a running group shows the spinner placeholder, and anything else shows success.
Glyph status_glyph(const bridge::Content& group, const render::Palette& palette) {
  if (group.failures > 0) return {"\u2717", palette.error};
  if (group.status == "running") {
    return {kSpinnerPlaceholder, color(group.color, palette.blue, palette)};
  }
  return {"\u2713", palette.success};
}

// Two columns, right-aligned; a single tool shows no count.
std::string count_text(std::uint64_t count) {
  // A count of 0 or 1 gives two spaces, so the text stays aligned.
  if (count <= 1) return "  ";
  // Counts are capped at 99 to stay within two columns: 5 gives " 5", and 150 gives "99".
  std::string text = std::to_string(std::min<std::uint64_t>(count, 99));
  return text.size() == 1 ? " " + text : text;
}

// The title padded to 8 columns, so that the texts of a group's members line up.
std::string member_label(const bridge::Content& member) {
  std::string label = flowed(member.title);
  const std::size_t title_width = unicode::text_width(label);
  // A title of 8 columns or more is not padded, and the single space that follows still separates
  // it from the text.
  if (title_width < 8) label.append(8 - title_width, ' ');
  label += ' ';
  label += flowed(member.text);
  return label;
}

// A member's label row, then its detail lines as output, then its own members laid out as full
// blocks.
void member_lines(std::vector<TranscriptLine>& out, const bridge::Content& member,
                  std::size_t width, const render::Palette& palette) {
  const tui::Style muted = tui::Style().with_fg(palette.muted);
  // The marker differs by whether the member carries a batch glyph; failed members draw the label
  // in the error colour.
  out.push_back(
      {tui::Line(
           {tui::Span(member.batch_glyph.empty() ? "  \u25B8 " : "  \u2225 ", muted),
            tui::Span(truncate(member_label(member), width - 4),
                      member.status == "failed" ? tui::Style().with_fg(palette.error) : muted)}),
       member.operation});
  // Output lines use the member's output operation when it has one, and fall back to the member's
  // own operation.
  const auto& output_click = member.output_operation ? member.output_operation : member.operation;
  for (const std::string_view text : text_lines(member.detail)) {
    member_output(out, text, width, output_click, palette);
  }
  // Nested members go through `append_block`, so they get spacer lines and their own layouts.
  for (const bridge::Content& nested : member.members) append_block(out, nested, width, palette);
}

}  // namespace

// A summary line with the status glyph, the number of tools and the failures, then
// each member with its output. The group's own `detail` is not shown.
void tool_group(std::vector<TranscriptLine>& out, const bridge::Content& block, std::size_t width,
                const render::Palette& palette) {
  const Glyph glyph = status_glyph(block, palette);
  // For example, two failures give " · 2 failed".
  const std::string failures =
      block.failures > 0 ? " \u00B7 " + std::to_string(block.failures) + " failed" : std::string();
  // The four extra columns hold the glyph, the two count columns and the separating space. For
  // example, with 2 failures at width 80, 15 columns are reserved and the text is cut to 65.
  const std::size_t reserved = unicode::text_width(failures) + 4;
  // The group's `detail` is never read here; only `text` goes on the summary row.
  const std::string text = flowed(block.text);
  out.push_back({tui::Line({tui::Span(std::string(glyph.text), tui::Style().with_fg(glyph.color)),
                            tui::Span(count_text(block.count), tui::Style().with_fg(palette.muted)),
                            tui::Span(" "),
                            tui::Span(truncate(text, width > reserved ? width - reserved : 0),
                                      tui::Style().with_fg(palette.text)),
                            tui::Span(failures, tui::Style().with_fg(palette.error))}),
                 block.operation});
  // Members come after the summary row, in their stored order.
  for (const bridge::Content& member : block.members) member_lines(out, member, width, palette);
}

}  // namespace orvane::transcript
