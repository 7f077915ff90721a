#pragma once
#include <cstdint>

#include "bridge/snapshot.hpp"
#include "render/cache.hpp"
#include "render/palette.hpp"

namespace orvane::render::chrome {

// The details panel's rows for the snapshot at `width`, built again only when the
// revision or the width changed, so that clicks hit what was drawn.
const DetailsRows& cached_details_rows(Cache& cache, const bridge::Snapshot& snapshot,
                                       const Palette& palette, std::uint16_t width);

}  // namespace orvane::render::chrome
