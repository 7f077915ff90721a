#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "render/search_hits.hpp"
#include "render/search_lines.hpp"
#include "render/search_text.hpp"
#include "render/transcript_update.hpp"

namespace orvane::render {
namespace {

using bridge::Content;

const Palette kPalette = Palette::make(false);

std::vector<std::string> matched(std::string_view text, std::string_view typed) {
  const SearchQuery query = search_query(typed);
  std::vector<std::string> out;
  for (Matches matches(text, query); const auto match = matches.next();) {
    out.emplace_back(text.substr(match->begin, match->end - match->begin));
  }
  return out;
}

TEST(SearchText, MatchesIgnoreCaseUnlessTheQueryHasACapital) {
  struct Case {
    const char* typed;
    const char* text;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"cache", "Cache cache CACHE", {"Cache", "cache", "CACHE"}},
      {"Cache", "Cache cache CACHE", {"Cache"}},
      {"über", "ÜBER Über über", {"ÜBER", "Über", "über"}},
      {"Über", "ÜBER Über über", {"Über"}},
      // Matches do not overlap.
      {"aa", "aaaaa", {"aa", "aa"}},
      // A rare second case is still found after many matches of the first.
      {"e", "eeE", {"e", "e", "E"}},
      {"日本", "x日本語 日本", {"日本", "日本"}},
      {"-", "a-b", {"-"}},
      {"", "anything", {}},
      {"absent", "nothing here", {}},
      {"here", "her", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(matched(c.text, c.typed), c.expected) << c.typed << " in " << c.text;
  }
}

Content note(const std::string& text) {
  Content block;
  block.kind = "note";
  block.text = text;
  return block;
}

constexpr auto kNoDeadline = std::chrono::steady_clock::time_point::max();

// Counts `typed` and gathers every block at once.
void count_all(SearchCounts& counts, const std::vector<Content>& blocks, std::string_view typed,
               std::size_t known_same) {
  count_hits(counts, blocks, typed, known_same);
  ASSERT_TRUE(gather_hits(counts, blocks, kNoDeadline, SIZE_MAX));
}

TEST(SearchHits, CountEveryTextOfABlockAndItsMembers) {
  Content block = note("one word");
  block.title = "word title";
  block.path = "src/word.cpp";
  block.detail = "word";
  block.chips = {"word.md"};
  block.diff_rows.push_back({1, "old word", 1, "new word", "change"});
  Content member = note("member word");
  member.detail = "word";
  block.members.push_back(member);
  SearchCounts counts;
  count_all(counts, {note("nothing"), block}, "word", 0);
  EXPECT_EQ(counts.per_block, (std::vector<std::uint32_t>{0, 9}));
  // Each text is a line of its own: no match spans two of them.
  count_all(counts, {block}, "title src", 0);
  EXPECT_EQ(counts.total, 0u);
}

// Counting as the user types, and after the transcript changes, gives what counting afresh
// gives: a longer query narrows the blocks that had hits, a shorter one counts again.
TEST(SearchHits, CountsFollowTheQueryAndTheBlocks) {
  std::vector<Content> blocks = {note("alpha beta"), note("alphabet"), note("gamma"),
                                 note("Alpha al")};
  const auto fresh = [&](std::string_view typed) {
    SearchCounts counts;
    count_all(counts, blocks, typed, 0);
    return counts.per_block;
  };
  SearchCounts counts;
  for (std::string_view typed : {"a", "al", "alp", "alpha", "Alpha", "alph", "", "gam"}) {
    count_all(counts, blocks, typed, blocks.size());
    EXPECT_EQ(counts.per_block, fresh(typed)) << typed;
  }
  EXPECT_EQ(counts.total, 1u);

  // Blocks from the third on changed; one more was added.
  blocks[2] = note("gamma gamma");
  blocks.push_back(note("gamut"));
  count_all(counts, blocks, "gam", 2);
  EXPECT_EQ(counts.per_block, (std::vector<std::uint32_t>{0, 0, 2, 0, 1}));
  EXPECT_EQ(counts.total, 3u);
  EXPECT_EQ(hit_at(counts, 0), (SearchHit{2, 0}));
  EXPECT_EQ(hit_at(counts, 2), (SearchHit{4, 0}));
  EXPECT_EQ(hits_before(counts, 4), 2u);
}

// Gathered a slice at a time, with the query typed and the blocks changed between slices,
// the counts end as counting everything at once gives.
TEST(SearchHits, SlicedGatheringEndsWithTheWholeCount) {
  std::vector<Content> blocks;
  for (int i = 0; i < 23; ++i) {
    blocks.push_back(note(i % 3 == 0 ? "alpha beta " + std::to_string(i) : "Alphabet gamma"));
  }
  blocks[7].members.push_back(note("alpha in a member"));
  struct Case {
    std::size_t slice;
    std::vector<std::string> typed;  // one more query after each slice while some remain
  };
  const Case cases[] = {
      {1, {"a", "al", "alp", "", "gam", "Al"}},
      {4, {"alpha", "alph", "beta", "bet"}},
      {10, {"a"}},
      {23, {"al"}},
      {100, {}},
  };
  for (const Case& c : cases) {
    SearchCounts counts;
    std::string typed;
    std::size_t next = 0;
    while (!gather_hits(counts, blocks, kNoDeadline, c.slice)) {
      if (next < c.typed.size()) typed = c.typed[next++];
      count_hits(counts, blocks, typed, blocks.size());
      ASSERT_LT(gathered(counts), blocks.size());
    }
    SearchCounts whole;
    count_all(whole, blocks, typed, 0);
    EXPECT_EQ(counts.per_block, whole.per_block) << c.slice << " " << typed;
    EXPECT_EQ(counts.total, whole.total) << c.slice << " " << typed;
    EXPECT_EQ(counts.corpus, whole.corpus) << c.slice;
  }

  // A snapshot that changes blocks while gathering is unfinished: the changed ones are
  // dropped and gathered again later, not all at once.
  SearchCounts counts;
  count_hits(counts, blocks, "gamma", 0);
  ASSERT_FALSE(gather_hits(counts, blocks, kNoDeadline, 12));
  blocks[5] = note("gamma gamma gamma");
  count_hits(counts, blocks, "gamma", 5);
  EXPECT_EQ(gathered(counts), 5u);
  while (!gather_hits(counts, blocks, kNoDeadline, 6)) {
  }
  SearchCounts whole;
  count_all(whole, blocks, "gamma", 0);
  EXPECT_EQ(counts.per_block, whole.per_block);
  EXPECT_EQ(counts.total, whole.total);
}

// Another query is counted again from the first block, a slice at a time, over the text
// already gathered, so that no key counts the whole transcript at once.
TEST(SearchHits, AnotherQueryIsCountedInSlicesOverTheGatheredText) {
  std::vector<Content> blocks;
  for (int i = 0; i < 30; ++i) blocks.push_back(note(i % 3 == 0 ? "alpha beta" : "beta"));
  SearchCounts counts;
  count_all(counts, blocks, "alpha", 0);
  const std::string text = counts.corpus;
  for (const std::string_view typed : {"alphab", "beta", "b"}) {
    count_hits(counts, blocks, typed, blocks.size());
    EXPECT_EQ(gathered(counts), 0u) << typed;
    EXPECT_EQ(counts.total, 0u) << typed;
    EXPECT_EQ(counts.corpus, text) << "the text stays gathered";
    ASSERT_FALSE(gather_hits(counts, blocks, kNoDeadline, 7));
    EXPECT_EQ(gathered(counts), 7u);
    while (!gather_hits(counts, blocks, kNoDeadline, 7)) {
    }
    SearchCounts whole;
    count_all(whole, blocks, typed, 0);
    EXPECT_EQ(counts.per_block, whole.per_block) << typed;
    EXPECT_EQ(counts.total, whole.total) << typed;
  }
}

// A slice stops at its deadline, yet always gathers something, so gathering ends.
TEST(SearchHits, ASliceGathersSomeBlocksEvenPastItsDeadline) {
  const std::vector<Content> blocks(100, note("word"));
  SearchCounts counts;
  count_hits(counts, blocks, "word", 0);
  ASSERT_FALSE(gather_hits(counts, blocks, std::chrono::steady_clock::time_point::min(), SIZE_MAX));
  EXPECT_GT(gathered(counts), 0u);
  EXPECT_EQ(counts.total, gathered(counts));
}

TEST(SearchLines, MatchesAreTheColumnsOfTheGraphemesTheyTouch) {
  struct Case {
    std::vector<tui::Span> spans;
    const char* typed;
    std::vector<ColumnMatch> expected;
  };
  const Case cases[] = {
      {{tui::Span("find "), tui::Span("me"), tui::Span(" and me")}, "me", {{5, 7}, {12, 14}}},
      // Matches across spans are found.
      {{tui::Span("ca"), tui::Span("che")}, "cache", {{0, 5}}},
      // Wide characters take two columns each.
      {{tui::Span("日本語 x")}, "語 x", {{4, 8}}},
      // A match inside a cluster marks the whole cluster: "e" plus a combining accent.
      {{tui::Span("cafe\u0301!")}, "e", {{3, 4}}},
      {{tui::Span("nothing")}, "zz", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(line_matches(tui::Line(c.spans), search_query(c.typed)), c.expected) << c.typed;
  }
}

bridge::Snapshot transcript(std::size_t count) {
  bridge::Snapshot snapshot;
  for (std::size_t i = 0; i < count; ++i) {
    Content block = note("block " + std::to_string(i) + " line\nsecond of " + std::to_string(i));
    block.id = "b" + std::to_string(i);
    snapshot.blocks.push_back(block);
  }
  return snapshot;
}

// A long transcript leaves its off-screen blocks to later slices; their hits are counted all
// the same, and a hit's block is laid out to place it.
TEST(SearchLines, HitsInBlocksNotLaidOutYetArePlacedOnceLaidOut) {
  const bridge::Snapshot snapshot = transcript(400);
  Cache cache;
  update_transcript(cache, snapshot, false, 40, kPalette, 0, /*defer=*/true);
  ASSERT_EQ(cache.lines.len, 0u);

  SearchCounts counts;
  count_all(counts, snapshot.blocks, "of 12", 0);
  // "of 12" and "of 120".."of 129".
  EXPECT_EQ(counts.total, 11u);
  const SearchHit hit = hit_at(counts, 0);
  EXPECT_EQ(hit, (SearchHit{12, 0}));

  lay_out_block(cache, snapshot.blocks, hit.block, kPalette);
  const HitPlace place = hit_place(cache, hit, counts.query);
  EXPECT_EQ(place.line, block_lines(cache, 12).first + 1);
  // The note's lines are indented by two columns.
  EXPECT_EQ(place.columns, (ColumnMatch{9, 14}));
  EXPECT_EQ(cache.lines.part_at(place.line), 12u);
}

// Markup the lines do not show makes a block count more hits than its lines hold: the hits
// past them stay on the block's first line, without columns.
TEST(SearchLines, AHitTheLinesDoNotShowIsPlacedOnItsBlock) {
  bridge::Snapshot snapshot;
  snapshot.blocks = {note("first"), note("second")};
  snapshot.blocks[0].id = "a";
  snapshot.blocks[1].id = "b";
  snapshot.blocks[1].kind = "markdown";
  snapshot.blocks[1].text = "a **bold** word and bold";
  Cache cache;
  update_transcript(cache, snapshot, false, 40, kPalette);
  SearchCounts counts;
  count_all(counts, snapshot.blocks, "**", 0);
  ASSERT_EQ(counts.total, 2u);
  const BlockLines block = block_lines(cache, 1);
  EXPECT_EQ(hit_place(cache, hit_at(counts, 1), counts.query), (HitPlace{block.first, std::nullopt}));

  count_all(counts, snapshot.blocks, "bold", 0);
  const HitPlace second = hit_place(cache, hit_at(counts, 1), counts.query);
  ASSERT_TRUE(second.columns);
  EXPECT_EQ(matches_through(cache, 1, second.line - block.first, counts.query, 5), 2u);
  EXPECT_EQ(matches_through(cache, 1, second.line - block.first, counts.query, 1), 1u);
}

}  // namespace
}  // namespace orvane::render
