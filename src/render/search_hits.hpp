#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/snapshot.hpp"
#include "render/search_text.hpp"

namespace orvane::render {

// One hit of a transcript search: its block, and which of the block's hits it is.
struct SearchHit {
  std::size_t block = 0;
  std::size_t nth = 0;

  friend bool operator==(const SearchHit&, const SearchHit&) = default;
};

// The hits of one typed query in each block of the transcript, counted in the blocks' own
// text, so that blocks not laid out yet are searched too. Hits count from the top: the
// oldest is hit 0. The text is gathered, and a new query counted, from the first block on,
// a slice at a time, so that no key waits for all of it; until then the counts cover the
// blocks counted so far.
struct SearchCounts {
  std::string typed;
  SearchQuery query;
  // The searched text of every block gathered, one block after another, and where each
  // block's starts, with the end of the last one after them. Searching one contiguous text is many
  // times faster than visiting every field of 100 000 blocks for each key.
  std::string corpus;
  std::vector<std::size_t> starts;
  std::vector<std::uint32_t> per_block;
  std::size_t total = 0;
};

// Appends the text a search looks at in a block: its title, text, path, detail, chips,
// diff rows and members, each on a line of its own so that no match spans two of them.
void append_searched_text(std::string& out, const bridge::Content& block);

// Brings `counts` to `typed`: of the blocks gathered, the first `known_same` are the very
// ones of `blocks` it was counted over, and the text of the others is dropped, for
// gather_hits to take again. Another query keeps the text but drops every count, for
// gather_hits to count again from the first block.
void count_hits(SearchCounts& counts, const std::vector<bridge::Content>& blocks,
                std::string_view typed, std::size_t known_same);

// The blocks whose text is gathered and counted, from the first on.
std::size_t gathered(const SearchCounts& counts);

// Counts the query in the blocks after those counted, gathering the text of those that
// have none yet, until `deadline` passes or `most` more blocks are counted; returns
// whether all are counted.
bool gather_hits(SearchCounts& counts, const std::vector<bridge::Content>& blocks,
                 std::chrono::steady_clock::time_point deadline, std::size_t most);

// Hit `index` (below `counts.total`) as a block and a hit within it.
SearchHit hit_at(const SearchCounts& counts, std::size_t index);
// The hits in the blocks before `block`.
std::size_t hits_before(const SearchCounts& counts, std::size_t block);

}  // namespace orvane::render
