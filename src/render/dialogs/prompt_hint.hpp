#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include "bridge/snapshot.hpp"

namespace orvane::render::dialogs {

// The enabled choice whose value is "deny": what Esc answers a prompt with.
std::optional<std::size_t> denying_choice(const bridge::Prompt& prompt);

// The key hint under a prompt's choices, naming only the keys that act on it: choice keys
// type into a question's answer rather than pick, and Esc denies only where a choice does.
std::string prompt_hint(const bridge::Prompt& prompt);

}  // namespace orvane::render::dialogs
