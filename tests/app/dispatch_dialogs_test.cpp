/*
 * Checks how keys are routed when a prompt, a form or a list panel is open in the snapshot, and
 * which protocol lines each key sends. Prompt tests answer permission prompts and questions by
 * choice key, by selection or by typed text. Form tests edit state.form_editor, count the edits,
 * and save, delete or close. Panel tests filter and pick items, scroll the panel text and step
 * through the navigation. Each check expects sent() to hold only the lines since its previous
 * call, written as JSON with keys in alphabetical order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dispatch_fixture.hpp"
#include "unicode/case.hpp"

namespace orvane::app::testing {
namespace {

using Lines = std::vector<std::string>;

class Prompt : public DispatchTest {
 protected:
  // There are four choices, and the fourth field true marks No as disabled. No and Never share the
  // key n, so the key alone does not decide the answer.
  void SetUp() override {
    state.snapshot.generation = 2;
    state.snapshot.prompt.emplace();
    state.snapshot.prompt->kind = "permission";
    state.snapshot.prompt->id = "p1";
    state.snapshot.prompt->choices = {{"Yes", "allow", "y"},
                                      {"No", "deny", "n", true},
                                      {"Always", "always", "a"},
                                      {"Never", "never", "n"}};
  }
};

TEST_F(Prompt, AChoiceKeyAnswersWithTheFirstEnabledChoiceOfThatKey) {
  // 'n' skips the disabled No and answers with Never, the first enabled choice on that key.
  press(ch(U'n'));
  EXPECT_EQ(sent(), Lines{R"({"generation":2,"text":"p1","type":"answer","value":"never"})"});
  // Without Never, 'n' finds only the disabled No. Uppercase 'Y' does not match 'y', and 'x' is no
  // choice key.
  state.snapshot.prompt->choices.pop_back();
  press(ch(U'n'));
  press(ch(U'Y'));
  press(ch(U'x'));
  EXPECT_EQ(sent(), Lines{}) << "disabled, other case, no such key";
  press(ch(U'y'));
  EXPECT_EQ(sent(), Lines{R"({"generation":2,"text":"p1","type":"answer","value":"allow"})"});
  EXPECT_EQ(state.composer.text, "");
}

TEST_F(Prompt, ArrowsMoveTheSelectionAndEnterAnswersUnlessDisabled) {
  // The selection starts at 0 and clamps at both ends. Up at 0 stays at 0, Tab moves down like
  // Down, and Down at the last choice, 3, stays at 3.
  const std::pair<KeyEvent, std::size_t> steps[] = {{key(Key::Up), 0},   {key(Key::Down), 1},
                                                    {key(Key::Tab), 2},  {key(Key::Down), 3},
                                                    {key(Key::Down), 3}, {key(Key::Up), 2}};
  for (const auto& [k, selection] : steps) {
    press(k);
    EXPECT_EQ(state.selection, selection) << k;
  }
  // Enter at 2 answers Always. At 1 the choice is disabled and 9 is past the four choices, so
  // neither of the later presses sends.
  press(key(Key::Enter));
  EXPECT_EQ(sent(), Lines{R"({"generation":2,"text":"p1","type":"answer","value":"always"})"});
  state.selection = 1;
  press(key(Key::Enter));
  state.selection = 9;
  press(key(Key::Enter));
  EXPECT_EQ(sent(), Lines{});
}

TEST_F(Prompt, PageKeysScrollTheBodyAndCtrlCCancels) {
  // Pages move the body by 10: to 10, then 20, then back to 10. The next PageUp reaches 0, and the
  // one after clamps at 0.
  press(key(Key::PageDown));
  press(key(Key::PageDown));
  press(key(Key::PageUp));
  EXPECT_EQ(state.panel_scroll, 10u);
  press(key(Key::PageUp));
  press(key(Key::PageUp));
  EXPECT_EQ(state.panel_scroll, 0u);
  press(ctrl(U'c'));
  EXPECT_EQ(sent(), Lines{R"({"text":"","type":"cancel"})"});
}

// Esc answers with the choice that denies, as the hint says, and does nothing where no
// enabled choice does.
TEST_F(Prompt, EscAnswersWithTheDenyingChoice) {
  struct Case {
    const char* name;
    std::string kind;
    std::vector<bridge::Choice> choices;
    Lines want;
  };
  // In these cases only a choice with the value deny counts as the denial. Never on key n does
  // not, a disabled Deny leaves Esc doing nothing, and question prompts deny the same way as
  // permission prompts.
  const std::string denied = R"({"generation":2,"text":"p1","type":"answer","value":"deny"})";
  const Case cases[] = {
      {"permission", "permission", {{"Allow", "allow", "y"}, {"Deny", "deny", "n"}}, {denied}},
      {"question", "question", {{"Deny", "deny", "n"}}, {denied}},
      {"disabled denial", "permission", {{"Allow", "allow", "y"}, {"Deny", "deny", "n", true}}, {}},
      {"no denial", "permission", {{"Allow", "allow", "y"}, {"Never", "never", "n"}}, {}},
  };
  for (const Case& c : cases) {
    state.snapshot.prompt->kind = c.kind;
    state.snapshot.prompt->choices = c.choices;
    press(key(Key::Esc));
    EXPECT_EQ(sent(), c.want) << c.name;
    // Esc never puts text into the typed answer.
    EXPECT_EQ(state.answer.text, "") << c.name;
  }
}

TEST_F(Prompt, AQuestionTakesATypedAnswerOnOneLine) {
  // In a question, typed letters go to state.answer, including s, which is Skip's choice key.
  state.snapshot.prompt->kind = "question";
  state.snapshot.prompt->choices = {{"Skip", "skip", "s"}};
  type("yes");
  // Ctrl+j adds no line break. Left and Backspace remove the e of "yes", leaving "ys" with the
  // cursor after the y, so the space typed next gives "y s".
  press(ctrl(U'j'));
  press(key(Key::Left));
  press(key(Key::Backspace));
  EXPECT_EQ(state.answer.text, "ys") << "no line breaks; editing keys work";
  EXPECT_EQ(sent(), Lines{});
  type(" ");
  press(key(Key::Enter));
  EXPECT_EQ(sent(), Lines{R"({"generation":2,"text":"p1","type":"answer","value":"y s"})"});
  // Sending clears the typed answer and leaves the composer untouched.
  EXPECT_EQ(state.answer.text, "");
  EXPECT_EQ(state.composer.text, "");
}

// Enter sends a typed answer; without one, blanks included, it answers with the
// highlighted choice unless that is disabled.
TEST_F(Prompt, EnterInAQuestionAnswersTheTextOrElseTheHighlightedChoice) {
  state.snapshot.prompt->kind = "question";
  // The true field marks Later as disabled.
  state.snapshot.prompt->choices = {{"Skip", "skip", "s"}, {"Later", "later", "l", true}};
  struct Case {
    std::string typed;
    std::size_t selection;
    Lines want;
  };
  // Blank text counts as none, so "  " falls back to the highlighted choice: Skip at 0, and
  // nothing at the disabled Later. Non-blank text is sent as typed, with its leading space.
  const Case cases[] = {
      {"", 0, {R"({"generation":2,"text":"p1","type":"answer","value":"skip"})"}},
      {"  ", 0, {R"({"generation":2,"text":"p1","type":"answer","value":"skip"})"}},
      {"  ", 1, {}},
      {" yes", 1, {R"({"generation":2,"text":"p1","type":"answer","value":" yes"})"}},
  };
  for (const Case& c : cases) {
    // The answer is cleared before each case so that typed text does not pile up across cases.
    state.answer = {};
    type(c.typed);
    state.selection = c.selection;
    press(key(Key::Enter));
    EXPECT_EQ(sent(), c.want) << "'" << c.typed << "' on choice " << c.selection;
  }
}

class Form : public DispatchTest {
 protected:
  void SetUp() override {
    // The form editor holds "body" with the cursor at its end, 4, and form lines carry generation
    // 5.
    state.snapshot.generation = 5;
    state.snapshot.form.emplace();
    state.snapshot.form->id = "f1";
    state.form_editor.text = "body";
    state.form_editor.cursor = 4;
  }
};

TEST_F(Form, TypingEditsTheFormAndCountsChanges) {
  // The clock moves a second past start, so the check below shows that form_last_edit takes the
  // current time.
  now += 1s;
  type("!");
  // In a form, Enter inserts a line break instead of submitting. The typed character and the break
  // count one edit each, 2.
  press(key(Key::Enter));
  EXPECT_EQ(state.form_editor.text, "body!\n");
  EXPECT_EQ(state.form_edits, 2u);
  EXPECT_EQ(state.form_last_edit, now);
  press(key(Key::Left));
  // Left steps back over the line break, so Backspace deletes "!" and counts a third edit. Cursor
  // moves and paging count none.
  press(key(Key::Backspace, kNone));
  EXPECT_EQ(state.form_edits, 3u);
  press(key(Key::Left));
  press(key(Key::PageDown));
  EXPECT_EQ(state.form_edits, 3u) << "moves change nothing";
  EXPECT_EQ(state.composer.text, "");
  EXPECT_EQ(sent(), Lines{});
}

TEST_F(Form, CtrlSSavesAndCtrlDDeletes) {
  // The save's revision is the edit count, 7, and saving clears the last edit time.
  state.form_edits = 7;
  state.form_last_edit = now;
  press(ctrl(U's'));
  EXPECT_EQ(sent(),
            Lines{R"({"body":"body","form":"f1","generation":5,"revision":7,"type":"save"})"});
  EXPECT_FALSE(state.form_last_edit);
  press(ctrl(U'd'));
  EXPECT_EQ(sent(), Lines{R"({"text":"","type":"form_delete"})"});
}

TEST_F(Form, CtrlCCopiesASelection) {
  // Anchor 1 with the cursor at 4 selects "ody".
  state.form_editor.anchor = 1;
  press(ctrl(U'c'));
  EXPECT_EQ(sent(), Lines{R"({"text":"ody","type":"copy_text"})"});
}

TEST_F(Form, ClosingSavesOrLeavesADraftUnlessSecret) {
  struct Case {
    bool autosave;
    bool secret;
    KeyEvent key;
    Lines lines;
  };
  const char* dismiss = R"({"text":"","type":"dismiss"})";
  // An autosave form saves on close even when secret. Without autosave, a form that is not secret
  // sends a draft, and a secret one sends only the dismiss. Esc and Ctrl+c close alike, and the
  // revision 1 is the edit count.
  const Case cases[] = {
      {true,
       false,
       key(Key::Esc),
       {R"({"body":"body","form":"f1","generation":5,"revision":1,"type":"save"})", dismiss}},
      {true,
       true,
       ctrl(U'c'),
       {R"({"body":"body","form":"f1","generation":5,"revision":1,"type":"save"})", dismiss}},
      {false,
       false,
       key(Key::Esc),
       {R"({"body":"body","form":"f1","generation":5,"revision":1,"type":"form_draft"})", dismiss}},
      {false, true, ctrl(U'c'), {dismiss}},
  };
  for (const Case& c : cases) {
    state.snapshot.form->autosave = c.autosave;
    state.snapshot.form->secret = c.secret;
    state.form_edits = 1;
    state.form_last_edit = now;
    press(c.key);
    EXPECT_EQ(sent(), c.lines) << c.autosave << c.secret;
    EXPECT_FALSE(state.form_last_edit);
  }
}

class Panel : public DispatchTest {
 protected:
  // The Models title turns on model sorting, which is checked below. Each item's command is
  // "/model " plus its lowercased label.
  void SetUp() override {
    state.snapshot.generation = 6;
    state.snapshot.panel_title = "Models · openai";
    for (const char* label : {"GPT-5", "gpt-4o", "Claude", "Éclair"}) {
      bridge::Item item;
      item.label = label;
      item.command = "/model " + unicode::to_lower(label);
      state.snapshot.items.push_back(item);
    }
  }
};

TEST_F(Panel, TypingFiltersAndResetsTheSelection) {
  state.selection = 2;
  // Filtering ignores case, so "gP" matches the two labels that begin with g. Typing resets the
  // selection to 0, and Down stops at the second match, 1.
  type("gP");
  EXPECT_EQ(state.panel_filter, "gP");
  EXPECT_EQ(state.selection, 0u);
  press(key(Key::Down));
  press(key(Key::Down));
  EXPECT_EQ(state.selection, 1u) << "two items match, whatever their case";
  press(key(Key::Enter));
  EXPECT_EQ(sent(), Lines{R"({"generation":6,"text":"/model gpt-4o","type":"pick"})"});
  // Backspace removes one character of the filter and also resets the selection.
  press(key(Key::Backspace));
  EXPECT_EQ(state.panel_filter, "g");
  EXPECT_EQ(state.selection, 0u);
  EXPECT_EQ(state.composer.text, "");
}

TEST_F(Panel, NonAsciiLettersMatchInEitherCase) {
  // "éC" matches only the label that starts with É, so Down stays at 0. Backspace removes the C
  // and leaves the é whole.
  type("éC");
  press(key(Key::Down));
  EXPECT_EQ(state.selection, 0u) << "one match";
  press(key(Key::Enter));
  EXPECT_EQ(sent(), Lines{R"({"generation":6,"text":"/model éclair","type":"pick"})"});
  press(key(Key::Backspace));
  EXPECT_EQ(state.panel_filter, "é");
}

TEST_F(Panel, ListKeys) {
  struct Case {
    KeyEvent key;
    Lines lines;
  };
  // The filter "x" matches nothing, so Enter has nothing to pick. The favorite line carries the
  // filter and the selection as they stand.
  state.panel_filter = "x";
  state.selection = 0;
  const Case cases[] = {
      {key(Key::Enter), {}},  // nothing matches "x"
      {ctrl(U'f'), {R"({"filter":"x","selection":0,"type":"favorite"})"}},
      {ctrl(U'r'), {R"({"text":"","type":"refresh_models"})"}},
      {ctrl(U's'), {R"({"text":"","type":"model_sort"})"}},
      {ctrl(U'n'), {}},
      {key(Key::Left), {}},
      {key(Key::Esc), {R"({"text":"","type":"dismiss"})"}},
      {ctrl(U'c'), {R"({"text":"","type":"dismiss"})"}},
  };
  // Ctrl+n and Left, with no navigation set, send nothing here, while both Esc and Ctrl+c dismiss.
  for (const Case& c : cases) {
    press(c.key);
    EXPECT_EQ(sent(), c.lines) << c.key;
  }
  // Under a title without Models, Ctrl+s does nothing.
  state.snapshot.panel_title = "Sessions";
  press(ctrl(U's'));
  EXPECT_EQ(sent(), Lines{}) << "sorting is for model lists";
}

TEST_F(Panel, TabAndPageKeysGiveTheTextTheKeyboard) {
  // Tab gives the keyboard to the panel text. There arrows scroll by 1 and pages by 10, giving 1,
  // 2, 1, 11, 1 and 0, and Up at 0 clamps.
  press(key(Key::Tab));
  EXPECT_TRUE(state.panel_text_focus);
  const std::pair<Key, std::size_t> steps[] = {{Key::Down, 1},      {Key::Down, 2},   {Key::Up, 1},
                                               {Key::PageDown, 11}, {Key::PageUp, 1}, {Key::Up, 0},
                                               {Key::Up, 0}};
  for (const auto& [k, scroll] : steps) {
    press(key(k));
    EXPECT_EQ(state.panel_scroll, scroll) << key(k);
  }
  // While the text has the focus, typing does not filter, and Enter returns the focus to the list
  // without picking.
  type("ab");
  EXPECT_EQ(state.panel_filter, "") << "typing does not filter";
  press(key(Key::Enter));
  EXPECT_FALSE(state.panel_text_focus);
  EXPECT_EQ(sent(), Lines{});

  // PageDown from the list also moves the focus to the text and scrolls a page, from 0 to 10. Tab
  // then gives the focus back.
  press(key(Key::PageDown));
  EXPECT_TRUE(state.panel_text_focus);
  EXPECT_EQ(state.panel_scroll, 10u);
  press(key(Key::Tab));
  EXPECT_FALSE(state.panel_text_focus);
}

TEST_F(Panel, WithoutItemsKeysScrollTheText) {
  // With no items, Tab does not move the focus, yet PageDown and Down still scroll the text by 10
  // and 1, to 11.
  state.snapshot.items.clear();
  press(key(Key::Tab));
  EXPECT_FALSE(state.panel_text_focus);
  press(key(Key::PageDown));
  press(key(Key::Down));
  EXPECT_EQ(state.panel_scroll, 11u);
  EXPECT_FALSE(state.panel_text_focus);
  press(key(Key::Esc));
  EXPECT_EQ(sent(), Lines{R"({"text":"","type":"dismiss"})"});
}

TEST_F(Panel, LeftAndRightStepThroughTheNavigationSkippingHeadings) {
  // The third field true marks Group and More as headings, so only entries 1, 2 and 4 can be
  // selected. Right from 2 skips heading 3 and reaches 4, Left from 2 reaches 1, and neither end
  // wraps.
  state.snapshot.nav =
      bridge::Nav{{{"Group", "", true}, {"a", ""}, {"b", ""}, {"More", "", true}, {"c", ""}}, 2};
  struct Case {
    std::int64_t selected;
    Key key;
    Lines lines;
  };
  const Case cases[] = {
      {2, Key::Right, {R"({"generation":6,"text":"4","type":"nav_select"})"}},
      {2, Key::Left, {R"({"generation":6,"text":"1","type":"nav_select"})"}},
      {1, Key::Left, {}},
      {4, Key::Right, {}},
      {-3, Key::Right, {R"({"generation":6,"text":"1","type":"nav_select"})"}},
      {40, Key::Left, {R"({"generation":6,"text":"4","type":"nav_select"})"}},
      {INT64_MAX, Key::Right, {}},
      {INT64_MIN, Key::Left, {}},
  };
  // Selections out of range clamp into the list: -3 with Right goes to 1, and 40 with Left goes to
  // 4. The extreme int64 values send nothing in their direction.
  for (const Case& c : cases) {
    state.snapshot.nav->selected = c.selected;
    press(key(c.key));
    EXPECT_EQ(sent(), c.lines) << c.selected << key(c.key);
  }
  // A non-empty filter keeps Right for itself.
  state.panel_filter = "a";
  press(key(Key::Right));
  EXPECT_EQ(sent(), Lines{}) << "a filter keeps the arrows for itself";
}

TEST_F(Panel, ProviderUsageRefreshes) {
  // On the provider usage panel without items, plain 'r' and Ctrl+u both refresh it by sending
  // /usage.
  state.snapshot.panel_title = "Provider usage";
  state.snapshot.items.clear();
  press(ch(U'r'));
  press(ctrl(U'u'));
  EXPECT_EQ(sent(), (Lines{R"({"text":"/usage","type":"command"})",
                           R"({"text":"/usage","type":"command"})"}));
}

TEST_F(Panel, TheContextPanelRefreshesOnEnter) {
  // The context panel's title carries a suffix, yet Enter still sends /context, and the other keys
  // still move through the items.
  state.snapshot.panel_title = "Context · as of 12:00";
  press(key(Key::Enter));
  EXPECT_EQ(sent(), Lines{R"({"text":"/context","type":"command"})"});
  press(key(Key::Down));
  EXPECT_EQ(state.selection, 1u) << "other keys are the panel's";
  press(key(Key::Esc));
  EXPECT_EQ(sent(), Lines{R"({"text":"","type":"dismiss"})"});
}

}  // namespace
}  // namespace orvane::app::testing
