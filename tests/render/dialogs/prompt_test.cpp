/*
 * Checks draw_prompt, which draws a permission or question prompt as a box in the bottom rows of a
 * transcript area. Each test builds a bridge::Prompt from permission() or question(), sometimes
 * with a typed answer. draw() passes it with a selection index and a body scroll offset, handing
 * the whole screen to draw_prompt as the transcript. The tests compare whole rows of text and the
 * style names of single cells. Layout, hint wording, choice and box styles, body scrolling and
 * wrapping, clipping to tiny areas and removal of control characters each get their own test.
 */
#include "render/dialogs/prompt.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "render/dialogs/cell_text.hpp"
#include "support/buffer_rows.hpp"
#include "tui/buffer.hpp"
#include "unicode/width.hpp"

namespace orvane::render::dialogs {
namespace {

using Rows = std::vector<std::string>;

// One palette serves both drawing and test::cell_text, so the colour names in expectations match
// the colours drawn.
const Palette kPalette = Palette::make(false);

// The fourth choice field marks a choice unavailable: "No" has it set, so it is drawn with
// "(unavailable)" and faint.
bridge::Prompt permission() {
  bridge::Prompt p;
  p.kind = "permission";
  p.id = "p1";
  p.lines = {"Run ls?", "in /tmp"};
  p.choices = {
      {"Yes", "yes", "y", false}, {"No", "no", "n", true}, {"Always", "always", "a", false}};
  return p;
}

// A question with a single enabled choice, drawn under the title "Question" with an answer row
// below its choices.
bridge::Prompt question() {
  bridge::Prompt p;
  p.kind = "question";
  p.id = "q1";
  p.lines = {"Name?"};
  p.choices = {{"Default", "default", "1", false}};
  return p;
}

// The cursor is an offset into text: "abc" with cursor 1 draws the cursor glyph between "a" and
// "b".
editor::Editor answer(std::string text, std::size_t cursor) {
  editor::Editor editor;
  editor.text = std::move(text);
  editor.cursor = cursor;
  return editor;
}

// The prompt drawn over a transcript that fills a `width` × `height` screen.
tui::Buffer draw(const bridge::Prompt& prompt, std::uint16_t width, std::uint16_t height,
                 std::size_t selection = 0, std::size_t scroll = 0,
                 const editor::Editor& typed = editor::Editor{}) {
  // The whole buffer is the transcript area, so the box sits at the bottom of the screen and rows
  // above it stay blank.
  tui::Buffer buffer(tui::Rect{0, 0, width, height});
  tui::Frame frame{buffer, buffer.area(), {}};
  draw_prompt(frame, buffer.area(), prompt, selection, scroll, typed, kPalette);
  return buffer;
}

// `text` padded with spaces to `width` columns.
std::string row(std::string text, std::size_t width = 30) {
  // Pads by display columns from unicode::text_width, so the one-column glyphs ▸, ↑, ↓ and · count
  // once each though they take several bytes; text must be no wider than width.
  return text + std::string(width - unicode::text_width(text), ' ');
}

// At 30 by 10 the box fills rows 2 to 9: title, two body lines, three choices, hint and a blank
// row. At this width the hint shows only its base; the 60-column hint test shows the key parts it
// can add.
TEST(Prompt, PermissionShowsTitleBodyChoicesAndHint) {
  const Rows expected = {
      row(""),
      row(""),
      row("  Permission requested"),
      row("  Run ls?"),
      row("  in /tmp"),
      row("   \u25b8 [y] Yes"),
      row("     [n] No (unavailable)"),
      row("     [a] Always"),
      row("   \u2191/\u2193 choose \u00b7 Enter select"),
      row(""),
  };
  // Compares every row, so the two blank rows above the box are checked too.
  EXPECT_EQ(test::buffer_rows(draw(permission(), 30, 10)), expected);
}

// The hint names only keys that act: choice keys pick outside questions, and Esc denies
// where an enabled choice does.
TEST(Prompt, HintNamesTheKeysThatAct) {
  // An enabled choice whose second field is "deny"; adding it is what brings "Esc deny" into the
  // hint.
  const bridge::Choice deny{"Deny", "deny", "n", false};
  struct Case {
    const char* name;
    bridge::Prompt prompt;
    std::string hint;
  };
  bridge::Prompt denied = permission();
  denied.choices.push_back(deny);
  bridge::Prompt denial_disabled = permission();
  denial_disabled.choices.push_back({"Deny", "deny", "n", true});
  bridge::Prompt asked = question();
  asked.choices.push_back(deny);
  // Three leading spaces, then "↑/↓ choose · Enter select", the part every hint shares.
  const std::string base = "   \u2191/\u2193 choose \u00b7 Enter select";
  const Case cases[] = {
      {"permission", permission(), base + " \u00b7 keys pick"},
      {"permission with a denial", denied, base + " \u00b7 keys pick \u00b7 Esc deny"},
      {"disabled denial", denial_disabled, base + " \u00b7 keys pick"},
      {"question", question(), base},
      {"question with a denial", asked, base + " \u00b7 Esc deny"},
  };
  for (const Case& c : cases) {
    // At 60 by 12 the full hint fits on one row. The box position depends on how many choices
    // there are, so the hint row is found by its text.
    const Rows rows = test::buffer_rows(draw(c.prompt, 60, 12));
    const auto hint = std::find_if(rows.begin(), rows.end(), [](const std::string& r) {
      return r.find("choose") != std::string::npos;
    });
    // ASSERT returns from the whole test, so a missing hint skips the remaining cases.
    ASSERT_NE(hint, rows.end()) << c.name;
    EXPECT_EQ(*hint, row(c.hint, 60)) << c.name;
  }
}

// Rows 5 and 6 of the 30 by 10 permission box hold "Yes" and the disabled "No". The "disabled and
// selected" case shows the ▸ marker following the selection, but the faint style winning over the
// focus style.
TEST(Prompt, ChoiceStylesFollowSelectionAndAvailability) {
  struct Case {
    const char* name;
    std::size_t selection;
    std::uint16_t y;
    std::string text;
    std::string style;
  };
  const Case cases[] = {
      {"selected", 0, 5, row("   \u25b8 [y] Yes"), "bold fg=text bg=focus"},
      {"not selected", 1, 5, row("     [y] Yes"), "fg=muted bg=surface"},
      {"disabled", 0, 6, row("     [n] No (unavailable)"), "fg=faint bg=surface"},
      {"disabled and selected", 1, 6, row("   \u25b8 [n] No (unavailable)"), "fg=faint bg=surface"},
  };
  for (const auto& c : cases) {
    const tui::Buffer buffer = draw(permission(), 30, 10, c.selection);
    EXPECT_EQ(test::buffer_rows(buffer)[c.y], c.text) << c.name;
    // The style runs from the first cell of the choice area to its last.
    EXPECT_EQ(test::cell_text(buffer, 2, c.y, kPalette), c.style) << c.name;
    EXPECT_EQ(test::cell_text(buffer, 27, c.y, kPalette), c.style) << c.name;
  }
}

// Samples one cell per part of the 30 by 10 permission box. The cell above the box keeps the
// buffer's reset colours because draw_prompt leaves rows outside the box untouched.
TEST(Prompt, BoxColours) {
  const tui::Buffer buffer = draw(permission(), 30, 10);
  struct Case {
    const char* name;
    std::uint16_t x, y;
    std::string style;
  };
  const Case cases[] = {
      {"box edge", 0, 2, "fg=text bg=surface"},
      {"title", 2, 2, "bold fg=accent bg=surface"},
      {"body", 2, 3, "fg=text bg=surface"},
      {"hint", 4, 8, "fg=faint bg=surface"},
      {"last choice-area row", 10, 9, "fg=text bg=surface"},
      {"above the box", 0, 1, "fg=reset bg=reset"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(test::cell_text(buffer, c.x, c.y, kPalette), c.style) << c.name;
}

// At 40 by 8 the question box runs from row 2: title, body, a blank row, the choice, the answer
// row and the hint.
TEST(Prompt, QuestionShowsTheAnswerWithItsCursor) {
  const Rows expected = {
      row("", 40),
      row("", 40),
      row("  Question", 40),
      row("  Name?", 40),
      row("", 40),
      row("   \u25b8 [1] Default", 40),
      row("   Answer a\u258fbc   Enter submit", 40),
      row("   \u2191/\u2193 choose \u00b7 Enter select", 40),
  };
  // "   Answer " takes ten columns, so x 10 is "a", x 11 is the accent cursor glyph and x 20 falls
  // in "Enter submit". Cell (3, 6) is the faint "A" of the label.
  const tui::Buffer buffer = draw(question(), 40, 8, 0, 0, answer("abc", 1));
  EXPECT_EQ(test::buffer_rows(buffer), expected);
  EXPECT_EQ(test::cell_text(buffer, 3, 6, kPalette), "fg=faint bg=surface");
  EXPECT_EQ(test::cell_text(buffer, 10, 6, kPalette), "fg=text bg=surface");
  EXPECT_EQ(test::cell_text(buffer, 11, 6, kPalette), "fg=accent bg=surface");
  EXPECT_EQ(test::cell_text(buffer, 20, 6, kPalette), "fg=faint bg=surface");
}

// Cursor 20 sits before "u". The 13-column field keeps "Enter submit" at the row end by showing
// only "nopqrst", the glyph and "uvwxy", so the text before "n" and after "y" is cut off.
TEST(Prompt, LongAnswerKeepsTheCursorAndHintInView) {
  const tui::Buffer buffer =
      draw(question(), 40, 8, 0, 0, answer("abcdefghijklmnopqrstuvwxyz", 20));
  EXPECT_EQ(test::buffer_rows(buffer)[6], row("   Answer nopqrst\u258fuvwxy   Enter submit", 40));
}

TEST(Prompt, BodyScrollsByThePanelScrollOffset) {
  // One heading and seven plain lines against six body rows, so scroll offsets 0 to 2 each show a
  // different page.
  bridge::Prompt prompt = permission();
  prompt.lines = {"# Heading", "line 1", "line 2", "line 3",
                  "line 4",    "line 5", "line 6", "line 7"};
  // Keeping one choice leaves the box at ten rows: title at 2, body at 3 to 8, the choice at 9.
  prompt.choices.resize(1);
  // 12 rows: the box takes the last 10, six of them for the body.
  struct Case {
    std::size_t scroll;
    Rows body;
  };
  const Case cases[] = {
      {0, {"  # Heading", "  line 1", "  line 2", "  line 3", "  line 4", "  line 5"}},
      {2, {"  line 2", "  line 3", "  line 4", "  line 5", "  line 6", "  line 7"}},
      // Past the end the last full page stays in view.
      {3, {"  line 2", "  line 3", "  line 4", "  line 5", "  line 6", "  line 7"}},
      {100, {"  line 2", "  line 3", "  line 4", "  line 5", "  line 6", "  line 7"}},
  };
  for (const auto& c : cases) {
    const Rows rows = test::buffer_rows(draw(prompt, 30, 12, 0, c.scroll));
    // Rows 3 to 8 are the six body rows of the 12-row screen.
    Rows body(rows.begin() + 3, rows.begin() + 9);
    Rows expected;
    for (const std::string& line : c.body) expected.push_back(row(line));
    EXPECT_EQ(body, expected) << c.scroll;
    // The choice row stays put at every scroll offset, including offsets clamped back to 2.
    EXPECT_EQ(rows[9], row("   \u25b8 [y] Yes")) << c.scroll;
  }
  const tui::Buffer top = draw(prompt, 30, 12);
  // Cell (2, 3) is the "#" of the heading at scroll 0, drawn in the title's bold accent style
  // rather than the body style.
  EXPECT_EQ(test::cell_text(top, 2, 3, kPalette), "bold fg=accent bg=surface");
}

TEST(Prompt, LongBodyLinesWrapAtTheBodyWidth) {
  // The 30-character line wraps after 26 letters: two columns of indent plus 26 columns leave two
  // at the right edge.
  bridge::Prompt prompt = permission();
  prompt.lines = {"abcdefghijklmnopqrstuvwxyz0123", "end"};
  prompt.choices.resize(1);
  // The body has a row per text line; what wrapping adds is reached by scrolling.
  const Rows rows = test::buffer_rows(draw(prompt, 30, 8));
  EXPECT_EQ(rows[3], row("  abcdefghijklmnopqrstuvwxyz"));
  EXPECT_EQ(rows[4], row("  0123"));
  EXPECT_EQ(rows[5], row("   \u25b8 [y] Yes"));
}

TEST(Prompt, TinyTranscriptsDrawOnlyInsideTheBox) {
  // Zero-sized, zero-height, one-column and offset areas inside a 10 by 6 buffer, each smaller
  // than the box the prompt wants.
  const tui::Rect transcripts[] = {{0, 0, 0, 0}, {1, 2, 8, 0},  {2, 1, 3, 1},
                                   {1, 0, 1, 6}, {0, 3, 10, 2}, {4, 5, 6, 1}};
  for (const tui::Rect& transcript : transcripts) {
    bridge::Prompt prompt = question();
    prompt.lines.assign(12, "a long line of text");
    prompt.choices.assign(6, {"Choice", "c", "c", false});
    tui::Buffer buffer(tui::Rect{0, 0, 10, 6});
    // Every cell starts as "x", so any cell draw_prompt writes outside the transcript shows up as
    // a changed symbol.
    for (std::uint16_t y = 0; y < 6; ++y) buffer.set_string(0, y, "xxxxxxxxxx", {});
    tui::Frame frame{buffer, buffer.area(), {}};
    // Twelve body lines, six choices, selection 3, scroll 7 and a typed answer ask for far more
    // space than any of these areas hold.
    draw_prompt(frame, transcript, prompt, 3, 7, answer("typed", 5), kPalette);
    for (std::uint16_t y = 0; y < 6; ++y) {
      for (std::uint16_t x = 0; x < 10; ++x) {
        if (transcript.contains(x, y)) continue;
        EXPECT_EQ(buffer.at(x, y).shown(), "x")
            << x << "," << y << " outside " << transcript.width << "x" << transcript.height;
      }
    }
  }
}

TEST(Prompt, ControlCharactersNeverReachTheScreen) {
  bridge::Prompt prompt = question();
  // Escape sequences sit in the kind, a body line, the choice label and key, and the typed answer,
  // so every drawn field is checked.
  prompt.kind = "permission\x1b[2J";
  prompt.lines = {"rm \x1b]52;c;AAAA\x07 -rf\r",
                  "\x9b"
                  "31m"};
  prompt.choices = {{"Yes\x1b[31m", "y", "\x1b", false}};
  const tui::Buffer buffer = draw(prompt, 40, 8, 0, 0,
                                  answer("a\x1b"
                                         "b",
                                         3));
  for (const tui::Cell& cell : buffer.content()) {
    for (const unsigned char byte : cell.symbol) {
      // Every byte of every cell symbol must be printable ASCII or part of a multi-byte character.
      // This rules out C0 controls and DEL.
      EXPECT_TRUE(byte >= 0x20 && byte != 0x7f) << "control byte " << int{byte};
    }
    // U+009B is encoded as two bytes that both pass the byte check above, so this check catches it
    // as a whole symbol.
    EXPECT_NE(cell.symbol, "\u009b");
  }
}

}  // namespace
}  // namespace orvane::render::dialogs
