#pragma once
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "render/cache.hpp"
#include "render/search_hits.hpp"
#include "render/search_text.hpp"
#include "tui/text.hpp"

namespace orvane::render {

// The laid-out lines of one block and the transcript index of the first of them.
struct BlockLines {
  std::span<const tui::Line> lines;
  std::size_t first = 0;
};

// A block's laid-out lines and its first line, which the search reads through here.
BlockLines block_lines(const Cache& cache, std::size_t block);

// Columns [first, end) of a match in a drawn line.
struct ColumnMatch {
  std::size_t first = 0;
  std::size_t end = 0;

  friend bool operator==(const ColumnMatch&, const ColumnMatch&) = default;
};

// The matches of the query in one drawn line, as the columns of the graphemes they touch.
std::vector<ColumnMatch> line_matches(const tui::Line& line, const SearchQuery& query);

// Where a hit is drawn: a transcript line and, when it is found there, its columns.
struct HitPlace {
  std::size_t line = 0;
  std::optional<ColumnMatch> columns;

  friend bool operator==(const HitPlace&, const HitPlace&) = default;
};

// Finds a hit counted in a block's own text in the block's laid-out lines: hit n of the
// block is match n of its lines. Markup can make the two differ: "**" matches in markdown
// source that draws no asterisks, and a match that wrapping cuts in two is not found in
// the lines. A hit past the matches of the lines is placed on the block's first line,
// without columns, so the view still goes to its block. The block must be laid out.
HitPlace hit_place(const Cache& cache, SearchHit hit, const SearchQuery& query);

// How many matches of the block's lines lie on its lines up to `last` (counted from the
// block's first line), at most `cap`.
std::size_t matches_through(const Cache& cache, std::size_t block, std::size_t last,
                            const SearchQuery& query, std::size_t cap);

}  // namespace orvane::render
