/*
 * Answers the prompt the snapshot carries. `prompt_keys` handles Enter, moving the highlight,
 * paging, cancel and Esc. It then hands any other key to `question_key`, which edits a typed
 * answer kept in `state.answer`, or to `choice_key`, which picks a choice by its key. Every answer
 * leaves through `answer`, which sends the value together with the prompt's id and the snapshot's
 * generation. `context_panel_key` separately reruns the context command on Enter in the context
 * panel.
 */
#include <algorithm>
#include <string>
#include <string_view>

#include "app/dispatch_stages.hpp"
#include "input/edit.hpp"
#include "input/message_send.hpp"
#include "input/messages.hpp"
#include "render/dialogs/prompt_hint.hpp"
#include "unicode/properties.hpp"
#include "unicode/utf8.hpp"

namespace orvane::app {

namespace {

using term::Key;

constexpr std::size_t kPromptPage = 10;
constexpr std::string_view kContextPanelTitle = "Context · as of";

// Reads `snapshot.prompt` without a check; it is reached only through `prompt_keys`, which returns
// early when there is no prompt.
Handled answer(LoopState& state, const KeyContext& context, std::string_view value) {
  const bridge::Snapshot& snapshot = state.snapshot;
  return sent(input::send(context.outbox,
                          input::answer_message(snapshot.generation, snapshot.prompt->id, value)));
}

// A question prompt takes a typed answer; Enter sends it once it holds more than blanks.
Handled question_key(LoopState& state, const KeyContext& context, const term::KeyEvent& key) {
  if (!is(key, Key::Enter)) {
    input::edit(state.answer, key, false);
    return consumed();
  }
  // Enter on a blank answer is consumed and sends nothing.
  if (unicode::is_blank(state.answer.text)) return consumed();
  const std::string text = state.answer.take();
  return answer(state, context, text);
}

// Any other prompt is answered by the key of one of its choices.
Handled choice_key(LoopState& state, const KeyContext& context, const term::KeyEvent& key) {
  // A choice prompt ignores non-character keys, but still consumes them.
  if (!is(key, Key::Char)) return consumed();
  std::string typed;
  // The key's code point is encoded as UTF-8 so that it can be compared with a choice's key
  // string.
  unicode::append_utf8(typed, key.code.value);
  for (const bridge::Choice& choice : state.snapshot.prompt->choices) {
    // The first enabled choice with that key wins; a disabled choice is skipped even when its key
    // matches.
    if (choice.key == typed && !choice.disabled) return answer(state, context, choice.value);
  }
  return consumed();
}

}  // namespace

Handled prompt_keys(LoopState& state, const KeyContext& context, const term::KeyEvent& key) {
  if (!state.snapshot.prompt) return std::nullopt;
  const bridge::Prompt& prompt = *state.snapshot.prompt;
  const bool question = prompt.kind == "question";
  // The highest index Down and Tab may reach.
  const std::size_t last = minus(prompt.choices.size(), 1);
  if (is(key, Key::Enter)) {
    // A blank answer is no answer: Enter then takes the highlighted choice.
    if (question && !unicode::is_blank(state.answer.text)) return question_key(state, context, key);
    // A selection past the choices, for instance in a question with none, or one on a disabled
    // choice sends nothing.
    if (state.selection < prompt.choices.size() && !prompt.choices[state.selection].disabled) {
      return answer(state, context, prompt.choices[state.selection].value);
    }
    return consumed();
  }
  if (is(key, Key::Up)) {
    state.selection = minus(state.selection, 1);
  } else if (is(key, Key::Down) || is(key, Key::Tab)) {
    state.selection = std::min(state.selection + 1, last);
  } else if (is(key, Key::PageUp) || is(key, Key::PageDown)) {
    scroll_panel(state, is(key, Key::PageDown), kPromptPage);
  } else if (is_ctrl(key, U'c')) {
    return sent(input::action(context.outbox, "cancel", ""));
  } else if (is(key, Key::Esc)) {
    // Esc answers only when the prompt has a denying choice; otherwise it is consumed and nothing
    // is sent.
    if (const auto deny = render::dialogs::denying_choice(prompt)) {
      return answer(state, context, prompt.choices[*deny].value);
    }
  } else if (question) {
    return question_key(state, context, key);
  } else {
    return choice_key(state, context, key);
  }
  return consumed();
}

Handled context_panel_key(LoopState& state, const KeyContext& context, const term::KeyEvent& key) {
  // Only Enter on a panel whose title starts with the context title is taken; every other key is
  // passed on.
  if (!is(key, Key::Enter) || !state.snapshot.panel_title.starts_with(kContextPanelTitle))
    return std::nullopt;
  return sent(input::action(context.outbox, "command", "/context"));
}

}  // namespace orvane::app
