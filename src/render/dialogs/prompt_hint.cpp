/*
 * Finds a prompt's first enabled "deny" choice and builds the key hint from it and the prompt's
 * kind, so the hint offers Esc just when Esc has a choice to answer with.
 */
#include "render/dialogs/prompt_hint.hpp"

namespace orvane::render::dialogs {

std::optional<std::size_t> denying_choice(const bridge::Prompt& prompt) {
  for (std::size_t i = 0; i < prompt.choices.size(); ++i) {
    // A disabled deny choice is passed over, leaving Esc nothing to answer.
    if (prompt.choices[i].value == "deny" && !prompt.choices[i].disabled) return i;
  }
  return std::nullopt;
}

std::string prompt_hint(const bridge::Prompt& prompt) {
  std::string hint = " \u2191/\u2193 choose \u00b7 Enter select";
  if (prompt.kind != "question") hint += " \u00b7 keys pick";
  if (denying_choice(prompt)) hint += " \u00b7 Esc deny";
  return hint;
}

}  // namespace orvane::render::dialogs
