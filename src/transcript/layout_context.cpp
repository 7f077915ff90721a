/*
 * Lays out context blocks in two forms. A badge has a bold header on a coloured background, an
 * optional status and indented text lines. A strip has one coloured bar and one label per member,
 * all flowed into one wrapped paragraph.
 */
#include <string>
#include <vector>

#include "transcript/color.hpp"
#include "transcript/flowed.hpp"
#include "transcript/layouts.hpp"
#include "transcript/tabs.hpp"
#include "transcript/text_lines.hpp"

namespace orvane::transcript {

namespace {

// Removes every occurrence of " tokens" and keeps the rest in order. For example, "1.2k tokens /
// 8k tokens" becomes "1.2k / 8k".
std::string without_tokens_word(std::string_view status) {
  constexpr std::string_view kWord = " tokens";
  std::string out;
  out.reserve(status.size());
  // Each pass copies the text before the match and then drops the match from `status`, so the
  // search always starts from the front of what is left.
  for (std::size_t at = status.find(kWord); at != std::string_view::npos; at = status.find(kWord)) {
    out += status.substr(0, at);
    status.remove_prefix(at + kWord.size());
  }
  out += status;
  return out;
}

}  // namespace

void context_badge(std::vector<TranscriptLine>& out, const bridge::Content& block,
                   std::size_t width, const render::Palette& palette) {
  // A fixed grey is the fallback badge colour when the block names none.
  const tui::Color badge = color(block.color, tui::rgb(0x8a, 0x8a, 0x8a), palette);
  // Appended rather than " " + …: GCC 12 at -O3 reports a false -Wrestrict overlap there.
  std::string title = " ";
  // The spaces on either side widen the coloured background by one column past the title at each
  // end.
  title += flowed(block.title);
  title += ' ';
  std::vector<tui::Span> header{tui::Span(
      std::move(title),
      tui::Style().with_fg(palette.background).with_bg(badge).with_add(tui::Modifier::Bold))};
  // An empty status adds no span, so the header ends at the badge.
  if (!block.status.empty()) {
    std::string status = " ";
    status += flowed(block.status);
    header.emplace_back(std::move(status), tui::Style().with_fg(palette.faint));
  }
  append_indented(out, std::move(header), 2, width, block.operation);
  const tui::Style muted = tui::Style().with_fg(palette.muted);
  // The text keeps its own line breaks: each line wraps on its own at indent 4, with only its tabs
  // expanded.
  for (const std::string_view line : text_lines(block.text)) {
    append_indented(out, {tui::Span(tabs_expanded(line), muted)}, 4, width, block.operation);
  }
}

void context_strip(std::vector<TranscriptLine>& out, const bridge::Content& block,
                   std::size_t width, const render::Palette& palette) {
  std::vector<tui::Span> spans;
  // Two spans per member, a bar and a label, so the vector is never grown again.
  spans.reserve(2 * block.members.size());
  const tui::Style muted = tui::Style().with_fg(palette.muted);
  for (const bridge::Content& member : block.members) {
    spans.emplace_back("\u258C", tui::Style().with_fg(color(member.color, palette.blue, palette)));
    // For example, title "src" with status "3k tokens" gives "src 3k   "; the three trailing
    // spaces separate members.
    spans.emplace_back(
        flowed(member.title) + " " + without_tokens_word(flowed(member.status)) + "   ", muted);
  }
  const std::vector<tui::Span> indent{tui::Span("    ")};
  // This relies on a build width of at least 8 so that `width - 4` cannot wrap around; every row,
  // the first included, is opened by four spaces.
  append_wrapped(out, std::move(spans), width - 4, indent, indent, RowStyle{}, block.operation);
}

}  // namespace orvane::transcript
