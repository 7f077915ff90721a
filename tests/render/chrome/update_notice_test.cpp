/*
 * Checks notice_width, which sizes the update notice placed beside the status in the top bar, and
 * update_notice_at, the hit test for that notice. Both take the snapshot and the bar's band; the
 * result depends on the band's width, its height (3 rows full, 2 compact) and the status text. The
 * hit test is checked against what draw_top_bar actually paints: every column it claims is read
 * back from the drawn buffer.
 */
#include "render/chrome/update_notice.hpp"

#include <gtest/gtest.h>

#include <string>

#include "render/chrome/top_bar.hpp"
#include "render/palette.hpp"
#include "tui/buffer.hpp"

namespace orvane::render::chrome {
namespace {

// The breadcrumb is set because a full bar's second row carries the breadcrumb and the notice
// together.
bridge::Snapshot noticed(std::string notice, std::string status = "idle") {
  bridge::Snapshot snapshot;
  snapshot.update_notice = std::move(notice);
  snapshot.status = std::move(status);
  snapshot.breadcrumb = "repo";
  return snapshot;
}

// Setting agent_page switches the bar to the sub-agent page's header; model and title fill that
// header.
bridge::Snapshot on_sub_agent_page(bridge::Snapshot snapshot) {
  snapshot.agent_page = "task";
  snapshot.model = "sonnet";
  snapshot.title = "Explore";
  return snapshot;
}

// Band 20 with "idle" leaves 12 columns. The compact bar takes 2 more, leaving 10. "running" is 3
// columns wider than "idle", yet the room drops from 12 to 7, so its spinner costs 2. At band 13
// the room is 5: "abc" plus the ellipsis is 4, and adding a two-column character would make 6, so
// one column goes unused.
TEST(NoticeWidth, RoomBesideTheStatusAtMostTwenty) {
  struct Case {
    const char* name;
    bridge::Snapshot snapshot;
    tui::Rect band;
    std::size_t want;
  };
  const std::string sixteen = "abcdefghijklmnop";
  const Case cases[] = {
      {"no notice", noticed(""), {0, 0, 80, 3}, 0},
      {"short notice", noticed("v2"), {0, 0, 80, 3}, 2},
      {"never more than twenty", noticed(std::string(32, 'n')), {0, 0, 200, 3}, 20},
      // "idle" and the four columns around it leave 12.
      {"cut to the room", noticed(sixteen), {0, 0, 20, 3}, 12},
      {"the compact cap takes two more", noticed(sixteen), {0, 0, 20, 2}, 10},
      {"a busy status is measured with its spinner", noticed(sixteen, "running"), {0, 0, 20, 3}, 7},
      {"a wide character that straddles the ellipsis is left out",
       noticed("abc\u5B57\u5B57\u5B57"),
       {0, 0, 13, 3},
       4},
  };
  for (const Case& c : cases) EXPECT_EQ(notice_width(c.snapshot, c.band), c.want) << c.name;
}

// The columns of `row` that the hit test claims, read off the drawn bar.
std::string hit_text(const bridge::Snapshot& snapshot, tui::Rect band, const tui::Buffer& buffer,
                     std::uint16_t row) {
  // Concatenates the shown text of each cell the hit test claims, so the result equals the drawn
  // notice only when hit test and drawing agree column for column.
  std::string text;
  for (std::uint16_t x = buffer.area().x; x < buffer.area().right(); ++x) {
    if (update_notice_at(snapshot, band, x, row)) text += buffer.at(x, row).shown();
  }
  return text;
}

// Each case draws the bar into an 80 x 8 buffer. The claimed cells must spell the notice on the
// expected row and nothing on any other row. A full 3-row bar shows the notice on its second row,
// a compact 2-row bar on its first. Thirty n's are cut to the 20-column cap: 19 n's and an
// ellipsis.
TEST(UpdateNoticeAt, MatchesWhereTheBarDrawsTheNotice) {
  struct Case {
    const char* name;
    bridge::Snapshot snapshot;
    tui::Rect band;
    std::uint16_t row;
    std::string want;
  };
  const Case cases[] = {
      {"full bar, second row", noticed("update ready"), {0, 0, 60, 3}, 1, "update ready"},
      {"compact bar, first row",
       noticed("update ready", "running"),
       {12, 4, 48, 2},
       4,
       "update ready"},
      {"cut notice",
       noticed(std::string(30, 'n')),
       {3, 1, 70, 3},
       2,
       std::string(19, 'n') + "\u2026"},
      // The page's header draws no breadcrumb row, and its model label sits where the
      // notice would be.
      {"sub-agent page", on_sub_agent_page(noticed("update ready")), {0, 0, 60, 2}, 0, ""},
  };
  for (const Case& c : cases) {
    tui::Buffer buffer({0, 0, 80, 8});
    draw_top_bar(buffer, c.snapshot, c.band, Palette::make(false), 0);
    EXPECT_EQ(hit_text(c.snapshot, c.band, buffer, c.row), c.want) << c.name;
    for (std::uint16_t y = 0; y < 8; ++y) {
      if (y == c.row) continue;
      EXPECT_EQ(hit_text(c.snapshot, c.band, buffer, y), "") << c.name << " row " << y;
    }
  }
}

TEST(UpdateNoticeAt, EndsExactlyAtTheNoticesLastColumn) {
  // Status "idle": the notice ends 4 + 5 columns before the band's right edge, at column 51.
  const bridge::Snapshot snapshot = noticed("update");
  const tui::Rect band{0, 0, 60, 3};
  // The six columns of "update" are 45 to 50; columns 44 and 51, on either side, miss.
  EXPECT_FALSE(update_notice_at(snapshot, band, 44, 1));
  EXPECT_TRUE(update_notice_at(snapshot, band, 45, 1));
  EXPECT_TRUE(update_notice_at(snapshot, band, 50, 1));
  EXPECT_FALSE(update_notice_at(snapshot, band, 51, 1));
}

// The scan runs two columns and one row past the 60 x 3 band, so both the empty notice and the
// outside of the band are covered.
TEST(UpdateNoticeAt, NothingWithoutANoticeOrOutsideTheBand) {
  const tui::Rect band{0, 0, 60, 3};
  const bridge::Snapshot empty = noticed("");
  for (std::uint16_t y = 0; y < 4; ++y) {
    for (std::uint16_t x = 0; x < 62; ++x)
      EXPECT_FALSE(update_notice_at(empty, band, x, y)) << x << "," << y;
  }
  // A one-row band has no breadcrumb row; the row under it belongs to the transcript.
  const bridge::Snapshot snapshot = noticed("update");
  for (std::uint16_t x = 0; x < 62; ++x)
    EXPECT_FALSE(update_notice_at(snapshot, {0, 0, 60, 1}, x, 1)) << x;
}

}  // namespace
}  // namespace orvane::render::chrome
