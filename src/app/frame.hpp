#pragma once
#include "app/state.hpp"
#include "tui/frame.hpp"

namespace orvane::app {

// Draws one frame of the loop's state, the completion popup over it when it is active,
// and keeps what the frame learnt: its regions for hit tests, and the transcript and panel
// offsets brought within what it could show, so that the next scroll moves from there.
void draw_frame(tui::Frame& frame, LoopState& state);

}  // namespace orvane::app
