// Hyperlinks carried by the cells: a terminal that follows OSC 8 must link exactly the cells
// of a link's text, frame after frame, and no URL that could act on the terminal is sent.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "support/buffer_rows.hpp"
#include "support/vterm_links.hpp"
#include "support/vterm_screen.hpp"
#include "tui/buffer.hpp"
#include "tui/terminal.hpp"
#include "tui/text.hpp"

namespace orvane::tui {
namespace {

// kB carries the URL punctuation '?' and '='; kLetters gives each URL the letter that stands for
// its cells in the expected rows below, where '.' marks a cell with no link.
const std::string kA = "https://a.example/";
const std::string kB = "https://b.example/x?y=1";
const std::map<std::string, char> kLetters{{kA, 'a'}, {kB, 'b'}};

// Text written at a position, linked to `url` unless it is empty.
struct Write {
  // Zero-based cell column and row; the terminal's cursor moves are one-based, so x 3 on row 0 is
  // placed as row 1, column 4.
  std::uint16_t x;
  std::uint16_t y;
  std::string text;
  std::string url;
};
using Scene = std::vector<Write>;

// Writes are applied in order, so a later write overwrites cells of an earlier one, which the
// cases use to cut a wide character or move a link. Each span is clipped at the buffer's right
// edge, and an empty url becomes the default Link, meaning no link.
void paint(Buffer& buffer, const Scene& scene) {
  for (const Write& write : scene) {
    buffer.set_span(write.x, write.y,
                    Span(write.text, {}, write.url.empty() ? Link{} : Link(write.url)),
                    buffer.area().right());
  }
}

// A terminal object writing into an emulator that keeps each cell's link, checking after
// every frame that no link is left open and that no cursor move was made inside one.
class Linked {
 public:
  // links_ is declared, and so constructed, before terminal_, because the sink given to terminal_
  // feeds links_; the sink reports success with an empty error_code.
  Linked(std::uint16_t width, std::uint16_t height)
      : links_(width, height),
        terminal_(
            [this](std::string_view bytes) {
              // Only the latest bytes are kept, which is one whole frame since each frame reaches
              // the sink in a single call.
              frame_ = bytes;
              links_.feed(bytes);
              return std::error_code{};
            },
            width, height) {}

  // Runs one frame, requires it to succeed, then checks the emulator; since this runs after every
  // frame, a case with several frames fails on the frame that leaves a link open. The returned
  // reference holds that frame's bytes until the next draw.
  const std::string& draw(const Scene& scene) {
    EXPECT_EQ(terminal_.draw([&](Frame& frame) { paint(frame.buffer, scene); }), std::error_code{});
    EXPECT_FALSE(links_.link_open()) << "a link was left open after the frame";
    EXPECT_EQ(links_.moves_inside_links(), 0) << "the cursor was moved inside a link";
    return frame_;
  }

  const test::VtermLinks& links() const { return links_; }

 private:
  test::VtermLinks links_;
  Terminal terminal_;
  std::string frame_;
};

// frames are drawn in order on one terminal; links is the expected link of every cell after the
// last frame, one string per row.
struct LinkCase {
  const char* name;
  std::vector<Scene> frames;
  std::vector<std::string> links;
};

TEST(Links, OpenAndCloseAroundExactlyTheLinkedCells) {
  // Worked for the cut wide character: the first wide character fills cells 0 and 1, the second
  // cells 2 and 3; "x" at cell 1 replaces the first one's second half, so cells 0 and 1 both end
  // unlinked and only cells 2 and 3 keep the link.
  const LinkCase cases[] = {
      {"text between plain words",
       {{{0, 0, "see ", ""}, {4, 0, "docs", kA}, {8, 0, " now", ""}}},
       {"....aaaa....", "............"}},
      // A wrapped link is one span per row, each with the same link.
      {"a link wrapped onto the next row",
       {{{0, 0, "go to ", ""}, {6, 0, "https:", kA}, {0, 1, "//a/", kA}, {4, 1, " ok", ""}}},
       {"......aaaaaa", "aaaa........"}},
      {"two links side by side",
       {{{0, 0, "ab", kA}, {2, 0, "cd", kB}}},
       {"aabb........", "............"}},
      {"a wide character fills both of its cells",
       {{{1, 0, "\u65E5\u672C", kA}}},
       {".aaaa.......", "............"}},
      {"a wide character cut by later text leaves its other half unlinked",
       {{{0, 0, "\u65E5\u672C", kA}, {1, 0, "x", ""}}},
       {"..aa........", "............"}},
      {"one cell inside a link changes",
       {{{2, 0, "docs", kA}}, {{2, 0, "dOcs", kA}}},
       {"..aaaa......", "............"}},
      {"the cell after a link changes and does not take the link",
       {{{2, 0, "docs", kA}, {6, 0, "!", ""}}, {{2, 0, "docs", kA}, {6, 0, "?", ""}}},
       {"..aaaa......", "............"}},
      {"only the link changes",
       {{{2, 0, "docs", kA}}, {{2, 0, "docs", kB}}},
       {"..bbbb......", "............"}},
      {"the link is taken away",
       {{{2, 0, "docs", kA}}, {{2, 0, "docs", ""}}},
       {"............", "............"}},
      {"part of a link is taken away",
       {{{0, 0, "abcd", kA}}, {{0, 0, "ab", kA}, {2, 0, "cd", ""}}},
       {"aa..........", "............"}},
      {"a link moves right by one cell",
       {{{0, 0, "xdocs", ""}, {1, 0, "docs", kA}}, {{0, 0, "xxdocs", ""}, {2, 0, "docs", kA}}},
       {"..aaaa......", "............"}},
  };
  for (const LinkCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh 12 by 2 terminal per case, so its first frame writes every cell and later frames are
    // diffed against it.
    Linked terminal(12, 2);
    for (const Scene& scene : c.frames) terminal.draw(scene);
    // Compared once after all frames, so a link an earlier frame left on a cell shows up here.
    EXPECT_EQ(terminal.links().rows(kLetters), c.links);
  }
}

TEST(Links, AChangedCellInsideALinkIsWrittenAloneWithItsLink) {
  Linked terminal(8, 1);
  terminal.draw({{2, 0, "docs", kA}});
  // The second frame changes only the cell at x 3, so it places the cursor at row 1, column 4,
  // opens the link, writes the one character and closes the link before hiding the cursor and
  // ending the update.
  EXPECT_EQ(terminal.draw({{2, 0, "dOcs", kA}}),
            "\x1b[?2026h\x1b[1;4H\x1b]8;;" + kA + "\x1b\\O\x1b]8;;\x1b\\\x1b[?25l\x1b[?2026l");
}

TEST(Links, AWideSymbolTerminalsMeasureDifferentlyIsNotCoveredWhileTheLinkIsOpen) {
  // Such a symbol is written over blanks and then the cursor is placed again.
  Linked terminal(8, 1);
  // The only assertions are those in Linked::draw: no link may be open across the blanking and
  // cursor placement that the disputed two-cell cluster at x 1 brings.
  terminal.draw({{0, 0, "a", kA}, {1, 0, "\u2764\uFE0F", kA}, {3, 0, "b", kA}});
}

struct UrlCase {
  const char* name;
  std::string url;
  // Whether the URL is expected inside an OSC 8 link; when false the text must appear unlinked.
  bool written;
};

TEST(Links, OnlyPrintableAsciiUrlsUpTo2048BytesAreWritten) {
  // The prefix is 18 bytes, so this URL is exactly 2048 bytes and the case with one more byte is
  // the first one refused.
  const std::string longest = "https://a.example/" + std::string(2048 - 18, 'x');
  const UrlCase cases[] = {
      {"ordinary", "https://a.example/p;q?r=1&s=%20#t~", true},
      {"2 048 bytes", longest, true},
      {"2 049 bytes", longest + "x", false},
      {"empty", "", false},
      {"escape", "https://a.example/\x1b]52;c;QUJD\x07", false},
      {"bell", "https://a.example/\x07", false},
      {"string terminator", "https://a.example/\x1b\\", false},
      {"C1 control in UTF-8", "https://a.example/\xC2\x9C", false},
      {"raw C1 byte", "https://a.example/\x9B", false},
      {"delete", "https://a.example/\x7F", false},
      {"line feed", "https://a.example/\n", false},
      {"space", "https://a.example/a b", false},
      {"non-ASCII", "https://a.example/\u00E9", false},
  };
  for (const UrlCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh 10 by 1 screen per case; its first frame writes every cell, so the link text follows
    // the blank written at column 0.
    test::VtermScreen screen(10, 1);
    std::string written;
    Terminal terminal(
        [&](std::string_view bytes) {
          written = bytes;
          screen.feed(bytes);
          return std::error_code{};
        },
        10, 1);
    ASSERT_EQ(terminal.draw([&](Frame& frame) {
      frame.buffer.set_span(1, 0, Span("click", {}, Link(c.url)), 10);
    }),
              std::error_code{});
    // Every case, written or not, must still show the text, so a refused URL drops only the link.
    EXPECT_EQ(screen.rows(), std::vector<std::string>{" click    "});
    // The blank at column 0, the OSC 8 opener carrying the URL, the text, then the closer with an
    // empty URL.
    const std::string link = " \x1b]8;;" + c.url + "\x1b\\click\x1b]8;;\x1b\\";
    if (c.written) {
      EXPECT_NE(written.find(link), std::string::npos);
    } else {
      // Searching for the OSC introducer itself shows that neither a link nor any escape carried
      // inside the URL was written.
      EXPECT_EQ(written.find("\x1b]"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace orvane::tui
