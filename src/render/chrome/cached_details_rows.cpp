/*
 * Memoizes the details panel's rows in the Cache, keyed by snapshot revision and width.
 */
#include "render/chrome/cached_details_rows.hpp"

#include <optional>
#include <utility>

#include "render/chrome/details_rows.hpp"

namespace orvane::render::chrome {

const DetailsRows& cached_details_rows(Cache& cache, const bridge::Snapshot& snapshot,
                                       const Palette& palette, std::uint16_t wrap_width) {
  std::optional<DetailsRows>& held = cache.details_rows;
  // A change that leaves revision and width alone, such as a new palette, shows only after the
  // cache's details_rows is reset.
  if (!held || held->revision != snapshot.revision || held->width != wrap_width) {
    DetailsContent content = details_rows(snapshot, palette, wrap_width);
    held = DetailsRows{snapshot.revision, wrap_width, std::move(content.lines),
                       std::move(content.targets)};
  }
  return *held;
}

}  // namespace orvane::render::chrome
