// Scrolling the real client's transcript with keys and the mouse while a bridge feeds it,
// seen on an emulated terminal.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "support/pty_client.hpp"
#include "support/vterm_screen.hpp"

namespace orvane::app {
namespace {

using testing::PtyClient;

// A whole snapshot whose transcript is blocks "entry 0" to "entry <count - 1>", a line each.
std::string snapshot(int revision, int count) {
  std::string blocks;
  for (int i = 0; i < count; ++i) {
    if (i > 0) blocks += ",";
    blocks += R"({"id":"e)" + std::to_string(i) + R"(","kind":"note","text":"entry )" +
              std::to_string(i) + R"("})";
  }
  return R"({"schema":1,"revision":)" + std::to_string(revision) +
         R"(,"generation":3,"restore":"","insert":"","blocks":[)" + blocks + "]}\n";
}

// An SGR mouse report of the left button at a 0-based cell: "M" for a press or a drag
// (`drag`), "m" for a release.
std::string sgr(std::uint16_t column, std::uint16_t row, char kind, bool drag = false) {
  return "\x1b[<" + std::string(drag ? "32" : "0") + ";" + std::to_string(column + 1) + ";" +
         std::to_string(row + 1) + kind;
}

// The client on an 80×24 terminal, its output fed to an emulator as it comes.
class ScrollEndToEnd : public ::testing::Test {
 protected:
  static constexpr std::uint16_t kWidth = 80;
  static constexpr std::uint16_t kHeight = 24;
  PtyClient client;
  test::VtermScreen screen{kWidth, kHeight};
  std::size_t fed = 0;

  // Waits until the screen holds `text` on some row, or lacks it when `present` is false.
  bool wait_screen(const std::string& text, bool present = true) {
    return client.wait_for([&](const std::string& terminal, const std::string&) {
      screen.feed(std::string_view(terminal).substr(fed));
      fed = terminal.size();
      return (row_of(text).has_value()) == present;
    });
  }

  std::optional<std::uint16_t> row_of(const std::string& text) const {
    const std::vector<std::string> rows = screen.rows();
    for (std::uint16_t y = 0; y < rows.size(); ++y) {
      if (rows[y].find(text) != std::string::npos) return y;
    }
    return std::nullopt;
  }

  // The transcript's rows (3 to 16, between the top bar and the composer), the scrollbar's
  // column and the blanks at their ends left out.
  std::vector<std::string> transcript_rows() const {
    const std::vector<std::string> rows = screen.rows();
    std::vector<std::string> out;
    for (std::uint16_t y = 3; y <= 16; ++y) {
      const std::string& row = rows[y];
      const std::size_t end = row.find_last_not_of(" \u2590");
      out.push_back(end == std::string::npos ? "" : row.substr(0, end + 1));
    }
    return out;
  }

  // The rows of the rightmost column that show the scrollbar's thumb.
  std::vector<std::uint16_t> thumb_rows() const {
    std::vector<std::uint16_t> rows;
    for (std::uint16_t y = 0; y < kHeight; ++y) {
      if (screen.cell(kWidth - 1, y).text == "\u2590") rows.push_back(y);
    }
    return rows;
  }

  bool any_cell_reversed() const {
    for (std::uint16_t y = 0; y < kHeight; ++y) {
      for (std::uint16_t x = 0; x < kWidth; ++x) {
        if (tui::contains(screen.cell(x, y).modifiers, tui::Modifier::Reversed)) return true;
      }
    }
    return false;
  }
};

// "  entry <first>" and the next ones, `count` rows of the transcript.
std::vector<std::string> entries(int first, int count) {
  std::vector<std::string> rows;
  for (int i = first; i < first + count; ++i) rows.push_back("  entry " + std::to_string(i));
  return rows;
}

// Scrolled up, the user is told how many lines came below; Ctrl+End or a click on the
// notice brings the end back.
TEST_F(ScrollEndToEnd, TheNewLinesMarkerCountsAndFollowsTheEnd) {
  ASSERT_TRUE(client.send_stdin(snapshot(1, 40)));
  ASSERT_TRUE(wait_screen("entry 39"));
  client.type("\x1b[5~");  // PageUp
  ASSERT_TRUE(wait_screen("entry 39", false));

  ASSERT_TRUE(client.send_stdin(snapshot(2, 43)));
  ASSERT_TRUE(wait_screen("\u2193 3 new lines \u00B7 End to follow"));
  ASSERT_TRUE(client.send_stdin(snapshot(3, 45)));
  ASSERT_TRUE(wait_screen("\u2193 5 new lines \u00B7 End to follow"));
  // The 14 rows showed entries 26 to 39 and a PageUp moved them 10 lines up; the marker
  // covers the last row.
  std::vector<std::string> want = entries(16, 13);
  want.push_back("                         \u2193 5 new lines \u00B7 End to follow");
  EXPECT_EQ(transcript_rows(), want);

  client.type("\x1b[1;5F");  // Ctrl+End
  ASSERT_TRUE(wait_screen("entry 44"));
  EXPECT_FALSE(row_of("new lines"));

  client.type("\x1b[5~");
  ASSERT_TRUE(wait_screen("entry 44", false));
  ASSERT_TRUE(client.send_stdin(snapshot(4, 46)));
  ASSERT_TRUE(wait_screen("\u2193 1 new lines"));
  const std::uint16_t marker = *row_of("new lines");
  ASSERT_EQ(marker, 16);
  client.type(sgr(40, marker, 'M') + sgr(40, marker, 'm'));
  ASSERT_TRUE(wait_screen("entry 45"));
  EXPECT_FALSE(row_of("new lines"));
  EXPECT_FALSE(any_cell_reversed()) << "the click selected nothing";

  client.close_stdin();
  EXPECT_EQ(client.wait_exit(), 0);
  EXPECT_EQ(client.output(), "") << "nothing is sent to the bridge";
  EXPECT_EQ(client.terminal().find("\x1b]52;"), std::string::npos) << "nor to the clipboard";
}

// The thumb dragged to the top shows the first lines, and down to the transcript's last
// row the end again, which then follows what comes. The drag selects nothing, copies
// nothing and tells the bridge nothing.
TEST_F(ScrollEndToEnd, DraggingTheScrollbarThumbScrollsWithoutSelecting) {
  ASSERT_TRUE(client.send_stdin(snapshot(1, 60)));
  ASSERT_TRUE(wait_screen("entry 59"));
  ASSERT_EQ(transcript_rows(), entries(46, 14));
  const std::vector<std::uint16_t> thumb = thumb_rows();
  ASSERT_FALSE(thumb.empty());
  ASSERT_EQ(thumb.back(), 16) << "the thumb sits at the bottom of the transcript";
  const std::uint16_t column = kWidth - 1;

  // Held by its lowest row and dragged up, past the transcript into the top bar.
  client.type(sgr(column, thumb.back(), 'M'));
  for (int row = thumb.back() - 1; row >= 0; --row) client.type(sgr(column, row, 'M', true));
  ASSERT_TRUE(wait_screen("entry 0 "));
  EXPECT_EQ(transcript_rows(), entries(0, 14));

  // Down to the middle of the transcript: neither end is in view.
  for (int row = 1; row <= 10; ++row) client.type(sgr(column, row, 'M', true));
  ASSERT_TRUE(wait_screen("entry 0 ", false));
  EXPECT_FALSE(row_of("entry 59"));

  // To the last row: the end, which then follows a new block.
  for (int row = 11; row <= 16; ++row) client.type(sgr(column, row, 'M', true));
  ASSERT_TRUE(wait_screen("entry 59"));
  client.type(sgr(column, 16, 'm'));
  ASSERT_TRUE(client.send_stdin(snapshot(2, 61)));
  ASSERT_TRUE(wait_screen("entry 60"));
  EXPECT_EQ(transcript_rows(), entries(47, 14));
  EXPECT_FALSE(any_cell_reversed()) << "the drag selected nothing";

  client.close_stdin();
  EXPECT_EQ(client.wait_exit(), 0);
  EXPECT_EQ(client.output(), "") << "nothing is sent to the bridge";
  EXPECT_EQ(client.terminal().find("\x1b]52;"), std::string::npos) << "nor to the clipboard";
}

}  // namespace
}  // namespace orvane::app
