#include "render/search_hits.hpp"

#include <algorithm>
#include <numeric>

namespace orvane::render {

std::size_t block_matches(const bridge::Content& block, const SearchQuery& query) {
  std::size_t count = 0;
  for (const std::string* text : {&block.title, &block.text, &block.path, &block.detail}) {
    count += count_matches(*text, query);
  }
  for (const std::string& chip : block.chips) count += count_matches(chip, query);
  for (const bridge::DiffRow& row : block.diff_rows) {
    count += count_matches(row.left_text, query) + count_matches(row.right_text, query);
  }
  for (const bridge::Content& member : block.members) count += block_matches(member, query);
  return count;
}

void count_hits(SearchCounts& counts, const std::vector<bridge::Content>& blocks,
                std::string_view typed, std::size_t known_same) {
  known_same = std::min({known_same, counts.per_block.size(), blocks.size()});
  const bool same_query = typed == counts.typed;
  const bool narrower = !counts.typed.empty() && typed.starts_with(counts.typed);
  if (!same_query && !narrower) known_same = 0;
  if (!same_query) {
    counts.typed = std::string(typed);
    counts.query = search_query(typed);
  }
  counts.per_block.resize(blocks.size());
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    std::uint32_t& count = counts.per_block[i];
    if (i < known_same && (same_query || count == 0)) continue;
    count = static_cast<std::uint32_t>(block_matches(blocks[i], counts.query));
  }
  counts.total = std::accumulate(counts.per_block.begin(), counts.per_block.end(), std::size_t{0});
}

SearchHit hit_at(const SearchCounts& counts, std::size_t index) {
  std::size_t block = 0;
  while (block < counts.per_block.size() && index >= counts.per_block[block]) {
    index -= counts.per_block[block++];
  }
  return {block, index};
}

std::size_t hits_before(const SearchCounts& counts, std::size_t block) {
  block = std::min(block, counts.per_block.size());
  return std::accumulate(counts.per_block.begin(), counts.per_block.begin() + static_cast<std::ptrdiff_t>(block),
                         std::size_t{0});
}

}  // namespace orvane::render
