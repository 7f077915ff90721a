#include "render/new_lines.hpp"

#include <utility>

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

}  // namespace

StopPoint stop_point(const Cache& cache) {
  if (cache.blocks.empty()) return {cache.page_key, 0, cache.lines.len, cache.width};
  const std::size_t last = cache.blocks.size() - 1;
  return {cache.page_key, cache.blocks.size(), block_lines(cache, last), cache.blocks[last].width};
}

std::size_t new_lines(const Cache& cache, const StopPoint& stop) {
  if (!countable(cache, stop)) return 0;
  if (stop.blocks == 0) return cache.lines.len > stop.last_lines ? cache.lines.len - stop.last_lines : 0;
  const std::size_t last = stop.blocks - 1;
  const std::size_t below = lines_from(cache, last);
  const std::size_t then =
      cache.blocks[last].width == stop.width ? stop.last_lines : block_lines(cache, last);
  return below > then ? below - then : 0;
}

StopPoint restarted(const Cache& cache, StopPoint stop) {
  if (!countable(cache, stop)) return stop_point(cache);
  if (stop.blocks == 0) return stop;
  const std::size_t last = stop.blocks - 1;
  if (cache.blocks[last].width != stop.width) {
    stop.last_lines = block_lines(cache, last);
    stop.width = cache.blocks[last].width;
  }
  return stop;
}

}  // namespace orvane::render
