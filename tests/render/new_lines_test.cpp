#include "render/new_lines.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "render/transcript_update.hpp"

namespace orvane::render {
namespace {

const Palette kPalette = Palette::make(false);

// Blocks whose texts are these, one line of text per "\n"-separated part.
bridge::Snapshot transcript(const std::vector<std::string>& texts, const std::string& page = "") {
  bridge::Snapshot snapshot;
  snapshot.agent_page = page;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    bridge::Content& block = snapshot.blocks.emplace_back();
    block.id = "b" + std::to_string(i);
    block.kind = "note";
    block.text = texts[i];
  }
  return snapshot;
}

void lay_out(Cache& cache, const bridge::Snapshot& snapshot, std::uint16_t width = 40) {
  update_transcript(cache, snapshot, false, width, kPalette);
}

// The old end is the last block of three lines in all: one of "x", two of "y". Where the
// count cannot go on, restarting measures the end again, and where it can, it keeps the
// count: either way a block added afterwards counts.
TEST(NewLines, CountsWhatCameBelowTheOldEnd) {
  struct Case {
    const char* name;
    bridge::Snapshot after;
    std::size_t count;
    std::size_t restarted;
  };
  const Case cases[] = {
      {"nothing changed", transcript({"x", "y\ny"}), 0, 0},
      {"a block came", transcript({"x", "y\ny", "n1\nn2\nn3"}), 3, 3},
      {"the last block streamed two lines", transcript({"x", "y\ny\ny\ny"}), 2, 2},
      {"it streamed, and a block came", transcript({"x", "y\ny\ny", "n"}), 2, 2},
      {"the last block lost a line", transcript({"x", "y"}), 0, 0},
      {"it lost one, and two blocks came", transcript({"x", "y", "n", "n"}), 2, 2},
      {"an older block grew", transcript({"x\nx\nx", "y\ny"}), 0, 0},
      {"the blocks counted from are gone", transcript({"x"}), 0, 0},
      {"the transcript of another page", transcript({"x", "y\ny", "n"}, "agent"), 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Cache cache;
    lay_out(cache, transcript({"x", "y\ny"}));
    ASSERT_EQ(cache.lines.len, 3u);
    const StopPoint stop = stop_point(cache);
    lay_out(cache, c.after);
    EXPECT_EQ(new_lines(cache, stop), c.count);

    const StopPoint again = restarted(cache, stop);
    EXPECT_EQ(new_lines(cache, again), c.restarted);
    bridge::Snapshot grown = c.after;
    bridge::Content& added = grown.blocks.emplace_back(grown.blocks.front());
    added.id = "m";
    added.text = "m1\nm2";
    lay_out(cache, grown);
    EXPECT_EQ(new_lines(cache, again), c.restarted + 2);
  }
}

// A resize lays every line out again: the blocks after the old end count at the new width,
// and once restarted, the old last block's growth counts from its new layout.
TEST(NewLines, ARelayoutAtAnotherWidthKeepsCountingTheNewBlocks) {
  Cache cache;
  const std::string wide = "one two three four five six";
  lay_out(cache, transcript({"x", wide}), 40);
  const StopPoint stop = stop_point(cache);

  // At 12 columns the old last block wraps onto four rows and the new one onto two.
  lay_out(cache, transcript({"x", wide, "seven eight"}), 12);
  ASSERT_EQ(cache.lines.len, 7u);
  EXPECT_EQ(new_lines(cache, stop), 2u);
  const StopPoint again = restarted(cache, stop);
  EXPECT_EQ(new_lines(cache, again), 2u);

  lay_out(cache, transcript({"x", wide + "\nnine", "seven eight"}), 12);
  EXPECT_EQ(new_lines(cache, again), 3u);
}

TEST(NewLines, PlainLinesCountWhileTheyKeepTheirWidth) {
  Cache cache;
  cache.update({"a", "b"}, 40, kPalette);
  const StopPoint stop = stop_point(cache);
  cache.update({"a", "b", "c", "d"}, 40, kPalette);
  EXPECT_EQ(new_lines(cache, stop), 2u);

  cache.update({"a", "b", "c", "d"}, 30, kPalette);
  EXPECT_EQ(new_lines(cache, stop), 0u);
  const StopPoint again = restarted(cache, stop);
  cache.update({"a", "b", "c", "d", "e"}, 30, kPalette);
  EXPECT_EQ(new_lines(cache, again), 1u);

  // Blocks in place of the plain lines start the count again.
  lay_out(cache, transcript({"x"}), 30);
  EXPECT_EQ(new_lines(cache, again), 0u);
}

}  // namespace
}  // namespace orvane::render
