/*
 * Tests word extraction and candidate narrowing as plain functions, then drives completion through
 * the dispatch fixture: key presses, composer text, a simulated clock and the lines sent out. The
 * `Completion` fixture stands in for the main loop by running `check_completion_request` after
 * each frame and once per simulated millisecond, so pause timings hold to 1 ms. Each test reads
 * `sent()` as what went out since it was last read. `answer` plants candidates straight into the
 * cache, and `popup` rebuilds the overlay before asking whether the popup is shown, as a frame
 * would.
 */
#include "app/completion.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/completion_request.hpp"
#include "dispatch_fixture.hpp"

namespace orvane::app::testing {
namespace {

using Lines = std::vector<std::string>;
using Candidates = std::vector<std::string>;

TEST(WordBefore, IsThePieceAfterTheLastWhitespace) {
  // Tab, newline, U+3000 and U+00A0 all split words like a space; text without whitespace comes
  // back whole, and a trailing space leaves an empty word.
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"abc", "abc"},
      {"see abc", "abc"},
      {"see ", ""},
      {"a\tb", "b"},
      {"a\nb", "b"},
      {"x\u3000日本", "日本"},
      {"x\u00A0y", "y"},
      {"one  /mo", "/mo"},
      {"é@fi", "é@fi"},
  };
  for (const auto& [before, word] : cases) EXPECT_EQ(word_before(before), word) << before;
}

TEST(CompletionCandidates, TheLongestMatchingAnswerNarrowedToTheWord) {
  // A key applies when it is a prefix of the text before the cursor, and the longest such key
  // wins: for "/mo" both "/m" and "/" match, and "/m"'s list is filtered to the entries that start
  // with the typed word, ignoring case.
  const std::vector<CompletionEntry> cache = {
      {"/m", {"/model", "/mcp", "/Mode"}},
      {"/", {"/new", "/model"}},
      {"hello @", {"File.txt", "fig.png", "src/main"}},
      {"/model ", {"gpt-5", "gpt-4o", "claude"}},
      {"see gp", {"gpt-5"}},
  };
  struct Case {
    const char* text;
    std::size_t cursor;
    Candidates expected;
  };
  const Case cases[] = {
      {"/m", 2, {"/model", "/mcp", "/Mode"}},  // exactly the key: as it came
      {"/mo", 3, {"/model", "/Mode"}},         // narrowed, ignoring case
      {"/n", 2, {"/new"}},                     // only "/" matches
      {"/x", 2, {}},
      {"hello @fi", 9, {"File.txt", "fig.png"}},  // "@" dropped from the needle
      {"hello @fi", 7, {"File.txt", "fig.png", "src/main"}},
      {"hello @@s", 9, {"src/main"}},
      {"hello  @fi", 10, {}},  // another text before the word
      {"/model ", 7, {"gpt-5", "gpt-4o", "claude"}},
      {"/model gpt-4", 12, {"gpt-4o"}},
      {"/model gpt-4 more", 12, {"gpt-4o"}},  // only the text before the cursor counts
      {"see g", 5, {}},                       // the cached word is longer than the typed one
      {"abc", 3, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(completion_candidates(cache, c.text, c.cursor), c.expected)
        << c.text << " @" << c.cursor;
  }
}

class Completion : public DispatchTest {
 protected:
  // Every expected request carries this generation.
  void SetUp() override { state.snapshot.generation = 1; }

  // The loop's check after the frame.
  void check() {
    const std::error_code error = check_completion_request(state, outbox, now);
    ASSERT_FALSE(error);
  }
  // The loop's checks while time passes, one a millisecond.
  void wait(std::chrono::milliseconds time) {
    // Checking before the clock moves and then after each millisecond fires a deadline at the
    // first check at or past it.
    check();
    for (auto waited = 0ms; waited < time; waited += 1ms) {
      now += 1ms;
      check();
    }
  }
  void type_slowly(std::string_view text, std::chrono::milliseconds gap) {
    for (char c : text) {
      // The byte goes through unsigned char so that bytes above 0x7F cannot turn into negative
      // code points.
      press(ch(static_cast<unsigned char>(c)));
      wait(gap);
    }
  }
  void answer(std::string key, Candidates candidates) {
    state.completion_cache.push_back({std::move(key), std::move(candidates)});
  }
  bool popup() {
    state.overlay = completion_overlay(state);
    return popup_active(state);
  }
};

TEST_F(Completion, OneRequestPerTypingPause) {
  type_slowly("/mo", 30ms);
  EXPECT_EQ(sent(), Lines{});
  wait(89ms);  // 119 ms after the last key
  EXPECT_EQ(sent(), Lines{});
  // The request goes out exactly 120 ms after the last key; each 30 ms gap restarted the wait, so
  // "/" and "/m" were never asked.
  wait(1ms);
  EXPECT_EQ(sent(), Lines{R"({"generation":1,"prefix":"/mo","text":"/mo","type":"complete"})"});
  // Once asked, the same text asks nothing more, however long it waits.
  wait(1s);
  EXPECT_EQ(sent(), Lines{});
}

TEST_F(Completion, ABeginningAlreadyRequestedIsNotAskedAgain) {
  type_slowly("/mo", 200ms);
  EXPECT_EQ(sent().size(), 3u) << "/, /m and /mo each waited out the pause";
  // "d" and its deletion fall within one pause and lead back to "/mo", which was asked already.
  type_slowly("d", 30ms);
  press(key(Key::Backspace));
  wait(500ms);
  EXPECT_EQ(sent(), Lines{}) << "/mo again";
  press(key(Key::Left));
  wait(50ms);
  press(key(Key::Right));
  wait(500ms);
  EXPECT_EQ(sent(), Lines{}) << "the cursor went away and came back";
}

TEST_F(Completion, SlashAndAtWordsAndSlashCommandArgumentsAsk) {
  struct Case {
    const char* text;
    const char* word;
  };
  // `prefix` carries the whole composer text and `text` the word before the cursor; after "/model
  // " the word is empty, yet a request still goes out.
  const Case asking[] = {{"/model gp", "gp"}, {"hello @fi", "@fi"}, {"/", "/"}, {"/model ", ""}};
  for (const Case& c : asking) {
    set_composer(c.text);
    wait(120ms);
    EXPECT_EQ(sent(), Lines{std::string(R"({"generation":1,"prefix":")") + c.text +
                            R"(","text":")" + c.word + R"(","type":"complete"})"});
  }
  // Neither a plain word nor a slash-looking word in text that does not begin with a command asks,
  // even after 200 ms.
  for (const char* text : {"see gp", "hello", "a /x y"}) {
    set_composer(text);
    wait(200ms);
    EXPECT_EQ(sent(), Lines{}) << text;
  }
}

TEST_F(Completion, NoRequestsUnderAPanelOrAPrompt) {
  // A panel title alone, and then a prompt alone, each holds requests back.
  state.snapshot.panel_title = "Models";
  set_composer("/mo");
  wait(200ms);
  state.snapshot.panel_title.clear();
  state.snapshot.prompt.emplace();
  set_composer("/mod");
  wait(200ms);
  EXPECT_EQ(sent(), Lines{});
}

TEST_F(Completion, LeavingTheWordForgetsWhatWasRequested) {
  type_slowly("/mo", 200ms);
  sent();
  // Leaving the word for "hi" clears what was asked, so "/mo" asks again after the usual 120 ms.
  set_composer("hi");
  wait(10ms);
  set_composer("/mo");
  wait(120ms);
  EXPECT_EQ(sent(), Lines{R"({"generation":1,"prefix":"/mo","text":"/mo","type":"complete"})"});
}

TEST_F(Completion, TypingPinsTheTranscriptButMovingDoesNot) {
  type_slowly("ab", 10ms);
  state.follow = false;
  press(key(Key::Left));
  wait(10ms);
  EXPECT_FALSE(state.follow);
  // The Left key left `follow` false; the typed character sets it back.
  press(ch(U'c'));
  // The frame after the key was drawn before the check: it must draw another.
  state.redraw = false;
  check();
  EXPECT_TRUE(state.follow);
  EXPECT_TRUE(state.redraw);
}

TEST_F(Completion, TheCacheNarrowsLocallyWhileANewRequestStillGoesOut) {
  answer("/m", {"/model", "/mcp"});
  type_slowly("/m", 10ms);
  EXPECT_TRUE(popup());
  EXPECT_EQ(state.overlay.completions, (Candidates{"/model", "/mcp"}));
  // The query follows the composer's word rather than the cache key the candidates came from.
  type_slowly("o", 10ms);
  EXPECT_TRUE(popup());
  EXPECT_EQ(state.overlay.completion_query, "/mo");
  EXPECT_EQ(state.overlay.completions, Candidates{"/model"});
  wait(120ms);
  EXPECT_EQ(sent(), Lines{R"({"generation":1,"prefix":"/mo","text":"/mo","type":"complete"})"});
}

TEST_F(Completion, ThePopupNeedsCandidatesForTheWordAndNoPanelOrPrompt) {
  answer("/m", {"/model"});
  set_composer("/m");
  EXPECT_TRUE(popup());
  set_composer("/x");
  EXPECT_FALSE(popup());
  set_composer("/m");
  state.snapshot.panel_title = "Models";
  EXPECT_FALSE(popup());
  state.snapshot.panel_title.clear();
  state.snapshot.prompt.emplace();
  EXPECT_FALSE(popup());
  state.snapshot.prompt.reset();
  // An overlay built for another word (earlier in the batch) does not count.
  state.overlay = completion_overlay(state);
  set_composer("/mx");
  EXPECT_FALSE(popup_active(state));
}

TEST_F(Completion, TabRequestsAnyWordAtOnceAndReopensTheCompletion) {
  type_slowly("abc", 10ms);
  // Tab sets `dismissed_word` to a single NUL byte and clears the selection and any pending
  // deadline.
  state.dismissed_word = "abc";
  state.popup_selection = 3;
  press(key(Key::Tab));
  EXPECT_EQ(sent(), Lines{R"({"generation":1,"prefix":"abc","text":"abc","type":"complete"})"});
  EXPECT_EQ(state.dismissed_word, std::string(1, '\0'));
  EXPECT_EQ(state.popup_selection, 0u);
  EXPECT_FALSE(state.completion_deadline);
  // " /x" starts a pending deadline; the second Tab sends at once and clears it, so only one line
  // goes out.
  type_slowly(" /x", 10ms);
  press(key(Key::Tab));
  EXPECT_FALSE(state.completion_deadline) << "the pending request went out with the Tab";
  EXPECT_EQ(sent().size(), 1u);
}

TEST_F(Completion, UpAndDownMoveThePopupSelection) {
  answer("/", {"/a", "/b", "/c"});
  set_composer("/");
  // Up stays at 0 and Down stops at 2, the last of three candidates.
  const std::pair<Key, std::size_t> steps[] = {
      {Key::Up, 0}, {Key::Down, 1}, {Key::Down, 2}, {Key::Down, 2}, {Key::Up, 1}};
  for (const auto& [k, selection] : steps) {
    press(key(k));
    EXPECT_EQ(state.popup_selection, selection);
  }
  EXPECT_EQ(state.composer.text, "/") << "no history recall";
}

// A recalled slash command opens the popup, yet the arrows keep walking the history as long
// as the recalled text stays unedited; once it is edited they move the popup selection.
TEST_F(Completion, ArrowsWalkTheHistoryThroughRecalledCommands) {
  answer("/", {"/help", "/hello", "/model"});
  state.composer.sent = {"/model", "/help"};
  // A recall equal to the history's size means nothing is recalled yet, so the first Up brings
  // back the newest entry, "/help", and walking down past it restores the draft.
  state.composer.recall = 2;
  set_composer("my draft");
  const struct {
    KeyEvent key;
    std::string text;
    bool popup;
    std::size_t selection;
  } steps[] = {
      {key(Key::Up), "/help", true, 0},        {key(Key::Up), "/model", true, 0},
      {key(Key::Down), "/help", true, 0},      {key(Key::Down), "my draft", false, 0},
      {key(Key::Up), "/help", true, 0},        {key(Key::Backspace), "/hel", true, 0},
      {key(Key::Down), "/hel", true, 1},       {key(Key::Up), "/hel", true, 0},
  };
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    press(steps[i].key);
    EXPECT_EQ(state.composer.text, steps[i].text) << "step " << i;
    EXPECT_EQ(popup(), steps[i].popup) << "step " << i;
    EXPECT_EQ(state.popup_selection, steps[i].selection) << "step " << i;
  }
}

TEST_F(Completion, EscClosesThePopupUntilTheWordChanges) {
  answer("/m", {"/model", "/mcp"});
  set_composer("/m");
  press(key(Key::Esc));
  EXPECT_FALSE(popup());
  // The first Esc only closes the popup; `last_esc` keeps the fixture's earlier value.
  EXPECT_EQ(state.last_esc, start - 2s) << "the composer did not see it";
  press(key(Key::Esc));
  EXPECT_EQ(state.last_esc, now) << "with the popup closed, Esc is the composer's";
  // The word becomes "/mc", no longer the dismissed "/m", so the popup reopens narrowed to "/mcp".
  type("c");
  EXPECT_TRUE(popup());
  EXPECT_EQ(state.overlay.completions, Candidates{"/mcp"});
}

TEST_F(Completion, TabAcceptsReplacingTheWordStepByStep) {
  answer("see @", {"src/main", "src/lib"});
  set_composer("see @sr");
  state.popup_selection = 7;  // beyond the list: the last candidate
  press(key(Key::Tab));
  // The candidate replaces "@sr" and is followed by a space, with the cursor at the end.
  EXPECT_EQ(state.composer.text, "see @src/lib ");
  EXPECT_EQ(state.composer.cursor, state.composer.text.size());
  EXPECT_EQ(state.dismissed_word, "@sr");
  EXPECT_EQ(sent(), Lines{});
  // Three backspaces and three inserts, each its own undo step.
  EXPECT_EQ(state.composer.undo_stack.size(), 6u);
  // One undo takes back only the last insert, the trailing space.
  press(ctrl(U'z'));
  EXPECT_EQ(state.composer.text, "see @src/lib");
}

TEST_F(Completion, AcceptingReplacesTheWordBeforeTheCursorEvenWithASelection) {
  // The word "/m" with a combining accent is two graphemes; "x" is selected after it.
  answer("a /m\u0301", {"/model"});
  set_composer("a /m\u0301x");
  // U+0301 takes bytes 4 and 5, so the cursor stands between the accent and "x", and the anchor at
  // 7 selects "x"; only "/m" with its accent is replaced, and "x" stays after the inserted space.
  state.composer.cursor = 6;
  state.composer.anchor = 7;
  ASSERT_TRUE(popup());
  press(key(Key::Tab));
  EXPECT_EQ(state.composer.text, "a /model x");
}

TEST_F(Completion, EnterOnABareSlashCommandRunsTheSelectedCandidate) {
  answer("/m", {"/model", "/mcp"});
  set_composer("/mo");
  press(key(Key::Enter));
  // The selected candidate is sent in place of the typed "/mo", while history keeps what was
  // typed.
  EXPECT_EQ(sent(), Lines{R"({"generation":1,"mode":"queue","text":"/model","type":"submit"})"});
  EXPECT_EQ(state.composer.text, "");
  EXPECT_EQ(state.composer.sent.back(), "/mo");
}

TEST_F(Completion, EnterInCommandArgumentsSubmitsACompleteWordAndAcceptsOtherwise) {
  answer("/model ", {"x", "xl"});
  set_composer("/model x");
  // "x" is itself a whole candidate, so Enter submits the text as it stands.
  press(key(Key::Enter));
  EXPECT_EQ(sent(), Lines{R"({"generation":1,"mode":"queue","text":"/model x","type":"submit"})"});

  set_composer("/model ");
  press(key(Key::Down));
  // With an empty word, Down selects "xl" and Enter accepts it instead of submitting.
  press(key(Key::Enter));
  EXPECT_EQ(sent(), Lines{});
  EXPECT_EQ(state.composer.text, "/model xl ");
}

TEST_F(Completion, EnterOutsideASlashCommandAccepts) {
  answer("hi @", {"notes.md"});
  set_composer("hi @no");
  press(key(Key::Enter));
  EXPECT_EQ(sent(), Lines{});
  EXPECT_EQ(state.composer.text, "hi @notes.md ");
  // Accepting closed the popup, so the second Enter submits the text.
  press(key(Key::Enter));
  EXPECT_EQ(sent(),
            Lines{R"({"generation":1,"mode":"queue","text":"hi @notes.md ","type":"submit"})"})
      << "the popup is closed now";
}

TEST_F(Completion, OtherKeysPassThePopup) {
  answer("/m", {"/model"});
  set_composer("/m");
  press(key(Key::Left));
  press(key(Key::PageUp));
  // Left still moves the cursor from 2 to 1, and PageUp gets past the popup as well, ending with
  // `follow` false.
  EXPECT_EQ(state.composer.cursor, 1u);
  EXPECT_FALSE(state.follow);
}

}  // namespace
}  // namespace orvane::app::testing
