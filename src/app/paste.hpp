#pragma once
#include <cstddef>
#include <string_view>

#include "app/state.hpp"
#include "term/input_stream.hpp"

namespace orvane::app {

// A cleaned paste larger than this is dropped whole, as the terminal input drops a raw one.
inline constexpr std::size_t kPasteLimit = term::InputStream::kPasteLimit;

// Inserts a cleaned paste, as one undo step, into the field that has the keyboard: an open
// search, else the form, else the composer when there is no prompt, else the answer of a
// question prompt. Dropped while a sub-agent page is shown without a panel or a search.
void route_paste(LoopState& state, std::string_view text, Clock::time_point now);

}  // namespace orvane::app
