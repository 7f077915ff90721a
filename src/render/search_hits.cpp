#include "render/search_hits.hpp"

#include <algorithm>
#include <numeric>

namespace orvane::render {

void append_searched_text(std::string& out, const bridge::Content& block) {
  const auto line = [&](std::string_view text) {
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
  for (const bridge::Content& member : block.members) append_searched_text(out, member);
}

void count_hits(SearchCounts& counts, const std::vector<bridge::Content>& blocks,
                std::string_view typed, std::size_t known_same) {
  known_same = std::min({known_same, counts.per_block.size(), blocks.size()});
  // The text of the blocks that changed is taken again.
  counts.starts.resize(known_same + 1);
  counts.corpus.resize(counts.starts.back());
  for (std::size_t i = known_same; i < blocks.size(); ++i) {
    append_searched_text(counts.corpus, blocks[i]);
    counts.starts.push_back(counts.corpus.size());
  }

  const bool same_query = typed == counts.typed;
  const bool narrower = !counts.typed.empty() && typed.starts_with(counts.typed);
  if (!same_query && !narrower) known_same = 0;
  if (!same_query) {
    counts.typed = std::string(typed);
    counts.query = search_query(typed);
  }
  counts.per_block.resize(blocks.size());
  const std::string_view corpus = counts.corpus;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    std::uint32_t& count = counts.per_block[i];
    if (i < known_same && (same_query || count == 0)) continue;
    const std::size_t start = counts.starts[i];
    count = static_cast<std::uint32_t>(
        count_matches(corpus.substr(start, counts.starts[i + 1] - start), counts.query));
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
