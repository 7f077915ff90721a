/*
 * Builds the details panel's rows from the snapshot's details_panel, one section per tab, or the
 * session, files and MCP sections joined when the tab matches none of the names tested. Each row
 * goes into DetailsContent with an optional target at the same position in `targets`, and only
 * file rows carry one, the file's index, so a click on a row maps back to its file. It also lays
 * out the Logs tab's header facts and maps a column in the tab strip back to a tab name.
 */
#include "render/chrome/details_rows.hpp"

#include <string>
#include <utility>

#include "transcript/flowed.hpp"
#include "transcript/line.hpp"
#include "transcript/wrap.hpp"
#include "tui/style.hpp"
#include "unicode/padded.hpp"

namespace orvane::render::chrome {

namespace {

// Session values hang in a column this far in, under their labels.
constexpr std::size_t kLabelColumns = 11;
// Log header labels are padded to this many columns, one fewer than session labels.
constexpr std::size_t kLogLabelColumns = 10;

tui::Style header_style(const Palette& palette) {
  return tui::Style().with_fg(palette.faint).with_add(tui::Modifier::Bold);
}

// Keeps `lines` and `targets` the same length: every row pushed gets a target slot, empty unless
// one is given.
void add(DetailsContent& content, tui::Line line, std::optional<std::size_t> target = {}) {
  content.lines.push_back(std::move(line));
  content.targets.push_back(target);
}

void add_text(DetailsContent& content, std::string text, const tui::Style& style) {
  add(content, tui::Line({tui::Span(std::move(text), style)}));
}

void add_blank(DetailsContent& content) {
  add(content, tui::Line());
}

// Values wrap in the room left after the label column, and a value of several rows shows its
// padded label only on the first, with 11 spaces on the rest.
DetailsContent session_section(const bridge::DetailsPanel& panel, const Palette& palette,
                               std::size_t width) {
  DetailsContent out;
  add_text(out, "SESSION", header_style(palette));
  // At width 30, values wrap at 19 columns; a width of 11 or less leaves a value width of 0.
  const std::size_t value_width = width > kLabelColumns ? width - kLabelColumns : 0;
  for (const bridge::LabelValue& fact : panel.session) {
    bool first = true;
    for (transcript::Row& row : transcript::wrap(
             {tui::Span(transcript::flowed(fact.value), tui::Style().with_fg(palette.text))},
             value_width)) {
      std::string prefix = first ? unicode::padded(transcript::flowed(fact.label), kLabelColumns)
                                 : std::string(kLabelColumns, ' ');
      first = false;
      add(out, transcript::line({tui::Span(std::move(prefix), tui::Style().with_fg(palette.muted))},
                                std::move(row), false, width, tui::Style()));
    }
  }
  add_blank(out);
  return out;
}

// One file's summary row: an arrow showing whether it is open, A for a created file or M
// otherwise, the path, then its line counts.
tui::Line file_row(const bridge::FileChange& file, const Palette& palette) {
  tui::Line row;
  row.spans.emplace_back(file.open ? "▾ " : "▸ ", tui::Style().with_fg(palette.faint));
  if (file.created) {
    row.spans.emplace_back("A ", tui::Style().with_fg(palette.success));
  } else {
    row.spans.emplace_back("M ", tui::Style().with_fg(palette.warning));
  }
  const std::string path = transcript::flowed(file.path);
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) {
    row.spans.emplace_back(path);
  } else {
    // The part up to and including the last slash is dimmed; the name after it keeps the row's
    // default style.
    if (slash > 0) {
      row.spans.emplace_back(path.substr(0, slash + 1), tui::Style().with_fg(palette.faint));
    }
    row.spans.emplace_back(path.substr(slash + 1));
  }
  row.spans.emplace_back("  ");
  // With both counts zero, a created file shows "new" and a modified one nothing; otherwise both
  // counts show, so 3 added and 0 removed reads "+3 -0".
  if (file.added == 0 && file.removed == 0) {
    if (file.created) row.spans.emplace_back("new", tui::Style().with_fg(palette.success));
  } else {
    // Appended rather than "+" + …: GCC 12 at -O3 reports a false -Wrestrict overlap there.
    std::string added = "+";
    added += std::to_string(file.added);
    row.spans.emplace_back(std::move(added), tui::Style().with_fg(palette.success));
    row.spans.emplace_back(" -" + std::to_string(file.removed),
                           tui::Style().with_fg(palette.error));
  }
  return row;
}

// Colours a diff line by how it starts: additions, removals, and hunk or "…" lines each get their
// own tone, and any other line is muted.
const tui::Color& diff_color(std::string_view entry, const Palette& palette) {
  if (entry.starts_with('+')) return palette.success;
  if (entry.starts_with('-')) return palette.error;
  if (entry.starts_with('@') || entry.starts_with("…")) return palette.faint;
  return palette.muted;
}

// Each file row carries its index as the click target; under an open file come its diff lines
// indented two columns, or a note when it reported none.
DetailsContent files_section(const bridge::DetailsPanel& panel, const Palette& palette) {
  DetailsContent out;
  // The count appears only when there are files, as in "MODIFIED FILES  3".
  add_text(out,
           panel.files.empty() ? "MODIFIED FILES"
                               : "MODIFIED FILES  " + std::to_string(panel.files.size()),
           header_style(palette));
  add_blank(out);
  if (panel.files.empty()) {
    add_text(out, "No files changed yet.", tui::Style().with_fg(palette.faint));
  }
  for (std::size_t i = 0; i < panel.files.size(); ++i) {
    const bridge::FileChange& file = panel.files[i];
    add(out, file_row(file, palette), i);
    // A closed file shows only its summary row.
    if (!file.open) continue;
    for (const std::string& entry : file.diff) {
      add_text(out, "  " + transcript::flowed(entry),
               tui::Style().with_fg(diff_color(entry, palette)));
    }
    if (file.diff.empty()) {
      add_text(
          out,
          file.created ? "  New file; no diff preview reported." : "  No diff preview reported.",
          tui::Style().with_fg(palette.faint));
    }
  }
  if (!panel.files_summary.empty()) {
    add_text(out, transcript::flowed(panel.files_summary), tui::Style().with_fg(palette.faint));
  }
  add_blank(out);
  return out;
}

// The "plain-error" tone shares the error colour; any tone not named here falls back to faint.
const tui::Color& tone_color(std::string_view tone, const Palette& palette) {
  if (tone == "success") return palette.success;
  if (tone == "warning") return palette.warning;
  if (tone == "error" || tone == "plain-error") return palette.error;
  return palette.faint;
}

DetailsContent mcp_section(const bridge::DetailsPanel& panel, const Palette& palette) {
  DetailsContent out;
  add_text(out, "MCP SERVERS", header_style(palette));
  add_blank(out);
  for (const bridge::McpRow& server : panel.mcp) {
    const tui::Style tone = tui::Style().with_fg(tone_color(server.tone, palette));
    // A tone starting with "plain-" shows the name alone in that tone's colour, with no dot and no
    // detail; other servers get a coloured dot, the name and the detail dimmed after two spaces.
    if (server.tone.starts_with("plain-")) {
      add_text(out, transcript::flowed(server.name), tone);
      continue;
    }
    add(out, tui::Line({tui::Span("● ", tone), tui::Span(transcript::flowed(server.name)),
                        tui::Span("  " + transcript::flowed(server.detail),
                                  tui::Style().with_fg(palette.faint))}));
  }
  return out;
}

// Each entry is wrapped to the full width with no indent, so one long entry can take several rows.
DetailsContent log_rows(const std::vector<std::string>& logs, const Palette& palette,
                        std::size_t width) {
  DetailsContent out;
  for (const std::string& entry : logs) {
    for (transcript::Row& row : transcript::wrap({tui::Span(transcript::flowed(entry))}, width)) {
      add(out,
          transcript::line({}, std::move(row), false, width, tui::Style().with_fg(palette.text)));
    }
  }
  return out;
}

// Carries each row's target along with it, so file indices stay on their rows when sections are
// joined.
void append(DetailsContent& to, DetailsContent from) {
  for (std::size_t i = 0; i < from.lines.size(); ++i) {
    add(to, std::move(from.lines[i]), from.targets[i]);
  }
}

}  // namespace

DetailsContent details_rows(const bridge::Snapshot& snapshot, const Palette& palette,
                            std::uint16_t width) {
  const bridge::DetailsPanel& panel = snapshot.details_panel;
  // Each tab is one section, built on its own: finding a section by its heading text would
  // also find bridge text (a session label, a files summary) that reads like a heading.
  if (panel.tab == "Session") return session_section(panel, palette, width);
  if (panel.tab == "Files") return files_section(panel, palette);
  if (panel.tab == "MCP") return mcp_section(panel, palette);
  if (panel.tab == "Logs") return log_rows(snapshot.logs, palette, width);
  // Any other tab, an empty one included, shows session, files and MCP in that order; logs appear
  // only on their own tab.
  DetailsContent all = session_section(panel, palette, width);
  append(all, files_section(panel, palette));
  append(all, mcp_section(panel, palette));
  return all;
}

// Each Logs header fact is its label padded to 10 columns followed by its value, wrapped to
// `width`; the "Session" fact gets a trailing ⧉.
std::vector<tui::Line> log_header_rows(const bridge::Snapshot& snapshot, const Palette& palette,
                                       std::uint16_t width) {
  std::vector<tui::Line> rows;
  for (const bridge::LabelValue& fact : snapshot.details_panel.logs_header) {
    std::string text = unicode::padded(transcript::flowed(fact.label), kLogLabelColumns) +
                       transcript::flowed(fact.value);
    if (fact.label == "Session") text += " ⧉";
    for (transcript::Row& row : transcript::wrap(
             {tui::Span(std::move(text), tui::Style().with_fg(palette.muted))}, width)) {
      rows.push_back(transcript::line({}, std::move(row), false, width, tui::Style()));
    }
  }
  return rows;
}

std::optional<std::string_view> details_tab_at(std::uint16_t x, std::uint16_t column) {
  // The strip starts two columns in and shows each name followed by a space.
  std::size_t at = x + std::size_t{2};
  // Each tab spans its name's byte length plus one column: with x 0, a 7-byte name such as
  // "Session" placed first would take columns 2 to 9, and the next tab would start at 10. A column
  // before the strip or past its last tab gives none.
  for (std::string_view tab : kDetailsTabs) {
    const std::size_t end = at + tab.size() + 1;
    if (column >= at && column < end) return tab;
    at = end;
  }
  return std::nullopt;
}

}  // namespace orvane::render::chrome
