#pragma once
#include "bridge/snapshot.hpp"
#include "render/cache.hpp"
#include "render/regions.hpp"
#include "render/view.hpp"
#include "tui/frame.hpp"

namespace orvane::render::frame {

// Paints one whole frame of the snapshot and returns where everything went. Only the
// cache changes: the laid-out transcript, the focused range, the bottom space, the maximum
// top and the largest panel scroll.
Regions draw(tui::Frame& frame, const bridge::Snapshot& snapshot, const View& view, Cache& cache);

}  // namespace orvane::render::frame
