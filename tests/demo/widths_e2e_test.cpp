// The real client in tmux, showing hard text in the transcript, the tabs, both sidebars and the
// composer: after scrolling and typing, every border is still in its column.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "snapshot_json.hpp"
#include "support/corpus_snapshot.hpp"
#include "support/width_corpus.hpp"
#include "support/width_model.hpp"
#include "tmux.hpp"
#include "unicode/grapheme.hpp"

namespace orvane::demo {
namespace {

using testing::Tmux;

const std::vector<std::string>& corpus() { return test::width_corpus(); }

std::string corpus_line() {
  const bridge::Snapshot s = test::corpus_snapshot();
  return snapshot_json(s, {1, 1, 0}, s.blocks) + "\n";
}

// The columns of every "│" in each row, measured as tmux measures.
std::vector<std::set<std::size_t>> border_columns(const std::string& pane) {
  test::ScopedWidthModel tmux(test::kTmuxModel);
  std::vector<std::set<std::size_t>> rows;
  std::istringstream lines(pane);
  for (std::string line; std::getline(lines, line);) {
    std::set<std::size_t> columns;
    std::size_t column = 0;
    for (std::string_view cluster : unicode::Graphemes(line)) {
      if (cluster == "\u2502") columns.insert(column);
      column += unicode::cluster_width(cluster);
    }
    rows.push_back(columns);
  }
  return rows;
}

// The sidebars' borders run down the whole screen: the columns of the two borders of the first
// frame's second row (a rule between them) are found in every row.
void expect_borders_in_place(const std::string& pane, const std::string& when) {
  const std::vector<std::set<std::size_t>> rows = border_columns(pane);
  ASSERT_GT(rows.size(), 2u) << when;
  static const std::set<std::size_t> expected = rows[1];
  ASSERT_EQ(expected.size(), 2u) << when << "\n" << pane;
  for (std::size_t y = 0; y < rows.size(); ++y) {
    for (std::size_t column : expected) {
      EXPECT_TRUE(rows[y].count(column)) << when << ": row " << y << " has no border at column "
                                         << column << "\n" << pane;
    }
  }
}

TEST(WidthsEndToEnd, BordersStayInTheirColumnsAfterScrollingAndEditing) {
  if (!Tmux::installed()) GTEST_SKIP() << "tmux is not installed (make test installs it)";
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("orvane-widths-" + std::to_string(::getpid()) + ".jsonl");
  std::ofstream(file, std::ios::binary) << corpus_line();
  Tmux tmux;
  if (!tmux.start("(cat " + file.string() + "; exec sleep 600) | " + ORVANE_CLIENT_PATH + " >/dev/null", 140, 40)) {
    GTEST_SKIP() << "tmux cannot start a server here";
  }
  std::string pane;
  // The frame before the snapshot has the composer but no sidebars: wait for both.
  ASSERT_TRUE(tmux.wait_for(
      [](const std::string& shown) {
        const std::vector<std::set<std::size_t>> rows = border_columns(shown);
        return shown.find("Type a message") != std::string::npos && rows.size() > 1 &&
               rows[1].size() == 2;
      },
      pane))
      << pane;
  expect_borders_in_place(pane, "first frame");

  // The transcript starts with a paragraph of the whole corpus, drawn nowhere else.
  for (int i = 0; i < 8; ++i) tmux.key("PageUp");
  ASSERT_TRUE(tmux.wait_for_text("plain ascii CJK", pane)) << pane;
  expect_borders_in_place(pane, "scrolled up");

  for (const std::string& line : corpus()) tmux.type(line + " ");
  tmux.key("BSpace");
  tmux.key("C-w");
  tmux.type("\u4E2D\U0001F44D\U0001F3FD\u2764\uFE0F");
  ASSERT_TRUE(tmux.wait_for_text("\u4E2D\U0001F44D", pane)) << pane;
  expect_borders_in_place(tmux.pane(), "typed");
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace orvane::demo
