/*
 * Draws a permission or question prompt as a filled box at the bottom of the transcript.
 * prompt_area sizes the box and prompt_regions splits it into a scrollable body for the prompt's
 * lines and a choices region below. The choices region lists each choice, adds an answer field for
 * questions, and ends with the key hint from prompt_hint. The function returns the largest body
 * scroll offset so the caller can clamp its own scroll state.
 */
#include "render/dialogs/prompt.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "render/cache.hpp"
#include "render/dialogs/prompt_area.hpp"
#include "render/dialogs/prompt_hint.hpp"
#include "render/editor_view.hpp"
#include "render/rows_window.hpp"
#include "transcript/flowed.hpp"
#include "tui/block.hpp"
#include "tui/clear.hpp"
#include "tui/paragraph.hpp"
#include "unicode/padded.hpp"
#include "unicode/width.hpp"

namespace orvane::render::dialogs {

namespace {

constexpr const char* kAnswerLabel = " Answer ";
constexpr const char* kAnswerHint = "   Enter submit";

// A disabled choice is drawn faint with "(unavailable)" even when it is the selected one: the
// disabled style is checked before the selected style.
tui::Line choice_line(const bridge::Choice& choice, bool selected, std::size_t width,
                      const Palette& palette) {
  std::string text =
      std::string(" ") + (selected ? "\u25b8" : " ") + " [" + choice.key + "] " + transcript::flowed(choice.label);
  if (choice.disabled) text += " (unavailable)";
  tui::Style style = tui::Style{}.with_fg(palette.muted).with_bg(palette.surface);
  if (choice.disabled) {
    style = tui::Style{}.with_fg(palette.faint).with_bg(palette.surface);
  } else if (selected) {
    style = tui::Style{}.with_fg(palette.text).with_bg(palette.focus).with_add(tui::Modifier::Bold);
  }
  return tui::Line({tui::Span(unicode::padded(text, width), style)});
}

// The typed answer with its cursor where the editor has it; a long answer shows the stretch
// around the cursor, so the key hint after it stays in view.
tui::Line answer_line(const editor::Editor& answer, std::size_t width, const Palette& palette) {
  const tui::Style faint = tui::Style{}.with_fg(palette.faint);
  // Room for the answer is the width minus the label and hint columns, 8 + 15 = 23; a 40-column
  // region leaves 17 columns. A region no wider than the labels still gets 1 column, and the cap
  // keeps the value within the editor view's 16-bit width.
  const std::size_t labels = unicode::text_width(kAnswerLabel) + unicode::text_width(kAnswerHint);
  const auto room =
      static_cast<std::uint16_t>(std::min<std::size_t>(width > labels ? width - labels : 1, 65535));
  tui::Line line({tui::Span(kAnswerLabel, faint)});
  // The editor view is limited to one row and its spans are spliced into this line, so the answer,
  // its cursor and the hint share one row.
  for (tui::Line& row : editor_view(answer, false, palette, room, 1)) {
    for (tui::Span& span : row.spans) line.spans.push_back(std::move(span));
  }
  line.spans.push_back(tui::Span(kAnswerHint, faint));
  return line;
}

}  // namespace

std::size_t draw_prompt(tui::Frame& frame, tui::Rect transcript, const bridge::Prompt& prompt,
                        std::size_t selection, std::size_t scroll, const editor::Editor& answer,
                        const Palette& palette) {
  const tui::Rect box = prompt_area(transcript, prompt);
  const PromptRegions regions = prompt_regions(box, prompt.choices.size());
  const tui::Style surface = tui::Style{}.with_bg(palette.surface);

  // The box is cleared and then filled with the surface style, so no transcript cells show through
  // the rows the paragraphs below leave blank.
  tui::render(tui::Clear{}, box, frame.buffer);
  tui::Block fill;
  fill.style = tui::Style{}.with_fg(palette.text).with_bg(palette.surface);
  tui::render(fill, box, frame.buffer);

  // Any kind other than "permission" is titled "Question", but only the kind "question" gets the
  // answer field below.
  const std::string title = prompt.kind == "permission" ? "Permission requested" : "Question";
  const tui::Style title_style =
      tui::Style{}.with_fg(palette.accent).with_bg(palette.surface).with_add(tui::Modifier::Bold);
  // Kept inside the box: a transcript with no rows left must not get a title over the composer.
  const tui::Rect title_area = tui::Rect{tui::Rect::saturate(long{transcript.x} + 2), box.y,
                                         tui::Rect::saturate(long{transcript.width} - 4), 1}
                                   .intersection(box);
  tui::render(tui::Paragraph{{tui::Line({tui::Span(title, title_style)})}, surface}, title_area,
              frame.buffer);

  const std::vector<tui::Line> body = plain_rows(prompt.lines, regions.body.width, palette);
  const std::size_t height = regions.body.height;
  // For example, 12 body rows in a 5-row body give a last page of 7; a larger scroll is drawn as
  // 7.
  const std::size_t last_page = body.size() > height ? body.size() - height : 0;
  tui::render(
      tui::Paragraph{rows_window(body, std::min(scroll, last_page), height), surface},
      regions.body, frame.buffer);

  tui::Paragraph choices{{}, surface};
  for (std::size_t i = 0; i < prompt.choices.size(); ++i) {
    choices.lines.push_back(
        choice_line(prompt.choices[i], i == selection, regions.choices.width, palette));
  }
  // The answer line comes after every choice and before the hint, so it sits next to the hint at
  // the bottom of the choices region.
  if (prompt.kind == "question") {
    choices.lines.push_back(answer_line(answer, regions.choices.width, palette));
  }
  choices.lines.push_back(
      tui::Line({tui::Span(prompt_hint(prompt), tui::Style{}.with_fg(palette.faint))}));
  tui::render(choices, regions.choices, frame.buffer);
  return last_page;
}

}  // namespace orvane::render::dialogs
