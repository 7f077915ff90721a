/*
 * Draws an open panel dialog over the transcript: dialog_frame lays out the framed box and its
 * title, which gains a spinner and "refreshing" while the panel loads. When the snapshot has a
 * navigation column, it is drawn at nav_rect and the content rectangle is shifted right past it.
 * The body is then exactly one of a form, a filterable item list or a text view. Text rows are
 * built once per combination of lines, tones, format and width and held in cache.text_panel, so
 * redraws at the same width reuse them. Only the text view reports a scroll limit back to the
 * caller.
 */
#include "render/dialogs/panel.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "render/dialogs/dialog_frame.hpp"
#include "render/dialogs/form.hpp"
#include "render/dialogs/panel_area.hpp"
#include "render/dialogs/panel_list.hpp"
#include "render/dialogs/toned_lines.hpp"
#include "render/rows_window.hpp"
#include "render/spinner.hpp"
#include "transcript/build.hpp"
#include "transcript/flowed.hpp"
#include "transcript/truncate.hpp"
#include "tui/paragraph.hpp"
#include "unicode/padded.hpp"
#include "unicode/utf8.hpp"

namespace orvane::render::dialogs {

namespace {

using tui::Line;
using tui::Span;
using tui::Style;

// The spinner frame is picked by the slow tick, so it advances at that rate rather than once per
// redraw.
std::string panel_title(const bridge::Snapshot& snapshot, std::uint64_t slow_tick) {
  if (!snapshot.panel_loading) return transcript::flowed(snapshot.panel_title);
  return std::string(spinner_frame(slow_tick)) + " " + transcript::flowed(snapshot.panel_title) +
         " \u00b7 refreshing";
}

// Entries beyond the column's height are not drawn and the column does not scroll, so the selected
// entry can fall outside it. Headings are bold faint text, the selected entry gets a marker and
// the focus band, and the rest are muted and indented by two spaces to line up with the marker.
void draw_nav(tui::Frame& frame, tui::Rect column, const bridge::Nav& nav, const Palette& palette) {
  const Style popup = Style{}.with_bg(palette.popup);
  tui::Paragraph paragraph{{}, popup};
  const std::size_t shown = std::min<std::size_t>(nav.items.size(), column.height);
  for (std::size_t i = 0; i < shown; ++i) {
    const bridge::NavEntry& entry = nav.items[i];
    const std::string label = transcript::flowed(entry.label);
    if (entry.heading) {
      paragraph.lines.push_back(Line({Span(
          label,
          Style{}.with_fg(palette.faint).with_bg(palette.popup).with_add(tui::Modifier::Bold))}));
    } else if (std::cmp_equal(i, nav.selected)) {
      // Padded by characters, not columns: the selected entry's band is as wide as the column
      // for the plain labels the bridge sends.
      std::string text = "\u25b8 " + label;
      const std::size_t characters = unicode::code_point_count(text);
      text.append(column.width - std::min<std::size_t>(column.width, characters), ' ');
      paragraph.lines.push_back(Line({Span(
          std::move(text),
          Style{}.with_fg(palette.accent).with_bg(palette.focus).with_add(tui::Modifier::Bold))}));
    } else {
      paragraph.lines.push_back(
          Line({Span("  " + label, Style{}.with_fg(palette.muted).with_bg(palette.popup))}));
    }
  }
  tui::render(paragraph, column, frame.buffer);
}

// The list body stacks, from the top: up to two faint panel lines when a navigation column is
// shown, the filter row with its cursor and hint, one blank row, then the filtered rows. Only as
// many rows as remain are drawn, starting where first_shown_row puts them for the current
// selection.
void draw_list(tui::Frame& frame, tui::Rect content, const bridge::Snapshot& snapshot,
               const View& view, const Palette& palette) {
  const Style faint = Style{}.with_fg(palette.faint).with_bg(palette.popup);
  tui::Paragraph paragraph{{}, Style{}.with_bg(palette.popup)};
  if (snapshot.nav) {
    const std::size_t lines = std::min<std::size_t>(snapshot.panel_lines.size(), 2);
    for (std::size_t i = 0; i < lines; ++i) {
      paragraph.lines.push_back(Line(
          {Span(transcript::truncate(transcript::flowed(snapshot.panel_lines[i]), content.width),
                faint)}));
    }
  }
  paragraph.lines.push_back(Line({Span("Filter ", Style{}.with_fg(palette.faint)),
                                  Span(std::string(view.panel_filter) + "\u258f",
                                       Style{}.with_fg(palette.text)),
                                  Span("   Tab inspect details", Style{}.with_fg(palette.faint))}));
  paragraph.lines.emplace_back();

  const std::vector<PanelRow> rows = panel_rows(snapshot.items, view.panel_filter);
  // Counts the rows already used above the list: 2 without navigation, up to 4 with it. For
  // example, a 10-row content area with two navigation lines leaves room for 6 list rows.
  const std::size_t header = paragraph.lines.size();
  const std::size_t room = content.height > header ? content.height - header : 0;
  const std::size_t first = first_shown_row(rows, view.selection, room);
  for (std::size_t i = first; i < rows.size() && i < first + room; ++i) {
    const PanelRow& row = rows[i];
    // A row without an item is a group heading: it is drawn bold in purple, never selected, and is
    // not padded to the width.
    if (!row.item) {
      paragraph.lines.push_back(Line({Span(transcript::flowed(row.text), Style{}
                                                                      .with_fg(palette.purple)
                                                                      .with_bg(palette.popup)
                                                                      .with_add(tui::Modifier::Bold))}));
      continue;
    }
    const bool selected = *row.item == view.selection;
    std::string text =
        std::string(" ") + (selected ? "\u25b8" : " ") + " " + transcript::flowed(row.text);
    const Style style = selected ? Style{}
                                       .with_fg(palette.text)
                                       .with_bg(palette.focus)
                                       .with_add(tui::Modifier::Bold)
                                 : Style{}.with_fg(palette.muted).with_bg(palette.popup);
    paragraph.lines.push_back(Line({Span(unicode::padded(text, content.width), style)}));
  }
  tui::render(paragraph, content, frame.buffer);
}

// Draws the cached text rows from the scroll offset and returns the largest offset that still
// fills the body. For example, 30 rows in a 10-row body give a last page of 20, so a scroll of 25
// is drawn as 20.
std::size_t draw_text(tui::Frame& frame, tui::Rect content, const bridge::Snapshot& snapshot,
                      std::size_t scroll, Cache& cache, const Palette& palette) {
  const std::vector<Line>& rows = panel_text_rows(cache, snapshot, content.width, palette);
  // A scroll past the end keeps the last page in view.
  const std::size_t last_page = rows.size() > content.height ? rows.size() - content.height : 0;
  tui::render(tui::Paragraph{rows_window(rows, std::min(scroll, last_page), content.height),
                             Style{}.with_bg(palette.popup)},
              content, frame.buffer);
  return last_page;
}

// Joins with newlines between the lines and none after the last, so markdown sees the panel text
// as one block.
std::string joined_lines(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += '\n';
    text += lines[i];
  }
  return text;
}

std::vector<Line> text_rows(const bridge::Snapshot& snapshot, std::uint16_t width,
                            const Palette& palette) {
  // Markdown lines are joined and rendered as one markdown content block through the transcript
  // builder, keeping only its display lines.
  if (snapshot.panel_format == "markdown") {
    bridge::Content block;
    block.kind = "markdown";
    block.text = joined_lines(snapshot.panel_lines);
    std::vector<Line> rows;
    for (transcript::TranscriptLine& line : transcript::build(block, width, palette)) {
      rows.push_back(std::move(line.line));
    }
    return rows;
  }
  // Tones that do not pair up with the lines say nothing about them.
  if (snapshot.panel_tones.empty() || snapshot.panel_tones.size() != snapshot.panel_lines.size()) {
    return plain_rows(snapshot.panel_lines, width, palette);
  }
  return toned_lines(snapshot.panel_lines, snapshot.panel_tones, width, palette);
}

}  // namespace

// The cache is rebuilt when the width, format, lines or tones differ from what was stored, which
// compares the whole line and tone vectors on each call. The returned reference points into
// cache.text_panel, so a later call that rebuilds it replaces the rows it refers to.
const std::vector<Line>& panel_text_rows(Cache& cache, const bridge::Snapshot& snapshot,
                                         std::uint16_t width, const Palette& palette) {
  const std::optional<TextPanel>& held = cache.text_panel;
  if (!held || held->width != width || held->format != snapshot.panel_format ||
      held->lines != snapshot.panel_lines || held->tones != snapshot.panel_tones) {
    cache.text_panel = TextPanel{snapshot.panel_lines, snapshot.panel_tones, snapshot.panel_format,
                                 width, text_rows(snapshot, width, palette)};
  }
  return cache.text_panel->rendered;
}

std::optional<std::size_t> draw_panel(tui::Frame& frame, tui::Rect transcript,
                                      const bridge::Snapshot& snapshot, const View& view,
                                      Cache& cache, const Palette& palette) {
  const tui::Rect panel = panel_area(transcript, snapshot);
  tui::Rect content = dialog_frame(frame, panel, panel_title(snapshot, cache.slow_tick), palette,
                                   snapshot.panel_layout == "drawer");
  // The content loses the navigation column's width plus two columns of spacing, and its left edge
  // moves right by the same amount.
  if (snapshot.nav) {
    const tui::Rect column = nav_rect(panel);
    draw_nav(frame, column, *snapshot.nav, palette);
    const long shift = long{column.width} + 2;
    content.x = tui::Rect::saturate(long{content.x} + shift);
    content.width = tui::Rect::saturate(long{content.width} - shift);
  }
  // A form takes precedence over everything else. The list is shown only when there are items and
  // the text is not focused; otherwise the text view is drawn, including when the list is empty.
  if (snapshot.form) {
    draw_form(frame, content, *snapshot.form, view.form, palette);
  } else if (!snapshot.items.empty() && !view.panel_text_focus) {
    draw_list(frame, content, snapshot, view, palette);
  } else {
    return draw_text(frame, content, snapshot, view.panel_scroll, cache, palette);
  }
  return std::nullopt;
}

}  // namespace orvane::render::dialogs
