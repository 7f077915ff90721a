#pragma once
#include <chrono>
#include <optional>

#include "app/error.hpp"
#include "term/tty.hpp"
#include "trace/trace.hpp"

namespace orvane::app {

// How long start-up waits for the terminal to answer its queries.
inline constexpr std::chrono::milliseconds kWidthProbeBound{200};

// Asks the terminal how it measures text (one round trip, nothing left visible), then measures
// everything by the model its answers call for and switches grapheme clustering on when the
// terminal offers it. Keys typed meanwhile stay queued. The wait is recorded in the trace.
std::optional<Error> adopt_terminal_widths(term::Tty& tty, trace::Trace& trace);

}  // namespace orvane::app
