#pragma once
#include <cstdint>
#include <string_view>

#include "tui/text.hpp"

namespace orvane::render {

// The spinner frame for an animation tick; a full turn takes ten ticks.
std::string_view spinner_frame(std::uint64_t tick);

// `line` with every spinner placeholder replaced by the frame for `tick`; styles unchanged.
tui::Line with_spinner(const tui::Line& line, std::uint64_t tick);

}  // namespace orvane::render
