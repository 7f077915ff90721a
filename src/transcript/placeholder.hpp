#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "bridge/snapshot.hpp"

namespace orvane::transcript {

// U+E000: where laid-out lines show a spinner. It keeps the animation out of the cached
// layout; only the visible copy of a line gets the current frame.
inline constexpr std::string_view kSpinnerPlaceholder = "\xEE\x80\x80";

// Bridge text may hold U+E000 itself, the character laid-out lines carry where a spinner
// turns. It is shown as U+FFFD instead, so that only the builders' own placeholders ever
// become a spinner.
std::string without_placeholders(std::string_view text);

// The block with U+E000 replaced in every text, its members' included; none when no text
// holds it, which is nearly always.
std::optional<bridge::Content> without_placeholders(const bridge::Content& block);

}  // namespace orvane::transcript
