/*
 * Tests Terminal, which runs a render callback on a Frame, compares the result with the previous
 * frame and passes one byte string per frame to a sink; the tests match those bytes exactly. Each
 * frame is bracketed by the synchronized-update set and reset, with the cursor hidden, or placed
 * and shown, just before the reset. The first frame, the one after a resize and the one after a
 * failed write clear the screen and write every cell. Other frames write only changed cells,
 * moving the cursor across gaps, onto new rows and after symbols whose width terminals may
 * disagree on. Control bytes in text never reach the output, and append_sgr turns a change of Pen
 * into SGR bytes.
 */
#include "tui/terminal.hpp"

#include <gtest/gtest.h>

#include <string>
#include <system_error>
#include <vector>

#include "tui/escape.hpp"
#include "unicode/width.hpp"

namespace orvane::tui {
namespace {

// Private mode 2026 set and reset bracket a synchronized update, and mode 25 reset hides the
// cursor; kUnchanged is a whole frame in which no cell changed and no cursor is shown.
constexpr std::string_view kBegin = "\x1b[?2026h";
constexpr std::string_view kEnd = "\x1b[?2026l";
constexpr std::string_view kHide = "\x1b[?25l";
const std::string kUnchanged = std::string(kBegin) + std::string(kHide) + std::string(kEnd);

// The bytes of a whole frame around body, for frames that leave the cursor hidden.
std::string framed(std::string_view body) {
  return std::string(kBegin) + std::string(body) + std::string(kHide) + std::string(kEnd);
}

// A terminal whose frames are kept, and whose sink fails while `failing` is set.
struct Recorder {
  // One entry per sink call, in order; draw returns the last one.
  std::vector<std::string> frames;
  // While set, the sink still records the bytes but returns io_error, standing for a failed write.
  bool failing = false;
  // Declared after frames and failing, so both exist before the sink lambda can use them.
  Terminal terminal;

  Recorder(std::uint16_t width, std::uint16_t height)
      : terminal(
            [this](std::string_view bytes) {
              frames.emplace_back(bytes);
              return failing ? std::make_error_code(std::errc::io_error) : std::error_code{};
            },
            width, height) {}

  // Expects success, so a test that expects an error calls terminal.draw itself.
  const std::string& draw(const std::function<void(Frame&)>& render) {
    EXPECT_EQ(terminal.draw(render), std::error_code{});
    return frames.back();
  }
  const std::string& draw_text(std::uint16_t x, std::uint16_t y, std::string_view text,
                               Style style = {}) {
    // Cells this call does not write stay default blanks in the new frame, which is how text from
    // the previous frame is erased.
    return draw([&](Frame& f) { f.buffer.set_string(x, y, text, style); });
  }
};

TEST(Terminal, FirstFrameClearsAndWritesEveryCell) {
  Recorder r(4, 2);
  // Reset the pen, clear, place at row 1, column 1 and write row 0 with its two blank cells, then
  // move to row 2 and write four blanks; a full frame writes blank cells too.
  EXPECT_EQ(r.draw_text(0, 0, "ab"), framed("\x1b[0m\x1b[2J\x1b[1;1Hab  \x1b[2;1H    "));
}

TEST(Terminal, WritesOnlyChangedCells) {
  Recorder r(6, 3);
  r.draw_text(0, 0, "abc");
  // The same text again changes no cell, so only the frame bracket is sent.
  EXPECT_EQ(r.draw_text(0, 0, "abc"), kUnchanged);
  // One cell.
  EXPECT_EQ(r.draw([](Frame& f) {
    f.buffer.set_string(0, 0, "abc", {});
    f.buffer.set_string(4, 2, "x", {});
  }),
            framed("\x1b[3;5Hx"));
  // Neighbouring cells need no cursor move between them; a gap or a new row does.
  EXPECT_EQ(r.draw([](Frame& f) {
    // Worked: cells 1 and 2 change, so one move to row 1, column 2 then XY; columns 3 and 4 are
    // unchanged, so Z needs a move to column 6; W needs a move to row 2; the x of the previous
    // frame, not written now, becomes a blank at row 3, column 5.
    f.buffer.set_string(0, 0, "aXY", {});
    f.buffer.set_string(5, 0, "Z", {});
    f.buffer.set_string(0, 1, "W", {});
  }),
            framed("\x1b[1;2HXY\x1b[1;6HZ\x1b[2;1HW\x1b[3;5H "));
}

TEST(Terminal, StylesAreWrittenWhenThePenChangesAndResetAtTheEnd) {
  Recorder r(6, 1);
  // An empty first frame, so the next frame is diffed against blanks.
  r.draw_text(0, 0, "");
  const Style red = Style{}.with_fg(Named::Red);
  // Worked: red gives 31 for "ab"; for "c" bold and the RGB foreground are added in one sequence
  // with no reset; for "d" dropping both is done by the reset 0.
  EXPECT_EQ(r.draw([&](Frame& f) {
    f.buffer.set_string(0, 0, "ab", red);
    f.buffer.set_string(2, 0, "c", Style{}.with_fg(rgb(1, 2, 3)).with_add(Modifier::Bold));
    f.buffer.set_string(3, 0, "d", {});
  }),
            framed("\x1b[1;1H\x1b[31mab\x1b[1;38;2;1;2;3mc\x1b[0md"));
}

TEST(Terminal, ShowsTheCursorWhereTheFrameSetIt) {
  Recorder r(4, 2);
  r.draw_text(0, 0, "");
  // Position{2, 1} is column 2, row 1 zero-based, placed as row 2, column 3 and then shown.
  const std::string shown = std::string(kBegin) + "\x1b[2;3H\x1b[?25h" + std::string(kEnd);
  EXPECT_EQ(r.draw([](Frame& f) { f.cursor = Position{2, 1}; }), shown);
  // With no cursor set in this frame the output is the unchanged frame, with the cursor hidden
  // again.
  EXPECT_EQ(r.draw([](Frame&) {}), kUnchanged);
  // A cursor outside the screen is hidden.
  EXPECT_EQ(r.draw([](Frame& f) { f.cursor = Position{4, 0}; }), kUnchanged);
}

TEST(Terminal, WideCharactersAndWhatReplacesThem) {
  Recorder r(4, 1);
  r.draw_text(0, 0, "ab");
  // The covered cell is not written.
  EXPECT_EQ(r.draw_text(0, 0, "\u4E2D"), framed("\x1b[1;1H\u4E2D"));
  // Both cells of a replaced wide character are written again.
  EXPECT_EQ(r.draw_text(0, 0, "ab"), framed("\x1b[1;1Hab"));
  // Cell 0 keeps its a, so only the wide character at zero-based column 1 is written, placed at
  // column 2.
  EXPECT_EQ(r.draw_text(0, 0, "a\u4E2D"), framed("\x1b[1;2H\u4E2D"));
}

// The cursor is trusted only after symbols every terminal advances over by one column; after
// any other the next cell is placed explicitly, so a disagreement cannot shift the row.
TEST(Terminal, CursorIsPlacedAgainAfterSymbolsTerminalsMayMeasureOtherwise) {
  struct Case {
    const char* symbol;
    // Whether the next cell is written without placing the cursor again.
    bool trusted;
  };
  const Case cases[] = {
      {"a", true},           {"\u2502", true},       {"\u2590", true},   {"\u00E9", false},
      {"\u4E2D", false},     {"e\u0301", false},     {"\U0001F600", false},
      {"\u0939\u093F", false},
  };
  for (const Case& c : cases) {
    Recorder r(4, 1);
    r.draw_text(0, 0, "");
    const std::string symbol = c.symbol;
    // The next column comes from unicode::text_width, so the expectation follows the library's
    // width; for the wide character U+4E2D it is column 3.
    const std::string next = "\x1b[1;" + std::to_string(1 + unicode::text_width(symbol)) + "H";
    EXPECT_EQ(r.draw_text(0, 0, symbol + "x"),
              framed("\x1b[1;1H" + symbol + (c.trusted ? "" : next) + "x"))
        << c.symbol;
  }
}

// A cluster whose width terminals dispute is drawn over blanked cells: a terminal that draws
// it narrower leaves spaces, not what stood there before.
TEST(Terminal, DisputedWideClustersAreDrawnOverBlankCells) {
  Recorder r(6, 1);
  r.draw_text(0, 0, "abcdef");
  // Worked: the cluster takes cells 1 and 2 in place of b and c; those two cells are blanked from
  // column 2, the cursor is placed there again and the cluster written; d, e and f are unchanged
  // and not written.
  EXPECT_EQ(r.draw_text(0, 0, "a\u2764\uFE0Fdef"),
            framed("\x1b[1;2H  \x1b[1;2H\u2764\uFE0F"));
  // Wide characters every terminal agrees on are written directly.
  EXPECT_EQ(r.draw_text(0, 0, "a\u4E2Ddef"), framed("\x1b[1;2H\u4E2D"));
}

TEST(Terminal, ResizeWritesTheNextFrameWhole) {
  Recorder r(4, 1);
  r.draw_text(0, 0, "ab");
  // After resizing to 3 by 2, area reports the new size and the next frame is written like a first
  // frame.
  r.terminal.resize(3, 2);
  EXPECT_EQ(r.terminal.area(), (Rect{0, 0, 3, 2}));
  EXPECT_EQ(r.draw_text(0, 0, "ab"), framed("\x1b[0m\x1b[2J\x1b[1;1Hab \x1b[2;1H   "));
  // That full frame becomes the base for diffing, so the repeat is unchanged.
  EXPECT_EQ(r.draw_text(0, 0, "ab"), kUnchanged);
}

TEST(Terminal, AFailedWriteIsReportedAndTheNextFrameIsWhole) {
  Recorder r(2, 1);
  r.draw_text(0, 0, "ab");
  r.failing = true;
  // The sink records this frame but returns io_error, and draw passes that error back.
  EXPECT_EQ(r.terminal.draw([](Frame& f) { f.buffer.set_string(0, 0, "xy", {}); }),
            std::make_error_code(std::errc::io_error));
  r.failing = false;
  // The content equals the failed frame's, yet the screen is cleared and every cell written, so
  // whatever part of the failed bytes reached the screen is covered.
  EXPECT_EQ(r.draw_text(0, 0, "xy"), framed("\x1b[0m\x1b[2J\x1b[1;1Hxy"));
}

TEST(Terminal, EachFrameReachesTheSinkOnce) {
  Recorder r(3, 3);
  for (int i = 0; i < 3; ++i) r.draw_text(0, static_cast<std::uint16_t>(i), "abc");
  // Three draws give exactly three sink calls, one per frame, which Linked in the link tests
  // relies on when it keeps only the last bytes.
  EXPECT_EQ(r.frames.size(), 3u);
}

// Every control byte the terminal writes starts one of its own CSI sequences.
void expect_only_own_sequences(std::string_view bytes) {
  // Fails on ESC not followed by '[' (an ESC as the last byte fails too, since substr then gives
  // an empty string), on any other C0 byte or DEL, and on a UTF-8 encoded C1 control; other
  // multi-byte UTF-8 text passes.
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte == 0x1b) {
      EXPECT_EQ(bytes.substr(i + 1, 1), "[") << "ESC not starting a CSI at byte " << i;
    } else {
      EXPECT_FALSE(byte < 0x20 || byte == 0x7f) << "control byte " << int{byte} << " at " << i;
      // A C1 control in UTF-8 is C2 80–9F.
      if (byte == 0xc2 && i + 1 < bytes.size()) {
        const auto next = static_cast<unsigned char>(bytes[i + 1]);
        EXPECT_FALSE(next >= 0x80 && next <= 0x9f) << "C1 control at " << i;
      }
    }
  }
}

TEST(Terminal, TextCannotReachTheTerminalAsACommand) {
  const std::string clipboard = "\x1b]52;c;SGVsbG8=\x07";
  Recorder r(30, 2);
  const std::string& written = r.draw([&](Frame& f) {
    // This string goes through set_string as text; the expected output shows its ESC and BEL
    // dropped and its printable rest kept.
    f.buffer.set_string(0, 0, "title " + clipboard, {});
    // Symbols put into cells directly are checked again when written.
    f.buffer.at(0, 1).symbol = clipboard;
    f.buffer.at(1, 1).symbol = "\u009b31m";
    f.buffer.at(2, 1).symbol = "\x9b";
    f.buffer.at(3, 1).symbol = "\x7f";
    f.buffer.at(4, 1).symbol = "z";
  });
  expect_only_own_sequences(written);
  EXPECT_NE(written.find("title ]52;c;SGVsbG8="), std::string::npos);
  // Each of cells 0 to 3 of row 1 holds a rejected symbol and is written as one space, so the z
  // keeps its place at column 5.
  EXPECT_NE(written.find("\x1b[2;1H    z"), std::string::npos);
}

TEST(Terminal, AReplacedWideSymbolFillsBothColumns) {
  Recorder r(3, 1);
  r.draw_text(0, 0, "");
  // The wide character is set first, then its lead cell's symbol becomes a bare ESC; the output
  // has two spaces for its two columns, so x still lands on column 3 without a cursor move.
  EXPECT_EQ(r.draw([](Frame& f) {
    f.buffer.set_string(0, 0, "\u4E2Dx", {});
    f.buffer.at(0, 0).symbol = "\x1b";
  }),
            framed("\x1b[1;1H  x"));
}

// The SGR bytes expected for a change from pen from to pen to.
struct SgrCase {
  const char* name;
  Pen from;
  Pen to;
  std::string bytes;
};

TEST(Escape, SgrWritesTheShorterOfChangesAndReset) {
  const Pen plain;
  const Pen bold{.modifiers = Modifier::Bold};
  // Worked choices: bold to plain would need 22 as a change but reset is 0; red bold italic to
  // bold would need 23 and 39 but reset plus bold, 0;1, is shorter; bold italic to bold needs only
  // 23, shorter than 0;1.
  const SgrCase cases[] = {
      {"same pen", bold, bold, ""},
      {"add bold", plain, bold, "\x1b[1m"},
      {"drop bold: reset is shorter than 22", bold, plain, "\x1b[0m"},
      {"drop one of two", Pen{.modifiers = Modifier::Bold | Modifier::Italic}, bold, "\x1b[23m"},
      {"drop italic and colour: reset and bold",
       Pen{.fg = Named::Red, .modifiers = Modifier::Bold | Modifier::Italic}, bold, "\x1b[0;1m"},
      {"modifier codes", plain,
       Pen{.modifiers =
               Modifier::Italic | Modifier::Underlined | Modifier::CrossedOut | Modifier::Reversed},
       "\x1b[3;4;9;7m"},
      {"modifier resets",
       Pen{.fg = Rgb{1, 2, 3},
           .modifiers = Modifier::Underlined | Modifier::CrossedOut | Modifier::Reversed},
       Pen{.fg = Rgb{1, 2, 3}}, "\x1b[24;29;27m"},
      {"named colours", plain, Pen{.fg = Named::LightRed, .bg = Named::Gray}, "\x1b[91;47m"},
      {"bright background", plain, Pen{.fg = Named::Black, .bg = Named::White}, "\x1b[30;107m"},
      {"rgb colours", plain, Pen{.fg = Rgb{1, 2, 3}, .bg = Rgb{255, 0, 10}},
       "\x1b[38;2;1;2;3;48;2;255;0;10m"},
      {"default colours",
       Pen{.fg = Named::Red,
           .bg = Named::Blue,
           .modifiers = Modifier::Bold | Modifier::Italic | Modifier::Underlined},
       Pen{.modifiers = Modifier::Bold | Modifier::Italic | Modifier::Underlined}, "\x1b[39;49m"},
      {"underline colour", plain, Pen{.underline = Rgb{7, 8, 9}}, "\x1b[58:2::7:8:9m"},
      {"named underline colour", plain, Pen{.underline = Named::Red}, "\x1b[58:5:1m"},
      {"underline colour back to default",
       Pen{.underline = Rgb{7, 8, 9}, .modifiers = Modifier::Underlined},
       Pen{.modifiers = Modifier::Underlined}, "\x1b[59m"},
      {"long changes are split at 16 parameters", plain,
       Pen{.fg = Rgb{1, 2, 3},
           .bg = Rgb{4, 5, 6},
           .underline = Rgb{7, 8, 9},
           .modifiers = Modifier::Bold | Modifier::Italic | Modifier::Underlined |
                        Modifier::CrossedOut | Modifier::Reversed},
       "\x1b[1;3;4;9;7;38;2;1;2;3;48;2;4;5;6m\x1b[58:2::7:8:9m"},
  };
  for (const SgrCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string out;
    // append_sgr appends to out. In the last case the first sequence holds 15 semicolon-separated
    // parameters and the underline colour follows in a second one; underline colours use colon
    // sub-parameters, 58:2::r:g:b for RGB and 58:5:n for named colours, with red as 1.
    append_sgr(out, c.from, c.to);
    EXPECT_EQ(out, c.bytes);
  }
}

}  // namespace
}  // namespace orvane::tui
