/*
 * Counts a query's hits block by block over one flat text copied from the transcript's blocks.
 * count_hits runs when the query or the blocks change; it trims the gathered text and counts back
 * to the blocks known to be unchanged. gather_hits then extends them in slices bounded by a
 * deadline. In each slice it appends a block's text to corpus and its end offset to starts before
 * counting that block. hit_at and hits_before convert between a global hit index and a block
 * through per_block. Once either function has run, starts holds one more entry than the blocks
 * whose text is gathered, and its first entry is 0.
 */
#include "render/search_hits.hpp"

#include <algorithm>
#include <numeric>

namespace orvane::render {

void append_searched_text(std::string& out, const bridge::Content& block) {
  const auto line = [&](std::string_view text) {
    // Empty fields add nothing, not even a line break, so they leave no blank lines in the corpus.
    if (text.empty()) return;
    out += text;
    out += '\n';
  };
  line(block.title);
  line(block.text);
  line(block.path);
  line(block.detail);
  for (const std::string& chip : block.chips) line(chip);
  for (const bridge::DiffRow& row : block.diff_rows) {
    line(row.left_text);
    line(row.right_text);
  }
  // Members follow the block's own fields, depth first, so their text counts as the block's.
  for (const bridge::Content& member : block.members) append_searched_text(out, member);
}

namespace {

std::uint32_t count_in_block(const SearchCounts& counts, std::size_t block) {
  // This reads starts[block + 1], so the block's text must already be gathered.
  const std::size_t start = counts.starts[block];
  return static_cast<std::uint32_t>(
      count_matches(std::string_view(counts.corpus).substr(start, counts.starts[block + 1] - start), counts.query));
}

// Room for the whole text, estimated from the blocks gathered so far, so that the text is
// not copied to a larger buffer in the middle of a slice.
void reserve_all(SearchCounts& counts, std::size_t block_count) {
  const std::size_t done = counts.starts.size() - 1;
  if (done == 0 || done >= block_count) return;
  // Average bytes per gathered block times the number of blocks: 2 000 bytes over 4 blocks with
  // 100 blocks gives 50 000, and an eighth more is reserved.
  const std::size_t expected = counts.corpus.size() / done * block_count;
  if (counts.corpus.capacity() < expected) counts.corpus.reserve(expected + expected / 8);
}

}  // namespace

std::size_t gathered(const SearchCounts& counts) { return counts.per_block.size(); }

void count_hits(SearchCounts& counts, const std::vector<bridge::Content>& blocks,
                std::string_view typed, std::size_t known_same) {
  // Seeds the first offset so that starts.back() is valid on a fresh SearchCounts.
  if (counts.starts.empty()) counts.starts.push_back(0);
  // No more blocks can be kept than have text gathered or than exist now.
  known_same = std::min({known_same, counts.starts.size() - 1, blocks.size()});
  // The text of the blocks that changed is gathered again.
  counts.starts.resize(known_same + 1);
  counts.corpus.resize(counts.starts.back());
  if (typed != counts.typed) {
    counts.typed = std::string(typed);
    counts.query = search_query(typed);
    // A new query invalidates every count but not the gathered text, so the text is kept.
    counts.per_block.clear();
  }
  // Counts never outrun the kept text. After a query change per_block is already empty and stays
  // so.
  counts.per_block.resize(std::min(counts.per_block.size(), known_same));
  counts.total = std::accumulate(counts.per_block.begin(), counts.per_block.end(), std::size_t{0});
}

bool gather_hits(SearchCounts& counts, const std::vector<bridge::Content>& blocks,
                 std::chrono::steady_clock::time_point deadline, std::size_t most) {
  if (counts.starts.empty()) counts.starts.push_back(0);
  reserve_all(counts, blocks.size());
  // The clock is read every few blocks: most blocks take far less time than reading it.
  constexpr std::size_t kBetweenClockReads = 16;
  const std::size_t from = gathered(counts);
  // A slice counts at most `most` blocks and never goes past the last block; a `from` at or beyond
  // blocks.size() gives no work.
  const std::size_t end = from + std::min(blocks.size() - std::min(from, blocks.size()), most);
  for (std::size_t i = from; i < end; ++i) {
    // The first block of a slice is always counted, so each call makes progress even when the
    // deadline has already passed.
    if (i > from && (i - from) % kBetweenClockReads == 0 && std::chrono::steady_clock::now() >= deadline) break;
    // Text is appended only for blocks not yet gathered; after a query change, the kept text is
    // counted again without being copied.
    if (i + 1 == counts.starts.size()) {
      append_searched_text(counts.corpus, blocks[i]);
      counts.starts.push_back(counts.corpus.size());
    }
    counts.per_block.push_back(count_in_block(counts, i));
    counts.total += counts.per_block.back();
  }
  return gathered(counts) >= blocks.size();
}

SearchHit hit_at(const SearchCounts& counts, std::size_t index) {
  std::size_t block = 0;
  // Walks the blocks, subtracting each one's count: per_block {2, 0, 3} and index 3 give block 2,
  // hit 1. An index at or past total yields per_block.size().
  while (block < counts.per_block.size() && index >= counts.per_block[block]) {
    index -= counts.per_block[block++];
  }
  return {block, index};
}

std::size_t hits_before(const SearchCounts& counts, std::size_t block) {
  // A block past those counted is clamped, so the sum covers all counted hits.
  block = std::min(block, counts.per_block.size());
  return std::accumulate(counts.per_block.begin(), counts.per_block.begin() + static_cast<std::ptrdiff_t>(block),
                         std::size_t{0});
}

}  // namespace orvane::render
