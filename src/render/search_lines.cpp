/*
 * Maps search matches onto the transcript's laid-out lines. line_matches joins a line's spans,
 * runs Matches over the joined text, and converts byte offsets to display columns through a table
 * of grapheme starts. hit_place and matches_through walk a block's lines, read through
 * block_lines, and count those matches to locate a hit or to count hits.
 */
#include "render/search_lines.hpp"

#include <algorithm>
#include <string>
#include <string_view>

#include "unicode/grapheme.hpp"
#include "unicode/width.hpp"

namespace orvane::render {

BlockLines block_lines(const Cache& cache, std::size_t block) {
  // The index is not checked, so the block must be laid out.
  return {*cache.lines.parts[block], cache.lines.starts[block]};
}

std::vector<ColumnMatch> line_matches(const tui::Line& line, const SearchQuery& query) {
  std::string text;
  for (const tui::Span& span : line.spans) text += span.content;
  std::vector<ColumnMatch> out;
  Matches matches(text, query);
  std::optional<TextMatch> match = matches.next();
  // Without a match the grapheme table is never built.
  if (!match) return out;
  // Where each grapheme starts, in bytes and in columns, and where the last one ends.
  struct Place {
    std::size_t offset;
    std::size_t column;
  };
  std::vector<Place> places;
  std::size_t column = 0;
  for (auto it = unicode::Graphemes(text).begin(); it != unicode::Graphemes(text).end(); ++it) {
    places.push_back({it.offset(), column});
    column += unicode::cluster_width(*it);
  }
  // This closing entry gives the column just after a match that ends at the last grapheme.
  places.push_back({text.size(), column});
  // Returns the grapheme that holds a byte: the last entry whose offset is not past it.
  const auto grapheme_of = [&](std::size_t offset) {
    return std::upper_bound(places.begin(), places.end(), offset,
                            [](std::size_t o, const Place& p) { return o < p.offset; }) -
           1;
  };
  for (; match; match = matches.next()) {
    // A match spans from the grapheme of its first byte to the end of the grapheme of its last
    // byte. In "aé b", "é" (bytes 1 to 3) gives columns 1 to 2.
    out.push_back({grapheme_of(match->begin)->column, std::next(grapheme_of(match->end - 1))->column});
  }
  return out;
}

HitPlace hit_place(const Cache& cache, SearchHit hit, const SearchQuery& query) {
  const BlockLines block = block_lines(cache, hit.block);
  std::size_t seen = 0;
  for (std::size_t i = 0; i < block.lines.size(); ++i) {
    const std::vector<ColumnMatch> found = line_matches(block.lines[i], query);
    // With lines holding 2 and 3 matches and nth 3, the first line leaves seen at 2, and the
    // second line returns found[1].
    if (hit.nth < seen + found.size()) return {block.first + i, found[hit.nth - seen]};
    seen += found.size();
  }
  return {block.first, std::nullopt};
}

std::size_t matches_through(const Cache& cache, std::size_t block, std::size_t last,
                            const SearchQuery& query, std::size_t cap) {
  const BlockLines lines = block_lines(cache, block);
  std::size_t count = 0;
  // The loop stops once cap is reached, but the last line may overshoot it, hence the final min.
  for (std::size_t i = 0; i <= last && i < lines.lines.size() && count < cap; ++i) {
    count += line_matches(lines.lines[i], query).size();
  }
  return std::min(count, cap);
}

}  // namespace orvane::render
