/*
 * Turns each block's click runs into transcript line ranges. targets joins runs that touch and
 * hold equal values, even across block boundaries. action_at finds the value for a single line.
 */
#include "render/targets.hpp"


namespace orvane::render {

std::vector<Target> targets(const Cache& cache) {
  std::vector<Target> out;
  // Compared in place: the loop calls this before every frame in target mode.
  const bridge::JsonValue* previous = nullptr;
  std::size_t previous_end = 0;
  for (std::size_t b = 0; b < cache.blocks.size(); ++b) {
    const std::size_t start = cache.lines.starts[b];
    for (const ActionRun& run : cache.blocks[b].part->actions) {
      const std::size_t first = start + run.first;
      if (previous && previous_end == first && bridge::json_equal(*previous, run.value)) {
        out.back().last = start + run.end - 1;
      } else {
        out.push_back({first, start + run.end - 1});
      }
      previous = &run.value;
      previous_end = start + run.end;
    }
  }
  return out;
}

const bridge::JsonValue* action_at(const Cache& cache, std::size_t line) {
  if (cache.blocks.empty() || line >= cache.lines.len) return nullptr;
  // offset is measured from the block's start, like run bounds, which are first-inclusive and
  // end-exclusive.
  const std::size_t b = cache.lines.part_at(line);
  const std::size_t offset = line - cache.lines.starts[b];
  for (const ActionRun& run : cache.blocks[b].part->actions) {
    if (run.first <= offset && offset < run.end) return &run.value;
  }
  return nullptr;
}

}  // namespace orvane::render
