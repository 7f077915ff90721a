#include "render/transcript_update.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "render/selection.hpp"
#include "render/targets.hpp"
#include "support/line_text.hpp"

namespace orvane::render {
namespace {

using bridge::Content;
using bridge::Snapshot;

const Palette kPalette = Palette::make(false);

// A generic block: its text lines, clickable with its id.
Content note(const std::string& id, const std::string& text) {
  Content block;
  block.id = id;
  block.kind = "note";
  block.text = text;
  block.operation = bridge::json_value(R"({"open":")" + id + R"("})");
  return block;
}

Content hints(const std::string& id) {
  Content block;
  block.id = id;
  block.kind = "hints";
  block.text = "Enter\tSend\r\nEsc\tCancel\n";
  return block;
}

Snapshot transcript(std::size_t count) {
  Snapshot snapshot;
  for (std::size_t i = 0; i < count; ++i) {
    snapshot.blocks.push_back(note("b" + std::to_string(i), "block " + std::to_string(i)));
  }
  return snapshot;
}

// Blocks that lay out to nothing, for the bounds that need tens of thousands of them.
Snapshot empty_blocks(std::size_t count, const std::string& page) {
  Snapshot snapshot;
  snapshot.agent_page = page;
  snapshot.blocks.resize(count);
  for (std::size_t i = 0; i < count; ++i) snapshot.blocks[i].id = page + std::to_string(i);
  return snapshot;
}

// The transcript as drawn: each line with its styles and its click value, the lines that
// are not held laid out from the snapshot's blocks as they are before being shown.
std::vector<std::string> drawn(Cache cache, const Snapshot& snapshot) {
  hold_lines(cache, snapshot.blocks, 0, cache.lines.len, kPalette);
  const test::ColorNames names = test::color_names(kPalette);
  std::vector<std::string> out;
  for (std::size_t i = 0; i < cache.lines.len; ++i) {
    const bridge::JsonValue* click = action_at(cache, i);
    out.push_back(test::line_text(*cache.lines.get(i), names) + " -> " +
                  (click ? click->text : "none"));
  }
  return out;
}

// The transcript a cache that never saw an earlier frame would draw.
std::vector<std::string> from_scratch(const Snapshot& snapshot, bool typed, std::uint16_t width) {
  Cache cache;
  update_transcript(cache, snapshot, typed, width, kPalette);
  return drawn(cache, snapshot);
}

// The keys of the part map, sorted.
std::vector<std::string> keys(const Cache& cache) {
  std::vector<std::string> out;
  for (const auto& entry : cache.parts) out.push_back(entry.first);
  std::sort(out.begin(), out.end());
  return out;
}

class TranscriptUpdate : public testing::Test {
 protected:
  void update(const Snapshot& snapshot, bool typed = false, std::uint16_t width = 60) {
    update_transcript(cache, snapshot, typed, width, kPalette);
  }

  Cache cache;
};

TEST_F(TranscriptUpdate, FirstFrameLaysOutEveryBlockAndTheNextNone) {
  const Snapshot snapshot = transcript(3);
  update(snapshot);
  EXPECT_EQ(cache.built_blocks, 3u);
  EXPECT_EQ(drawn(cache, snapshot), (std::vector<std::string>{R"(  [fg=text]block 0[] -> {"open":"b0"})",
                                                    R"(  [fg=text]block 1[] -> {"open":"b1"})",
                                                    R"(  [fg=text]block 2[] -> {"open":"b2"})"}));
  update(snapshot);
  EXPECT_EQ(cache.built_blocks, 0u);
  EXPECT_EQ(cache.update_time, std::chrono::steady_clock::duration::zero());
  EXPECT_EQ(cache.lines.len, 3u);
}

TEST_F(TranscriptUpdate, AppendingABlockLaysOutOnlyIt) {
  Snapshot snapshot = transcript(1000);
  update(snapshot);
  const auto first_part = cache.lines.parts[0];
  snapshot.blocks.push_back(note("new", "appended\nblock"));
  update(snapshot);
  EXPECT_EQ(cache.built_blocks, 1u);
  EXPECT_EQ(cache.lines.parts[0], first_part);
  EXPECT_EQ(drawn(cache, snapshot), from_scratch(snapshot, false, 60));
}

TEST_F(TranscriptUpdate, EditingABlockLaysOutOnlyIt) {
  Snapshot snapshot = transcript(1000);
  update(snapshot);
  snapshot.blocks[500].text = "edited\nover two lines";
  update(snapshot);
  EXPECT_EQ(cache.built_blocks, 1u);
  EXPECT_EQ(cache.lines.len, 1001u);
  EXPECT_EQ(drawn(cache, snapshot), from_scratch(snapshot, false, 60));
}

TEST_F(TranscriptUpdate, InsertingAtTheFrontLaysOutEveryBlock) {
  Snapshot snapshot = transcript(1000);
  update(snapshot);
  snapshot.blocks.insert(snapshot.blocks.begin(), note("first", "first"));
  update(snapshot);
  EXPECT_EQ(cache.built_blocks, 1001u);
  EXPECT_EQ(drawn(cache, snapshot), from_scratch(snapshot, false, 60));
}

TEST_F(TranscriptUpdate, RevisionTagsDecideWhetherATaggedBlockChanged) {
  Snapshot snapshot = transcript(3);
  snapshot.blocks[1].rev = "1";
  update(snapshot);
  // The bridge vouches that the block did not change; its old lines stay.
  snapshot.blocks[1].text = "changed";
  update(snapshot);
  EXPECT_EQ(cache.built_blocks, 0u);
  EXPECT_EQ(test::plain_text(*cache.lines.get(1)), "  block 1");
  snapshot.blocks[1].rev = "2";
  update(snapshot);
  EXPECT_EQ(cache.built_blocks, 1u);
  EXPECT_EQ(test::plain_text(*cache.lines.get(1)), "  changed");
  // With the tag on one side only, the blocks are compared field by field.
  snapshot.blocks[1].rev.clear();
  update(snapshot);
  EXPECT_EQ(cache.built_blocks, 1u);
  update(snapshot);
  EXPECT_EQ(cache.built_blocks, 0u);
  snapshot.blocks[1].text = "untagged";
  update(snapshot);
  EXPECT_EQ(cache.built_blocks, 1u);
  EXPECT_EQ(drawn(cache, snapshot), from_scratch(snapshot, false, 60));
}

TEST_F(TranscriptUpdate, SameIdAtTwoPositionsGetsTwoParts) {
  Snapshot snapshot;
  snapshot.blocks = {note("x", "first"), note("x", "second")};
  update(snapshot);
  EXPECT_EQ(cache.parts.size(), 2u);
  EXPECT_EQ(drawn(cache, snapshot), (std::vector<std::string>{R"(  [fg=text]first[] -> {"open":"x"})",
                                                    R"(  [fg=text]second[] -> {"open":"x"})"}));
  // Swapped, each position gets the other block: neither old part fits.
  std::swap(snapshot.blocks[0], snapshot.blocks[1]);
  update(snapshot);
  EXPECT_EQ(cache.built_blocks, 2u);
  EXPECT_EQ(drawn(cache, snapshot), from_scratch(snapshot, false, 60));
}

TEST_F(TranscriptUpdate, PartsOfRemovedBlocksAreDropped) {
  Snapshot snapshot = transcript(10);
  update(snapshot);
  snapshot.blocks.resize(5);
  update(snapshot);
  EXPECT_EQ(cache.built_blocks, 0u);
  EXPECT_EQ(cache.parts.size(), 5u);
  EXPECT_EQ(cache.lines.len, 5u);
}

TEST_F(TranscriptUpdate, TypingBlanksHintsAndLaysOutOnlyThem) {
  Snapshot snapshot = transcript(1000);
  snapshot.blocks[10] = hints("h1");
  snapshot.blocks.push_back(hints("h2"));
  update(snapshot);
  const std::vector<std::string> untyped = drawn(cache, snapshot);

  update(snapshot, true);
  EXPECT_EQ(cache.built_blocks, 2u);
  const std::vector<std::string> typed = drawn(cache, snapshot);
  EXPECT_EQ(typed, from_scratch(snapshot, true, 60));
  // The hints keep their two lines, with nothing shown on them.
  ASSERT_EQ(typed.size(), untyped.size());
  EXPECT_EQ(test::plain_text(*cache.lines.get(10)), std::string(29, ' ') + "  ");
  EXPECT_EQ(test::plain_text(*cache.lines.get(11)), std::string(29, ' ') + "  ");
  EXPECT_NE(typed[10], untyped[10]);

  update(snapshot, true);
  EXPECT_EQ(cache.built_blocks, 0u);

  update(snapshot, false);
  EXPECT_EQ(cache.built_blocks, 2u);
  EXPECT_EQ(drawn(cache, snapshot), untyped);
}

TEST_F(TranscriptUpdate, HintsInsideAToolGroupDoNotDependOnTheComposer) {
  Content group;
  group.id = "g";
  group.kind = "tool_group";
  group.text = "2 tools";
  Content member;
  member.title = "Run";
  member.members = {hints("nested")};
  group.members = {member};
  Snapshot snapshot;
  snapshot.blocks = {group, hints("top")};
  update(snapshot);
  update(snapshot, true);
  EXPECT_EQ(cache.built_blocks, 1u);
  EXPECT_EQ(drawn(cache, snapshot), from_scratch(snapshot, true, 60));
}

TEST_F(TranscriptUpdate, TypingWhileTheTranscriptChanges) {
  Snapshot snapshot = transcript(50);
  snapshot.blocks[0] = hints("h");
  update(snapshot);
  snapshot.blocks[20].text = "edited";
  snapshot.blocks.push_back(note("new", "new"));
  update(snapshot, true);
  EXPECT_EQ(cache.built_blocks, 3u);
  EXPECT_EQ(drawn(cache, snapshot), from_scratch(snapshot, true, 60));
  snapshot.blocks.pop_back();
  update(snapshot, false);
  EXPECT_EQ(cache.built_blocks, 1u);
  EXPECT_EQ(drawn(cache, snapshot), from_scratch(snapshot, false, 60));
}

TEST_F(TranscriptUpdate, TypingBlanksHintsFarFromTheEnd) {
  Snapshot snapshot = empty_blocks(16390, "");
  snapshot.blocks[1] = hints("far");
  snapshot.blocks.back() = hints("near");
  update(snapshot);
  update(snapshot, true);
  EXPECT_EQ(cache.built_blocks, 2u);
  EXPECT_EQ(drawn(cache, snapshot), from_scratch(snapshot, true, 60));
  // However far from the end, an unchanged block keeps its part.
  snapshot.blocks.push_back(Content{});
  update(snapshot, true);
  EXPECT_EQ(cache.built_blocks, 1u);
  EXPECT_EQ(drawn(cache, snapshot), from_scratch(snapshot, true, 60));
}

TEST_F(TranscriptUpdate, TypingWithoutHintsLaysOutNothing) {
  const Snapshot snapshot = transcript(100);
  update(snapshot);
  update(snapshot, true);
  EXPECT_EQ(cache.built_blocks, 0u);
  EXPECT_TRUE(cache.built_typed);
}

TEST_F(TranscriptUpdate, ResetLaysOutEverythingAgain) {
  Snapshot snapshot = transcript(20);
  snapshot.blocks[3].text = std::string(50, 'x');
  update(snapshot, false, 60);
  cache.reset();
  update(snapshot, false, 30);
  EXPECT_EQ(cache.built_blocks, 20u);
  EXPECT_EQ(cache.lines.len, 21u);
  EXPECT_EQ(drawn(cache, snapshot), from_scratch(snapshot, false, 30));

  // A theme change resets without a new width.
  cache.reset();
  update(snapshot, false, 30);
  EXPECT_EQ(cache.built_blocks, 20u);
}

TEST_F(TranscriptUpdate, NewWidthLaysOutEverythingAgain) {
  const Snapshot snapshot = transcript(20);
  update(snapshot, false, 60);
  update(snapshot, false, 59);
  EXPECT_EQ(cache.built_blocks, 20u);
}

TEST_F(TranscriptUpdate, PlainLinesReplaceBlocksAndBack) {
  Snapshot blocks = transcript(3);
  update(blocks);
  const std::vector<std::string> with_blocks = drawn(cache, blocks);

  Snapshot plain;
  plain.lines = {"# Plain"};
  update(plain);
  EXPECT_EQ(cache.lines.len, 1u);
  EXPECT_TRUE(targets(cache).empty());
  EXPECT_EQ(test::plain_text(*cache.lines.get(0)), "# Plain");

  // The parts outlive plain mode.
  update(blocks);
  EXPECT_EQ(cache.built_blocks, 0u);
  EXPECT_EQ(drawn(cache, blocks), with_blocks);
}

TEST_F(TranscriptUpdate, EmptySnapshotClearsTheTranscript) {
  const Snapshot blocks = transcript(3);
  update(blocks);
  update(Snapshot{});
  EXPECT_EQ(cache.lines.len, 0u);
  EXPECT_TRUE(targets(cache).empty());
  update(blocks);
  EXPECT_EQ(cache.lines.len, 3u);
}

// However long the transcript, a new block or an edit far from the end lays out that block
// alone.
TEST_F(TranscriptUpdate, KeepsPartsForEveryBlock) {
  Snapshot snapshot = empty_blocks(20000, "");
  update(snapshot);
  EXPECT_EQ(cache.parts.size(), 20000u);
  EXPECT_TRUE(cache.parts.contains("|0:0"));

  snapshot.blocks.push_back(note("last", "last"));
  update(snapshot);
  EXPECT_EQ(cache.built_blocks, 1u);
  snapshot.blocks[2].text = "edited";
  update(snapshot);
  EXPECT_EQ(cache.built_blocks, 1u);
  EXPECT_EQ(cache.lines.len, 2u);
  EXPECT_EQ(cache.parts.size(), 20001u);
}

TEST_F(TranscriptUpdate, OtherPagesKeepTheirPartsWithinTheBound) {
  const Snapshot a = empty_blocks(16384, "a");
  const Snapshot b = empty_blocks(16384, "b");
  const Snapshot c = empty_blocks(1, "c");
  update(a);
  update(b);
  EXPECT_EQ(cache.built_blocks, 16384u);
  EXPECT_EQ(cache.parts.size(), 32768u);
  update(a);
  EXPECT_EQ(cache.built_blocks, 0u);
  // One more entry would pass the bound: the other pages lose theirs.
  update(c);
  EXPECT_EQ(cache.parts.size(), 1u);
  update(b);
  EXPECT_EQ(cache.built_blocks, 16384u);
}

// The loop vouches for the blocks it knows unchanged; those after them are still compared.
TEST_F(TranscriptUpdate, VouchedBlocksAreTakenAsTheyWere) {
  Snapshot snapshot = transcript(4);
  update(snapshot);
  snapshot.blocks[3].text = "edited";
  snapshot.blocks.push_back(note("new", "new"));
  update_transcript(cache, snapshot, false, 60, kPalette, 3);
  EXPECT_EQ(cache.built_blocks, 2u);
  EXPECT_EQ(drawn(cache, snapshot), from_scratch(snapshot, false, 60));
}

TEST_F(TranscriptUpdate, ComingBackToAPageReusesItsParts) {
  const Snapshot conversation = transcript(3);
  Snapshot page;
  page.agent_page = "sub";
  page.blocks = {note("b0", "block 0"), note("s1", "sub-agent page")};
  update(conversation);
  update(page);
  // The page's first block equals the conversation's, at the same index, but the page
  // is part of its key.
  EXPECT_EQ(cache.built_blocks, 2u);
  EXPECT_EQ(cache.page_key, "sub");
  EXPECT_EQ(drawn(cache, page), from_scratch(page, false, 60));
  update(conversation);
  EXPECT_EQ(cache.built_blocks, 0u);
  EXPECT_EQ(drawn(cache, conversation), from_scratch(conversation, false, 60));
}

struct ChangeCase {
  std::string name;
  std::size_t blocks;
  std::function<void(Snapshot&)> change;
  std::uint16_t width;
  std::size_t built;
};

class TranscriptChange : public TranscriptUpdate, public testing::WithParamInterface<ChangeCase> {};

// Whatever changed, the cache ends up as one that saw only the new snapshot would be:
// the same lines and click values, and parts under the same keys.
TEST_P(TranscriptChange, EndsAsAFreshLayoutWould) {
  const ChangeCase& c = GetParam();
  Snapshot snapshot = c.blocks > 100 ? empty_blocks(c.blocks, "") : transcript(c.blocks);
  update(snapshot);
  c.change(snapshot);
  update(snapshot, false, c.width);
  EXPECT_EQ(cache.built_blocks, c.built);
  Cache fresh;
  update_transcript(fresh, snapshot, false, c.width, kPalette);
  EXPECT_EQ(drawn(cache, snapshot), drawn(fresh, snapshot));
  EXPECT_EQ(keys(cache), keys(fresh));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TranscriptChange,
    testing::Values(
        ChangeCase{"append", 30, [](Snapshot& s) { s.blocks.push_back(note("new", "new")); }, 60, 1},
        ChangeCase{"edit_in_the_middle", 30, [](Snapshot& s) { s.blocks[15].text = "edited"; }, 60, 1},
        ChangeCase{"new_id_at_an_index", 30, [](Snapshot& s) { s.blocks[5] = note("other", "x"); }, 60,
                   1},
        ChangeCase{"drop_the_tail", 30, [](Snapshot& s) { s.blocks.resize(27); }, 60, 0},
        ChangeCase{"drop_the_tail_and_append", 30,
                   [](Snapshot& s) {
                     s.blocks.resize(27);
                     s.blocks.push_back(note("new", "new"));
                   },
                   60, 1},
        ChangeCase{"edit_and_new_width", 30, [](Snapshot& s) { s.blocks[0].text = "edited"; }, 40, 30},
        ChangeCase{"drop_the_tail_of_a_long_transcript", 20000,
                   [](Snapshot& s) { s.blocks.resize(16385); }, 60, 0},
        ChangeCase{"edit_far_from_the_end", 20000, [](Snapshot& s) { s.blocks[1].text = "edited"; },
                   60, 1},
        ChangeCase{"append_to_a_long_transcript", 20000,
                   [](Snapshot& s) { s.blocks.push_back(note("new", "new")); }, 60, 1}),
    [](const testing::TestParamInfo<ChangeCase>& info) { return info.param.name; });

TEST_F(TranscriptUpdate, NewPageWithTheSameBlocksKeysThemOnItsNextChange) {
  Snapshot snapshot = transcript(3);
  update(snapshot);
  // The blocks are the same, so nothing is laid out, but the page changed.
  snapshot.agent_page = "sub";
  update(snapshot);
  EXPECT_EQ(cache.built_blocks, 0u);
  EXPECT_EQ(cache.page_key, "sub");
  // Its parts were keyed with the old page: none can be found under the new one.
  snapshot.blocks.push_back(note("new", "new"));
  update(snapshot);
  EXPECT_EQ(cache.built_blocks, 4u);
  EXPECT_TRUE(cache.parts.contains("sub|b0:0"));
  EXPECT_TRUE(cache.parts.contains("|b0:0"));
  EXPECT_EQ(drawn(cache, snapshot), from_scratch(snapshot, false, 60));
}

TEST_F(TranscriptUpdate, AnEditCountsItsStalePartAgainstTheBound) {
  Snapshot a = empty_blocks(16384, "a");
  const Snapshot b = empty_blocks(16384, "b");
  update(b);
  update(a);
  EXPECT_EQ(cache.parts.size(), 32768u);
  // The stale part of the edited block and the new one together pass the bound: the
  // other page loses its parts.
  a.blocks[100].text = "edited";
  update(a);
  EXPECT_EQ(cache.built_blocks, 1u);
  EXPECT_EQ(cache.parts.size(), 16384u);
  update(b);
  EXPECT_EQ(cache.built_blocks, 16384u);
}

struct KnownChangeCase {
  std::string name;
  std::function<void(Snapshot&)> change;
  // What the caller vouches for: the blocks outside [as drawn, changed to) are unchanged.
  std::size_t as_drawn;
  std::size_t changed_to;
  std::size_t built;
};

class KnownChange : public TranscriptUpdate, public testing::WithParamInterface<KnownChangeCase> {};

// Told which blocks may have changed, the update looks at those alone, and ends as a fresh
// layout would.
TEST_P(KnownChange, LaysOutOnlyThoseBlocks) {
  const KnownChangeCase& c = GetParam();
  Snapshot snapshot = transcript(30);
  update(snapshot);
  c.change(snapshot);
  update_transcript(cache, snapshot, false, 60, kPalette, c.as_drawn, true, c.changed_to);
  EXPECT_EQ(cache.built_blocks, c.built);
  EXPECT_EQ(drawn(cache, snapshot), from_scratch(snapshot, false, 60));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KnownChange,
    testing::Values(
        KnownChangeCase{"edit_in_the_middle", [](Snapshot& s) { s.blocks[15].text = "edited"; }, 15,
                        16, 1},
        KnownChangeCase{"two_edits", [](Snapshot& s) {
                          s.blocks[3].text = "edited";
                          s.blocks[20].text = "edited too";
                        }, 3, 21, 2},
        KnownChangeCase{"append", [](Snapshot& s) { s.blocks.push_back(note("new", "new")); }, 30,
                        31, 1},
        KnownChangeCase{"resent_unchanged", [](Snapshot&) {}, 30, 0, 0},
        KnownChangeCase{"drop_the_tail", [](Snapshot& s) { s.blocks.resize(25); }, 25, 30, 0}),
    [](const testing::TestParamInfo<KnownChangeCase>& info) { return info.param.name; });

// Far more blocks than hold their lines: the others keep their heights and click values,
// and their lines come back, the same as a fresh layout's, wherever they are read.
class HeldLines : public TranscriptUpdate {
 protected:
  void SetUp() override {
    snapshot = transcript(3000);
    update(snapshot);
    whole = from_scratch(snapshot, false, 60);
  }

  // The lines [first, last] of `lines`, as text.
  static std::vector<std::string> range(const std::vector<std::string>& lines, std::size_t first,
                                        std::size_t last) {
    return {lines.begin() + static_cast<std::ptrdiff_t>(first),
            lines.begin() + static_cast<std::ptrdiff_t>(last + 1)};
  }

  std::size_t held_count() const {
    return static_cast<std::size_t>(
        std::count_if(cache.blocks.begin(), cache.blocks.end(), [](const PlacedBlock& b) { return b.held; }));
  }

  Snapshot snapshot;
  std::vector<std::string> whole;
};

TEST_F(HeldLines, OnlyABoundedNumberOfBlocksHoldTheirLines) {
  EXPECT_EQ(cache.built_blocks, 3000u);
  EXPECT_LT(held_count(), 3000u / 2);
  EXPECT_FALSE(cache.blocks[0].held) << "the oldest give theirs up";
  EXPECT_TRUE(cache.blocks[2999].held);
  EXPECT_EQ(cache.lines.len, whole.size());
}

TEST_F(HeldLines, ScrollingToThemLaysThemOutAgain) {
  for (const std::size_t top : {std::size_t{0}, std::size_t{1500}}) {
    ASSERT_TRUE(lay_out_shown(cache, snapshot.blocks, top, 40, false, kPalette));
    EXPECT_FALSE(lay_out_shown(cache, snapshot.blocks, top, 40, false, kPalette));
    std::vector<std::string> shown;
    const test::ColorNames names = test::color_names(kPalette);
    for (std::size_t i = top; i < top + 40; ++i) {
      const bridge::JsonValue* click = action_at(cache, i);
      shown.push_back(test::line_text(*cache.lines.get(i), names) + " -> " +
                      (click ? click->text : "none"));
    }
    EXPECT_EQ(shown, range(whole, top, top + 39));
  }
}

TEST_F(HeldLines, TargetsCoverEveryBlock) {
  Cache fresh;
  update_transcript(fresh, snapshot, false, 60, kPalette);
  const std::vector<Target> all = targets(cache);
  EXPECT_EQ(all.size(), 3000u);
  EXPECT_EQ(all, targets(fresh));
}

TEST_F(HeldLines, CopyingLaysOutWhatTheSelectionCovers) {
  cache.selection = Selection{{2, 3}, {2600, kLineEnd}};
  hold_lines(cache, snapshot.blocks, 2, 2600, kPalette);
  Cache fresh;
  update_transcript(fresh, snapshot, false, 60, kPalette);
  hold_lines(fresh, snapshot.blocks, 0, fresh.lines.len, kPalette);
  fresh.selection = cache.selection;
  EXPECT_EQ(selected_text(cache), selected_text(fresh));
  EXPECT_NE(selected_text(cache).find("block 1500"), std::string::npos);
  // A later update gives the lines up again.
  snapshot.blocks.push_back(note("new", "new"));
  update(snapshot);
  EXPECT_LT(held_count(), 3000u / 2);
}

// A markdown table of `columns` columns and three body rows.
Content table(const std::string& id, std::size_t columns) {
  std::string text = "Table:\n\n";
  for (const char* cell : {"head", "---", "a", "bb", "ccc"}) {
    text += '|';
    for (std::size_t c = 0; c < columns; ++c) text += std::string(cell) + "|";
    text += '\n';
  }
  Content block;
  block.id = id;
  block.kind = "markdown";
  block.text = text;
  return block;
}

// A transcript long enough to be laid out in slices, whose blocks wrap differently at
// every width, with tables from a few columns to more than are parsed at once.
Snapshot long_transcript() {
  Snapshot snapshot;
  for (std::size_t i = 0; i < 300; ++i) {
    std::string text = "block " + std::to_string(i);
    for (std::size_t word = 0; word < i % 37; ++word) text += " word" + std::to_string(word);
    snapshot.blocks.push_back(note("b" + std::to_string(i), text));
  }
  snapshot.blocks[120] = hints("h");
  for (const std::size_t columns : {3, 20, 64, 65, 150}) {
    snapshot.blocks[40 + columns] = table("t" + std::to_string(columns), columns);
  }
  return snapshot;
}

std::vector<std::string> window(const std::vector<std::string>& lines, std::size_t top,
                                std::size_t height) {
  const std::size_t first = std::min(top, lines.size());
  return {lines.begin() + static_cast<std::ptrdiff_t>(first),
          lines.begin() + static_cast<std::ptrdiff_t>(std::min(lines.size(), first + height))};
}

// The top line as drawing scrolls to it.
std::size_t scroll_top(std::size_t lines, std::size_t height, bool follow, std::size_t offset) {
  const std::size_t max_top = lines > height ? lines - height : 0;
  return follow ? max_top : std::min(offset, max_top);
}

struct ResizeCase {
  std::string name;
  // The width laid out before; 0 for none (the first frame).
  std::uint16_t from;
  std::uint16_t width;
  std::size_t height;
  bool follow;
  std::size_t offset;
  // The lines shown before the slices are those of a whole layout: at either end of the
  // transcript. In its middle they depend on the heights of every block above.
  bool shown_exactly;
};

class SlicedResize : public testing::TestWithParam<ResizeCase> {};

TEST_P(SlicedResize, ShowsItsLinesFirstAndEndsAsAFreshLayout) {
  const ResizeCase& c = GetParam();
  const Snapshot snapshot = long_transcript();
  Cache cache;
  if (c.from > 0) update_transcript(cache, snapshot, false, c.from, kPalette);
  update_transcript(cache, snapshot, false, c.width, kPalette, snapshot.blocks.size(), true);
  ASSERT_LT(cache.stale_from, cache.blocks.size());

  const auto top = [&] { return scroll_top(cache.lines.len, c.height, c.follow, c.offset); };
  std::size_t shown_top = top();
  while (lay_out_shown(cache, snapshot.blocks, shown_top, c.height, c.follow, kPalette)) shown_top = top();
  EXPECT_LT(cache.built_blocks, snapshot.blocks.size() / 2);
  const std::vector<std::string> fresh = from_scratch(snapshot, false, c.width);
  if (c.shown_exactly) {
    EXPECT_EQ(window(drawn(cache, snapshot), shown_top, c.height),
              window(fresh, scroll_top(fresh.size(), c.height, c.follow, c.offset), c.height));
  }

  std::size_t slices = 1;
  while (!lay_out_more(cache, snapshot.blocks, kPalette, std::chrono::steady_clock::now())) ++slices;
  EXPECT_GT(slices, 1u);
  EXPECT_EQ(drawn(cache, snapshot), fresh);
  Cache whole;
  update_transcript(whole, snapshot, false, c.width, kPalette);
  EXPECT_EQ(keys(cache), keys(whole));
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, SlicedResize,
    testing::Values(ResizeCase{"narrower_at_the_end", 80, 40, 24, true, 0, true},
                    ResizeCase{"wider_at_the_end", 80, 200, 60, true, 0, true},
                    ResizeCase{"one_column", 80, 1, 10, true, 0, true},
                    ResizeCase{"one_row", 80, 120, 1, true, 0, true},
                    ResizeCase{"at_the_top", 80, 33, 7, false, 0, true},
                    ResizeCase{"in_the_middle", 80, 60, 20, false, 400, false},
                    ResizeCase{"first_frame_at_the_end", 0, 200, 60, true, 0, true},
                    ResizeCase{"first_frame_at_the_top", 0, 100, 30, false, 0, true}),
    [](const testing::TestParamInfo<ResizeCase>& info) { return info.param.name; });

// Snapshots that arrive while the rest is laid out in slices: changed and new blocks are
// laid out at once, the unchanged stale ones later, and typing blanks the stale hints.
TEST_F(TranscriptUpdate, ChangesWhileSlicingEndAsAFreshLayout) {
  Snapshot snapshot = long_transcript();
  update(snapshot, false, 80);
  update_transcript(cache, snapshot, false, 50, kPalette, snapshot.blocks.size(), true);
  snapshot.blocks[5].text = "edited";
  snapshot.blocks.push_back(note("new", "new"));
  update_transcript(cache, snapshot, true, 50, kPalette, 0, true);
  EXPECT_EQ(cache.built_blocks, 3u);
  snapshot.blocks.resize(250);
  update_transcript(cache, snapshot, true, 50, kPalette, 0, true);
  while (!lay_out_more(cache, snapshot.blocks, kPalette, std::chrono::steady_clock::now())) {
  }
  EXPECT_EQ(drawn(cache, snapshot), from_scratch(snapshot, true, 50));
}

}  // namespace
}  // namespace orvane::render
