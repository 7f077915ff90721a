/*
 * Holds the fixed texts of the demo: key hints, the before and after versions of two edited files,
 * Markdown answers and panel texts. Most are string_view constants over literals with static
 * storage. config_before, config_after, question_answer and long_answer build a fresh std::string
 * on each call.
 */
#include "texts.hpp"

namespace orvane::demo {

// One hint per line, with the key and its description split by a tab. Every line ends with a
// newline, the last included, and the question/error/long words match the ones kHelpText names.
const std::string_view kHints =
    "Enter\tsend a message\n"
    "Shift+Enter\tnew line\n"
    "Esc Esc\tstop the agent\n"
    "Ctrl+x m\tpick a model\n"
    "/ @\tcommands and files\n"
    "question error long\twords that change the reply\n"
    "Ctrl+q\tquit\n";

// The path of the greeting edit. kAnswerDenied spells the same path in its text, so the two must
// change together.
const std::string_view kGreetingPath = "src/greeting.py";

// The file before the edit, kept as a raw literal so the Python quotes need no escaping. It ends
// with a newline, and its usage, check and entry-point lines are the same in kGreetingAfter.
const std::string_view kGreetingBefore = R"("""Greetings for the command line."""

import os
import sys


def greet(name):
    # TODO: more languages
    return "Hello, " + name + "!"


def usage():
    return "usage: greeting NAME"


def check(argv):
    if len(argv) > 3:
        raise SystemExit(usage())


def main(argv):
    check(argv)
    name = argv[1] if len(argv) > 1 else "world"
    print(greet(name))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
)";

// The file after the edit has a GREETINGS table, a language argument that falls back to English, a
// second command-line argument and no import os, which is what kAnswerEdited describes.
const std::string_view kGreetingAfter = R"("""Greetings for the command line, in a few languages."""

import sys

GREETINGS = {
    "en": "Hello, {name}!",
    "fr": "Bonjour, {name} !",
    "de": "Hallo, {name}!",
}


def greet(name, language="en"):
    template = GREETINGS.get(language, GREETINGS["en"])
    return template.format(name=name)


def usage():
    return "usage: greeting NAME"


def check(argv):
    if len(argv) > 3:
        raise SystemExit(usage())


def main(argv):
    check(argv)
    name = argv[1] if len(argv) > 1 else "world"
    language = argv[2] if len(argv) > 2 else "en"
    print(greet(name, language))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
)";

// The path of the configuration edit.
const std::string_view kConfigPath = "deploy/services.yaml";

// Builds 2 header lines and 3 lines for each of 30 workers, 92 lines in all, with every worker at
// 1 replica and 256Mi.
std::string config_before() {
  std::string text = "# Services of the staging cluster\nservices:\n";
  for (int i = 1; i <= 30; ++i) {
    const std::string n = std::to_string(i);
    text += "  worker-" + n + ":\n    replicas: 1\n    memory: 256Mi\n";
  }
  return text;
}

// Keeps the same 92-line shape under a new header comment. Every third worker gets 3 replicas and
// every even one 512Mi, so worker-6 gets both and worker-3 only the replicas. In all, 26 lines
// differ from config_before: 1 header, 10 replica and 15 memory lines.
std::string config_after() {
  std::string text = "# Services of the staging cluster, sized for the load test\nservices:\n";
  for (int i = 1; i <= 30; ++i) {
    const std::string n = std::to_string(i);
    // The ternaries yield const char*, which joins because the left side is already a std::string.
    text += "  worker-" + n + ":\n    replicas: " + (i % 3 == 0 ? "3" : "1") + "\n    memory: " +
            (i % 2 == 0 ? "512Mi" : "256Mi") + "\n";
  }
  return text;
}

// A Markdown answer using headings, emphasis, a nested list, a task list, a fenced code block, a
// table, a quote and a link. Its examples follow the templates of kGreetingAfter with the name
// Ada.
const std::string_view kAnswerEdited = R"(## Localised greetings

`greet()` now picks its template from a small table, so adding a language is **one line**.

### What changed
- Added a `GREETINGS` table with English, *French* and German
- `greet()` takes an optional `language` argument
  - unknown languages fall back to English
- `main()` reads the language from the second argument
- Removed the unused `import os`

### Checklist
- [x] Read the module
- [x] Update `greet()` and `main()`
- [ ] Add tests for the fallback

```python
from greeting import greet

print(greet("Ada", "fr"))  # Bonjour, Ada !
```

| Language | Code | Example |
|----------|------|---------|
| English | en | Hello, Ada! |
| French | fr | Bonjour, Ada ! |
| German | de | Hallo, Ada! |

> The French template keeps the space before the exclamation mark, as French typography asks.

See the [format string syntax](https://docs.python.org/3/library/string.html#format-string-syntax) for the placeholders.
)";

// The answer to a denied edit, with headings, a numbered list, open task items and a quote, and
// the file named as unchanged.
const std::string_view kAnswerDenied = R"(## No changes made

You denied the edit, so `src/greeting.py` is **unchanged**.

What I would have done:
1. Add a `GREETINGS` table keyed by language code
2. Give `greet()` a `language` argument that falls back to English
3. Read the language from the command line

- [ ] Localise the greeting
- [ ] Add tests

> Send the request again when you want me to apply it.
)";

// Puts choice verbatim into the heading, the sentence and the code comment, so any Markdown or
// backticks in it land inside those. For example, "formal" starts the text with "## Greeting
// style: formal".
std::string question_answer(std::string_view choice) {
  return "## Greeting style: " + std::string(choice) +
         "\n\nGot it, I will write the greetings in a **" + std::string(choice) +
         "** style.\n\n- The table stays in `src/greeting.py`\n- [x] Style chosen\n- [ ] Templates written\n\n"
         "```python\nGREETINGS[\"en\"]  # the " + std::string(choice) + " template\n```\n";
}

// Builds a long Markdown answer with one section per topic, each holding a paragraph, a nested
// list with task items, a code block, a table and a quote.
std::string long_answer() {
  // There are eight topics and so eight numbered sections; adding a topic adds a section.
  static constexpr std::string_view kTopics[] = {"Parsing",  "Layout",   "Caching",    "Drawing",
                                                 "Scrolling", "Patches", "Completion", "Shutdown"};
  std::string text = "# A tour of the client\n\nThis is a long answer, streamed piece by piece so that "
                     "the transcript keeps growing while you read.\n";
  int section = 1;
  for (std::string_view topic : kTopics) {
    // section++ yields the number before it advances, so the sections run from 1 to 8.
    const std::string n = std::to_string(section++);
    text += "\n## " + n + ". " + std::string(topic) + "\n\n";
    text += std::string(topic) +
            " is where the client spends a fair share of its time. Each step below is small, and "
            "together they keep every frame under a few milliseconds even for a transcript of "
            "thousands of blocks.\n\n";
    text += "- The bridge sends what changed\n- The client lays out only the blocks that changed\n"
            "  - cached per block and width\n- [x] measured with the stress harness\n- [ ] tuned for "
            "very narrow terminals\n\n";
    text += "```cpp\n// step " + n + "\nfor (const auto& block : changed) cache.update(block, width);\n```\n\n";
    text += "| Step | Cost | Note |\n|------|------|------|\n| decode | low | tail only |\n| layout | "
            "medium | changed blocks |\n| draw | low | changed cells |\n\n";
    text += "> " + std::string(topic) + " never blocks the input: keys are read every 8 ms.\n";
  }
  // The closing paragraph with its link follows the last section's quote.
  text += "\nThat is the whole tour. See the [design notes](https://example.com/orvane/design) for more.\n";
  return text;
}

// The help page in Markdown: what the demo does, a list of things to try and a two-column table of
// slash commands.
const std::string_view kHelpText = R"(# Orvane demo

This session is simulated by **orvane-demo**: nothing you type reaches a model, and no file is changed.

## Try
- Send any message to watch a turn: thinking, tools, a permission prompt and an answer
- Put `question`, `error` or `long` in a message for the other replies
- Press `Esc` twice while the agent works to stop it
- Type `/` or `@` for completions (`@` lists real files here)

## Commands
| Command | Opens |
|---------|-------|
| `/model` | the model list |
| `/sessions` | sessions by workspace and status |
| `/context` | what fills the context window |
| `/settings` | preferences and the API key |
| `/voice` | a simulated dictation |

> Quit with `Ctrl+q`.
)";

// The panel's title already says "Keys", so the text starts with its first section.
const std::string_view kHotkeysText = R"(## Composer
- `Enter`: send, queued while the agent works
- `Ctrl+Enter`: send and steer the running turn
- `Alt+Enter`: interrupt the turn and send
- `Shift+Enter`, `Ctrl+j`: new line
- `Up` / `Down`: earlier / later sent message; in a message of several lines, the line above / below
- `Tab`: complete the word at the cursor; on an empty composer, step through the transcript's blocks
- `Esc` `Esc`: stop the agent
- `Ctrl+c`: copy the selected text, or else stop the agent
- `Shift+Tab`: next agent
- `Ctrl+t`: next effort
- `Ctrl+v`: attach an image from the clipboard
- `Ctrl+Space`: dictate
- `Left` / `Right`: a character back / on; with `Ctrl` a word
- `Home` / `End`: start / end of the line; with `Ctrl` of the text
- `Shift` with a movement key: select
- `Ctrl+a`: select all
- `Backspace` / `Delete`: delete before / after the cursor
- `Ctrl+z` / `Ctrl+y`: undo / redo (also `Ctrl+Shift+z`)
- `Ctrl+q`: quit

## Transcript
- `PageUp` / `PageDown`: scroll ten lines
- `Ctrl+End`: back to the end, following new lines
- `Up` `Down`, `k` `j`, `Tab` `Shift+Tab`: while stepping, the previous / next block
- `Home` / `End`: while stepping, the first / last block
- `Enter`, `Space`: what a click on the block does (fold, open)
- `Esc`: stop stepping

## Commands
- `Ctrl+b`: sessions sidebar (the sessions list below 110 columns)
- `Ctrl+l`: details sidebar
- `Ctrl+e`: logs
- `Ctrl+f`: fork the session
- `Ctrl+g`: next agent
- `Ctrl+i`: context
- `Ctrl+n`: new session
- `Ctrl+o`: sessions list
- `Ctrl+p`: help
- `Ctrl+r`: reconnect
- `Ctrl+s`: settings
- `Ctrl+u`: provider usage

## Ctrl+x, then
- `?`: this list
- `b` / `l` / `e`: sessions sidebar / details sidebar / logs
- `c`: context window
- `f` / `g` / `i` / `m` / `n`: fork / next agent / context / models / new session
- `o` / `r` / `s` / `u` / `v`: sessions list / reconnect / settings / usage / dictate
- `t`: next effort
- `z`: update notes

## Panels
- typing, `Backspace`: filter the list
- `Up` / `Down`: choose
- `Enter`: open the choice
- `Left` / `Right`: previous / next list
- `Tab`: between the list and the text
- `PageUp` / `PageDown`: scroll the text
- `Ctrl+f`: mark a model as a favourite
- `Ctrl+r` / `Ctrl+s`: refresh / sort the models
- `r`, `Ctrl+u`: refresh the usage
- `Enter` in the context window: refresh it
- `Esc`, `Ctrl+c`: close

## Prompts and forms
- a choice's key: answer with it
- `Up` / `Down`, `Tab`: choose; `Enter` answers
- typing, then `Enter`: answer a question in your words
- `PageUp` / `PageDown`: scroll a long prompt
- `Ctrl+c` in a prompt: stop the agent
- `Ctrl+s` / `Ctrl+d` in a form: save / delete
- `Esc`, `Ctrl+c` in a form: close, keeping a draft

## Sidebars and pages
- `[` / `]`: previous / next details tab
- `Up` / `Down`: choose a changed file
- `Enter`: fold or unfold its diff
- `c`: copy the session id (Session and Logs tabs)
- `Esc`: leave the details sidebar
- `PageUp` / `PageDown` in the logs: scroll
- `Ctrl+a` in the logs: fold repeated lines
- `Esc`, `Ctrl+c` in the logs: close them
- `Up`, `Esc` on an agent page: back to the session
- `Down`, `PageUp` / `PageDown`, `Home` / `End` on an agent page: scroll
- `Enter` / `Esc` while dictating: send / discard the words

## Mouse
- wheel: scroll what is under the pointer
- click: tabs, sessions, blocks, choices, buttons
- drag: select text and copy it to the clipboard (OSC 52)
- `Shift`+drag: the terminal's own selection
)";

// Update notes in Markdown, with a list, an open task item and a shell code block.
const std::string_view kUpdateText = R"(# Orvane 0.2.0

A new version of the bridge is available.

- Faster transcript patches
- Voice input on every platform
- [ ] Restart to update

```sh
orvane update
```
)";

// Four key = value lines, each ending with a newline.
const std::string_view kSettingsBody =
    "theme = dark\n"
    "notifications = on\n"
    "auto_approve_reads = yes\n"
    "max_parallel_tools = 4\n";

// A single lower-case line with no final newline or full stop, unlike the newline-ended texts
// above.
const std::string_view kVoicePhrase = "rename the greeting module and add a test for the fallback language";

}  // namespace orvane::demo
