/*
 * Checks how key presses reach the composer, the transcript and the chord state, and which
 * protocol lines each press sends. Every test drives the DispatchTest fixture: type and press feed
 * keys, and the test then reads back the composer, the view flags in state, and sent(). Each check
 * expects sent() to hold only the lines of the presses since its previous call. Expected lines are
 * JSON with their keys in alphabetical order, so a comparison fails if the output orders keys
 * differently. The Composer tests set up no prompt, form or panel, so keys fall to the composer,
 * while the Chord tests cover the Ctrl+x prefix, which is handled after target mode and before
 * prompts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dispatch_fixture.hpp"

namespace orvane::app::testing {
namespace {

using Lines = std::vector<std::string>;

class Composer : public DispatchTest {
 protected:
  // Fixes the snapshot generation at 3, which every submit and completion line expected below
  // carries as "generation":3.
  void SetUp() override { state.snapshot.generation = 3; }
};

TEST_F(Composer, EnterSubmitsWithTheModeOfItsModifiers) {
  struct Case {
    Modifiers modifiers;
    const char* line;
  };
  // Modifiers choose the submit mode: none queues, Ctrl steers and Alt interrupts, while Ctrl with
  // Alt still steers, so Ctrl takes precedence over Alt.
  const Case cases[] = {
      {kNone, R"({"generation":3,"mode":"queue","text":"hi","type":"submit"})"},
      {kCtrl, R"({"generation":3,"mode":"steer","text":"hi","type":"submit"})"},
      {kAlt, R"({"generation":3,"mode":"interrupt","text":"hi","type":"submit"})"},
      {kCtrl | kAlt, R"({"generation":3,"mode":"steer","text":"hi","type":"submit"})"},
  };
  for (const Case& c : cases) {
    type("hi");
    // Following is switched off before each press, so the check below proves that submitting turns
    // it back on rather than finding it already set.
    state.follow = false;
    press(key(Key::Enter, c.modifiers));
    EXPECT_EQ(sent(), Lines{c.line});
    EXPECT_EQ(state.composer.text, "");
    // The submitted text is appended to the history that Up recalls, while the composer itself is
    // emptied.
    EXPECT_EQ(state.composer.sent.back(), "hi");
    EXPECT_TRUE(state.follow);
  }
}

TEST_F(Composer, ShiftEnterBreaksTheLine) {
  type("a");
  press(key(Key::Enter, kShift));
  type("b");
  EXPECT_EQ(state.composer.text, "a\nb");
  EXPECT_EQ(sent(), Lines{});
}

TEST_F(Composer, EnterOnABlankComposerSendsOnlyWithAttachments) {
  // A space followed by an ideographic space counts as blank, so Enter neither sends nor clears
  // the text.
  type(" \u3000");
  press(key(Key::Enter));
  EXPECT_EQ(sent(), Lines{});
  EXPECT_EQ(state.composer.text, " \u3000");

  set_composer("");
  // With two attachments an empty composer still submits, in queue mode with empty text.
  state.snapshot.attachments = 2;
  press(key(Key::Enter));
  EXPECT_EQ(sent(), Lines{R"({"generation":3,"mode":"queue","text":"","type":"submit"})"});
}

TEST_F(Composer, UpAndDownRecallHistoryOnOneLineAndMoveBetweenLines) {
  state.composer.sent = {"first", "second"};
  // A recall index equal to the history size, 2, means nothing is recalled yet, so the first Up
  // takes the newest entry.
  state.composer.recall = 2;
  press(key(Key::Up));
  EXPECT_EQ(state.composer.text, "second");
  press(key(Key::Up));
  // A third Up would go before "first", so recall stays at the oldest entry, with the cursor at
  // its end, offset 5.
  press(key(Key::Up));
  EXPECT_EQ(state.composer.text, "first");
  EXPECT_EQ(state.composer.cursor, 5u);
  press(key(Key::Down));
  // Two Downs walk past the newest entry and back to an empty composer.
  press(key(Key::Down));
  EXPECT_EQ(state.composer.text, "");

  // With two lines the arrows move the cursor instead of recalling: from the end, column 2 of
  // "cd", Up lands on column 2 of "ab", offset 2.
  set_composer("ab\ncd");
  press(key(Key::Up));
  EXPECT_EQ(state.composer.text, "ab\ncd");
  EXPECT_EQ(state.composer.cursor, 2u) << "the cursor moved a line up";
  press(key(Key::Down));
  EXPECT_EQ(state.composer.cursor, 5u);
}

// A recalled message of several lines is walked past like any other until it is edited;
// then the arrows move between its lines.
TEST_F(Composer, UpAndDownWalkPastARecalledMessageOfSeveralLines) {
  // Recall starts past the newest of three entries, with "draft" in the composer.
  state.composer.sent = {"one", "two\nlines", "three"};
  state.composer.recall = 3;
  set_composer("draft");
  // Each recalled entry puts the cursor at its end, 9 for "two\nlines". Once '!' edits it the
  // cursor sits at 10, column 6 of "lines!", and Up moves to "two", clamping column 6 to that
  // line's length, 3.
  const struct {
    KeyEvent key;
    std::string text;
    std::size_t cursor;
  } steps[] = {
      {key(Key::Up), "three", 5},          {key(Key::Up), "two\nlines", 9},
      {key(Key::Up), "one", 3},            {key(Key::Down), "two\nlines", 9},
      {key(Key::Down), "three", 5},        {key(Key::Up), "two\nlines", 9},
      {ch(U'!'), "two\nlines!", 10},       {key(Key::Up), "two\nlines!", 3},
  };
  // Steps run in order because each depends on the recall position left by the one before, and the
  // index in the message locates a failing step.
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    press(steps[i].key);
    EXPECT_EQ(state.composer.text, steps[i].text) << "step " << i;
    EXPECT_EQ(state.composer.cursor, steps[i].cursor) << "step " << i;
  }
}

TEST_F(Composer, PageKeysScrollTheTranscriptFromWhereItShows) {
  // A followed transcript shows its end, so the first PageUp starts from max_top 25, moves a page
  // of 10 to 15 and ends following.
  state.cache.max_top = 25;
  press(key(Key::PageUp));
  EXPECT_EQ(state.transcript_offset, 15u);
  EXPECT_FALSE(state.follow);
  press(key(Key::PageUp));
  // These go from 15 to 5 and then to 0, where the offset clamps instead of going below zero.
  press(key(Key::PageUp));
  EXPECT_EQ(state.transcript_offset, 0u);
  press(key(Key::PageDown));
  EXPECT_EQ(state.transcript_offset, 10u);

  // At the end of a followed transcript PageDown stays at the end and stops following.
  state.follow = true;
  // The stored offset is 10, but while following the view counts as at 25, so PageDown clamps at
  // max_top and still turns following off.
  press(key(Key::PageDown));
  EXPECT_EQ(state.transcript_offset, 25u);
  EXPECT_FALSE(state.follow);
}

TEST_F(Composer, TabOnAnEmptyComposerStartsTargetModeAtTheNewestTarget) {
  // There are three targets, so Tab picks the last, index 2.
  set_targets({{0, 1}, {4, 6}, {9, 9}});
  press(key(Key::Tab));
  EXPECT_TRUE(state.target_mode);
  EXPECT_EQ(state.target_index, 2u);
  EXPECT_EQ(sent(), Lines{});
}

TEST_F(Composer, TabOtherwiseAsksForCompletion) {
  press(key(Key::Tab));
  EXPECT_EQ(sent(), Lines{R"({"generation":3,"prefix":"","text":"","type":"complete"})"})
      << "no targets";
  // The completion prefix is the whole composer text and its text is the last word, "abc". Tab
  // inserts nothing.
  type("see abc");
  press(key(Key::Tab));
  EXPECT_EQ(sent(), Lines{R"({"generation":3,"prefix":"see abc","text":"abc","type":"complete"})"});
  EXPECT_EQ(state.composer.text, "see abc") << "no spaces inserted";
  EXPECT_FALSE(state.target_mode);
}

TEST_F(Composer, EscTwiceWithinASecondAndAHalfCancels) {
  // Each Esc is timed from the previous Esc, including one that cancelled. 1000 is 1000 ms after
  // 0, 2400 is 1400 after 1000, 4000 is 1600 after 2400, 5499 is 1499 after 4000, and 7000 is 1501
  // after 5499.
  const std::pair<std::chrono::milliseconds, bool> presses[] = {{0ms, false},   {1000ms, true},
                                                                {2400ms, true}, {4000ms, false},
                                                                {5499ms, true}, {7000ms, false}};
  // The first Esc, at 0, does not cancel, because the fixture's last Esc lies two seconds before
  // start.
  for (const auto& [at, cancels] : presses) {
    now = start + at;
    press(key(Key::Esc));
    EXPECT_EQ(sent(), cancels ? Lines{R"({"text":"","type":"cancel"})"} : Lines{}) << at.count();
  }
}

TEST_F(Composer, CtrlEndFollowsAndPutsTheCursorAtTheEnd) {
  set_composer("ab\ncd");
  // Cursor 1 with anchor 0 selects "a". Ctrl+End drops the selection and moves to the end of the
  // whole text, offset 5, not just of the line.
  state.composer.cursor = 1;
  state.composer.anchor = 0;
  state.follow = false;
  press(key(Key::End, kCtrl));
  EXPECT_TRUE(state.follow);
  EXPECT_EQ(state.composer.cursor, 5u);
  EXPECT_EQ(state.composer.selected(), "");
  press(key(Key::Home));
  // Home and End stay on the cursor's line, "cd", so End lands at 5 again.
  press(key(Key::End));
  EXPECT_EQ(state.composer.cursor, 5u) << "plain End is the line end";
}

TEST_F(Composer, CtrlCCopiesTheSelectionOrCancels) {
  set_composer("hello world");
  // With the cursor at the end, 11, and anchor 6 the selection is "world". After the anchor is
  // reset, Ctrl+c cancels instead.
  state.composer.anchor = 6;
  press(ctrl(U'c'));
  EXPECT_EQ(sent(), Lines{R"({"text":"world","type":"copy_text"})"});
  state.composer.anchor.reset();
  press(ctrl(U'c'));
  EXPECT_EQ(sent(), Lines{R"({"text":"","type":"cancel"})"});
}

TEST_F(Composer, ControlKeysSendTheirActions) {
  struct Case {
    KeyEvent key;
    const char* line;
  };
  // Ctrl+space and Ctrl with the Null key both start voice. Most actions go out as slash commands,
  // while cycling the agent or effort and the clipboard have their own types with empty text.
  const Case cases[] = {
      {key(Key::BackTab, kShift), R"({"text":"","type":"cycle_agent"})"},
      {ctrl(U' '), R"({"text":"/voice","type":"command"})"},
      {key(Key::Null, kCtrl), R"({"text":"/voice","type":"command"})"},
      {ctrl(U'f'), R"({"text":"/fork","type":"command"})"},
      {ctrl(U'g'), R"({"text":"/agent","type":"command"})"},
      {ctrl(U'i'), R"({"text":"/context","type":"command"})"},
      {ctrl(U'n'), R"({"text":"/new","type":"command"})"},
      {ctrl(U'o'), R"({"text":"/sessions","type":"command"})"},
      {ctrl(U'p'), R"({"text":"/help","type":"command"})"},
      {ctrl(U'r'), R"({"text":"/reconnect","type":"command"})"},
      {ctrl(U's'), R"({"text":"/settings","type":"command"})"},
      {ctrl(U'u'), R"({"text":"/usage","type":"command"})"},
      {ctrl(U't'), R"({"text":"","type":"cycle_effort"})"},
      {ctrl(U'v'), R"({"text":"","type":"clipboard"})"},
  };
  for (const Case& c : cases) {
    press(c.key);
    EXPECT_EQ(sent(), Lines{c.line}) << c.key;
  }
  // None of these keys inserts a character into the composer.
  EXPECT_EQ(state.composer.text, "");
}

TEST_F(Composer, CtrlBTogglesTheSidebarOnlyOnAWideTerminal) {
  // At width 100 Ctrl+b falls back to the sessions command and leaves last_opened alone. At 110
  // and 120 it toggles the sidebar and records "sessions".
  size = {100, 40};
  press(ctrl(U'b'));
  EXPECT_EQ(sent(), Lines{R"({"text":"/sessions","type":"command"})"});
  EXPECT_EQ(state.snapshot.last_opened, "");

  for (std::uint16_t width : {110, 120}) {
    size = {width, 40};
    press(ctrl(U'b'));
    EXPECT_EQ(sent(), Lines{R"({"key":"sessions_sidebar","type":"toggle"})"});
    EXPECT_EQ(state.snapshot.last_opened, "sessions");
  }

  // A failure reading the terminal size makes the press report an error.
  size_error = std::make_error_code(std::errc::io_error);
  EXPECT_TRUE(press(ctrl(U'b')).error);
}

TEST_F(Composer, CtrlETogglesTheLogsViewWithTheDetailsFocus) {
  // Opening the logs also focuses the details and records them as last opened. A second Ctrl+e
  // closes both and sends open false.
  press(ctrl(U'e'));
  EXPECT_TRUE(state.logs_view);
  EXPECT_TRUE(state.details_focus);
  EXPECT_EQ(state.snapshot.last_opened, "details");
  EXPECT_EQ(sent(), Lines{R"({"open":true,"type":"logs"})"});

  // The logs view is on now, but Ctrl+e is none of its keys.
  press(ctrl(U'e'));
  EXPECT_FALSE(state.logs_view);
  EXPECT_FALSE(state.details_focus);
  EXPECT_EQ(sent(), Lines{R"({"open":false,"type":"logs"})"});
}

TEST_F(Composer, CtrlLTogglesTheDetailsSidebarAndFocusesIt) {
  state.snapshot.last_opened = "sessions";
  // The details sidebar replaces "sessions" as last opened and takes the focus.
  press(ctrl(U'l'));
  EXPECT_EQ(sent(), Lines{R"({"key":"details_sidebar","type":"toggle"})"});
  EXPECT_EQ(state.snapshot.last_opened, "details");
  EXPECT_TRUE(state.details_focus);
}

TEST_F(Composer, OtherKeysEditTheText) {
  type("ab");
  // Left puts the cursor between a and b, and Ctrl+j inserts a line break there, so x lands after
  // it, giving "a\nxb". Ctrl+z then undoes only the typed x.
  press(key(Key::Left));
  press(key(Key::Tab, kNone));  // no targets: a completion request, not four spaces
  press(ctrl(U'j'));
  type("x");
  EXPECT_EQ(state.composer.text, "a\nxb");
  press(ctrl(U'z'));
  EXPECT_EQ(state.composer.text, "a\nb");
}

class Chord : public DispatchTest {};

TEST_F(Chord, TheKeyAfterCtrlXWithinThreeSecondsIsAChordKey) {
  struct Case {
    char32_t key;
    const char* line;
  };
  const Case cases[] = {
      {U'c', R"({"text":"","type":"context_popover"})"},
      {U'z', R"({"text":"","type":"update_help"})"},
      {U'?', R"({"text":"/hotkeys","type":"command"})"},
      {U'f', R"({"text":"/fork","type":"command"})"},
      {U'g', R"({"text":"/agent","type":"command"})"},
      {U'i', R"({"text":"/context","type":"command"})"},
      {U'm', R"({"text":"/model","type":"command"})"},
      {U'n', R"({"text":"/new","type":"command"})"},
      {U'o', R"({"text":"/sessions","type":"command"})"},
      {U'r', R"({"text":"/reconnect","type":"command"})"},
      {U's', R"({"text":"/settings","type":"command"})"},
      {U'u', R"({"text":"/usage","type":"command"})"},
      {U'v', R"({"text":"/voice","type":"command"})"},
      {U't', R"({"text":"","type":"cycle_effort"})"},
      {U'b', R"({"key":"sessions_sidebar","type":"toggle"})"},
      {U'l', R"({"key":"details_sidebar","type":"toggle"})"},
      {U'e', R"({"open":true,"type":"logs"})"},
  };
  for (const Case& c : cases) {
    state.logs_view = false;
    // Each pass turns the logs off first, so 'e' sends open true every time.
    press(ctrl(U'x'));
    EXPECT_EQ(state.chord, now);
    // A key exactly three seconds after Ctrl+x still counts, so the limit is inclusive.
    now += 3s;
    press(ch(c.key));
    EXPECT_EQ(sent(), Lines{c.line}) << static_cast<char>(c.key);
    EXPECT_FALSE(state.chord);
  }
  EXPECT_EQ(state.composer.text, "");
}

TEST_F(Chord, AnyOtherKeyEndsTheChordAndDoesNothing) {
  // Every key that is no chord key, Ctrl+n among them, is swallowed: it neither edits "draft" nor
  // sends its usual action.
  for (const KeyEvent& k : {ch(U'q'), key(Key::Enter), key(Key::Esc), ctrl(U'n')}) {
    set_composer("draft");
    press(ctrl(U'x'));
    press(k);
    EXPECT_FALSE(state.chord);
    EXPECT_EQ(state.composer.text, "draft") << k;
  }
  // The swallowed Esc is not recorded as an Esc press, so last_esc keeps its starting value.
  EXPECT_EQ(state.last_esc, start - 2s);
  EXPECT_EQ(sent(), Lines{});
}

TEST_F(Chord, AfterThreeSecondsTheKeyIsTypedAsUsual) {
  press(ctrl(U'x'));
  // Four seconds is past the limit, so the chord has lapsed and 'm' is typed into the composer.
  now += 4s;
  press(ch(U'm'));
  EXPECT_EQ(state.composer.text, "m");
  EXPECT_EQ(sent(), Lines{});
  EXPECT_FALSE(state.chord);
}

TEST_F(Chord, ComesAfterTargetModeAndBeforePrompts) {
  // A prompt with a choice on 'm' is open, yet the chord key wins and sends /model instead of
  // answering.
  state.snapshot.prompt.emplace();
  state.snapshot.prompt->choices = {{"Model", "m", "m"}};
  press(ctrl(U'x'));
  press(ch(U'm'));
  EXPECT_EQ(sent(), Lines{R"({"text":"/model","type":"command"})"});

  // With one target in target mode, Ctrl+x first leaves target mode and then starts a chord.
  set_targets({{0, 0}});
  state.target_mode = true;
  press(ctrl(U'x'));
  EXPECT_FALSE(state.target_mode) << "Ctrl+x left target mode and then started the chord";
  EXPECT_TRUE(state.chord);
}

}  // namespace
}  // namespace orvane::app::testing
