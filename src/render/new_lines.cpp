#include "render/new_lines.hpp"

#include <algorithm>

namespace orvane::render {

namespace {

// The lines of block `index` and of every block after it. The one place that reads how
// the cache holds its lines by block.
std::size_t lines_from(const Cache& cache, std::size_t index) {
  if (index >= cache.blocks.size()) return 0;
  return cache.lines.len - cache.lines.starts[index];
}

std::size_t block_lines(const Cache& cache, std::size_t index) {
  return lines_from(cache, index) - lines_from(cache, index + 1);
}

// Whether `stop` can be counted from in the cache as it is.
bool countable(const Cache& cache, const StopPoint& stop) {
  if (cache.page_key != stop.page) return false;
  if (stop.blocks == 0) return cache.blocks.empty() && cache.width == stop.width;
  return cache.blocks.size() >= stop.blocks;
}

// How many lines of the stop's last block (of the plain lines) count as seen: those it had,
// or fewer when it lost some since, so that lines it gets back count as new.
std::size_t seen_lines(const Cache& cache, const StopPoint& stop) {
  if (stop.blocks == 0) return std::min(stop.last_lines, cache.lines.len);
  const std::size_t last = stop.blocks - 1;
  const std::size_t now = block_lines(cache, last);
  return cache.blocks[last].width == stop.width ? std::min(stop.last_lines, now) : now;
}

}  // namespace

StopPoint stop_point(const Cache& cache) {
  if (cache.blocks.empty()) return {cache.page_key, 0, cache.lines.len, cache.width};
  const std::size_t last = cache.blocks.size() - 1;
  return {cache.page_key, cache.blocks.size(), block_lines(cache, last), cache.blocks[last].width};
}

std::size_t new_lines(const Cache& cache, const StopPoint& stop) {
  if (!countable(cache, stop)) return 0;
  const std::size_t below = stop.blocks == 0 ? cache.lines.len : lines_from(cache, stop.blocks - 1);
  return below - seen_lines(cache, stop);
}

StopPoint restarted(const Cache& cache, StopPoint stop) {
  if (!countable(cache, stop)) return stop_point(cache);
  stop.last_lines = seen_lines(cache, stop);
  if (stop.blocks > 0) stop.width = cache.blocks[stop.blocks - 1].width;
  return stop;
}

}  // namespace orvane::render
