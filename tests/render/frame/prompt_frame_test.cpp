/*
 * Draws a 40x24 frame with thirty transcript lines and a question prompt, then checks the box that
 * prompt_area places over the transcript. The checks cover its heading, a body scrolled by the
 * view's panel_scroll, the choice marked by the view's selection, and the answer editor's text
 * with its cursor. It also checks that the box's first row takes the surface background while the
 * row just above keeps the transcript's background.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/dialogs/cell_text.hpp"
#include "render/dialogs/prompt_area.hpp"
#include "render/frame/draw.hpp"
#include "support/buffer_rows.hpp"
#include "tui/buffer.hpp"

namespace orvane::render::frame {
namespace {

TEST(PromptInFrame,
     CoversTheBottomOfTheTranscriptWithTheViewsSelectionAndScroll) {
  bridge::Snapshot snapshot;
  for (int i = 0; i < 30; ++i)
    snapshot.lines.push_back("L" + std::to_string(i));
  bridge::Prompt prompt;
  prompt.kind = "question";
  // Ten lines in a seven-row body: the scroll of 2 stays within the last page.
  prompt.lines = {"q0", "q1", "q2", "q3", "q4", "q5", "q6", "q7", "q8", "q9"};
  prompt.choices = {{"One", "1", "1", false}, {"Two", "2", "2", false}};
  snapshot.prompt = prompt;
  editor::Editor composer, form, answer;
  answer.text = "hi";
  answer.cursor = 2;
  Cache cache;
  tui::Buffer buffer(tui::Rect{0, 0, 40, 24});
  tui::Frame frame{buffer, buffer.area(), {}};
  const Regions regions = render::frame::draw(frame, snapshot,
                                       View{.composer = composer,
                                            .form = form,
                                            .answer = answer,
                                            .panel_filter = "",
                                            .selection = 1,
                                            .panel_scroll = 2},
                                       cache);

  // prompt_area is given the transcript region that the draw returned, so the test finds the box
  // where the frame put it without repeating the layout arithmetic.
  const tui::Rect box = dialogs::prompt_area(regions.transcript, prompt);
  ASSERT_EQ(box.height, 12u);
  const std::vector<std::string> rows = test::buffer_rows(buffer);
  EXPECT_EQ(rows[box.y].substr(0, 10), "  Question");
  // With a scroll of 2 the body starts at q2, so its rows run on from there and q0 and q1 stay
  // hidden.
  EXPECT_EQ(rows[box.y + 1].substr(0, 4), "  q2");
  EXPECT_EQ(rows[box.y + 5].substr(0, 4), "  q6");
  EXPECT_EQ(rows[box.y + 8].substr(0, 14), "     [1] One  ");
  // Selection 1 marks the second choice with the arrow, and the unselected choice has spaces in
  // that place, so both labels start in the same column.
  EXPECT_EQ(rows[box.y + 9].substr(0, 14), "   \u25b8 [2] Two");
  EXPECT_EQ(rows[box.y + 10].substr(0, 15), "   Answer hi\u258f");
  const Palette palette = Palette::make(false);
  EXPECT_EQ(test::cell_text(buffer, 0, box.y, palette), "fg=text bg=surface");
  EXPECT_EQ(test::cell_text(buffer, 0, box.y - 1, palette),
            "fg=text bg=background");
}

} // namespace
} // namespace orvane::render::frame
