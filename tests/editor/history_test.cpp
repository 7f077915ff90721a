/*
 * Checks the editor's record of sent texts: take returns the text, clears the text and both undo
 * stacks, and appends to sent. recall is an index into sent, where sent.size() means the unsent
 * draft is shown. history(true) steps to older entries and history(false) to newer ones, restoring
 * the draft past the newest. marked renders the text with "|" at the cursor, and marked_editor
 * builds an editor from that form.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "editor/editor.hpp"
#include "marked.hpp"

namespace orvane::editor {
namespace {

TEST(EditorHistory, TakeHandsOutTheTextAndStartsOver) {
  Editor e;
  e.insert("hel");
  e.insert("lo");
  // Setting an anchor before undo and redo gives take a selection to discard as well.
  e.anchor = 1;
  e.undo();
  ASSERT_FALSE(e.redo_stack.empty());
  e.redo();

  EXPECT_EQ(e.take(), "hello");
  EXPECT_EQ(marked(e), "|");
  EXPECT_TRUE(e.undo_stack.empty());
  EXPECT_TRUE(e.redo_stack.empty());
  ASSERT_EQ(e.sent.size(), 1u);
  EXPECT_EQ(e.sent.back(), "hello");
  // After take, recall equals sent.size(): past the newest entry, on an empty draft.
  EXPECT_EQ(e.recall, 1u);

  // Nothing to undo into: the sent message does not come back that way.
  e.undo();
  EXPECT_EQ(marked(e), "|");

  e.history(true);
  EXPECT_EQ(marked(e), "hello|");
  e.history(false);
  EXPECT_EQ(marked(e), "|");
}

// An empty take is appended as an entry of its own, and recall moves past it to 2.
TEST(EditorHistory, AnEmptyTextIsRecordedToo) {
  Editor e;
  e.sent = {"one"};
  e.recall = 1;
  EXPECT_EQ(e.take(), "");
  EXPECT_EQ(e.sent, (std::vector<std::string>{"one", ""}));
  EXPECT_EQ(e.recall, 2u);
}

TEST(EditorHistory, RecallStopsAtBothEnds) {
  Editor e;
  e.sent = {"one", "日本"};
  e.recall = 2;
  struct Step {
    bool older;
    const char* state;
    std::size_t recall;
  };
  // From recall 2, going older reaches index 0 and stays there; going newer returns to 2, the
  // empty draft, and stays.
  const Step steps[] = {
      {true, "日本|", 1},  {true, "one|", 0}, {true, "one|", 0},
      {false, "日本|", 1}, {false, "|", 2},   {false, "|", 2},
  };
  for (const Step& step : steps) {
    e.anchor = 0;
    e.history(step.older);
    EXPECT_EQ(marked(e), step.state);
    EXPECT_EQ(e.recall, step.recall);
  }
}

// Browsing the sent texts, as shells do, never loses the message being written: it comes
// back exactly, cursor included, one step past the newest entry.
TEST(EditorHistory, BrowsingKeepsTheUnsentDraft) {
  struct Step {
    char action;  // '^' older, 'v' newer, 'e' type "!", 'u' undo, 't' take
    const char* state;
  };
  struct Case {
    const char* name;
    std::vector<std::string> sent;
    const char* draft;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"up and down", {"one", "two"}, "my |draft",
       {{'^', "two|"}, {'^', "one|"}, {'v', "two|"}, {'v', "my |draft"}, {'v', "my |draft"}}},
      {"no history to recall", {}, "my| draft", {{'^', "my| draft"}, {'v', "my| draft"}}},
      {"down without recalling", {"one"}, "draft|", {{'v', "draft|"}, {'^', "one|"}, {'v', "draft|"}}},
      {"an edited recall is the new draft", {"one", "two"}, "draft|",
       {{'^', "two|"}, {'^', "one|"}, {'e', "one!|"}, {'v', "one!|"}, {'^', "two|"}, {'v', "one!|"}}},
      {"undo after coming back undoes the draft's last edit", {"one"}, "draft|",
       {{'e', "draft!|"}, {'^', "one|"}, {'v', "draft!|"}, {'u', "draft|"}}},
      {"a sent recall leaves no draft behind", {"one"}, "draft|",
       {{'^', "one|"}, {'t', "|"}, {'^', "one|"}, {'v', "|"}}},
      {"an empty draft", {"one"}, "|", {{'^', "one|"}, {'v', "|"}}},
  };
  for (const Case& c : cases) {
    Editor e = marked_editor(c.draft);
    e.sent = c.sent;
    // Starting recall at sent.size() means the editor shows the draft, not an entry.
    e.recall = c.sent.size();
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const Step& step = c.steps[i];
      switch (step.action) {
        case '^': e.history(true); break;
        case 'v': e.history(false); break;
        case 'e': e.insert("!"); break;
        case 'u': e.undo(); break;
        case 't': e.take(); break;
      }
      EXPECT_EQ(marked(e), step.state) << c.name << ", step " << i;
    }
  }
}

// shows_recalled is true only while the text equals the entry at recall.
TEST(EditorHistory, ShowsRecalledOnlyWhileTheRecalledTextIsUnedited) {
  Editor e = marked_editor("draft|");
  e.sent = {"/model", "/help"};
  e.recall = 2;
  EXPECT_FALSE(e.shows_recalled()) << "the draft is no recall";
  e.history(true);
  EXPECT_TRUE(e.shows_recalled());
  e.history(true);
  EXPECT_TRUE(e.shows_recalled());
  e.insert(" x");
  EXPECT_FALSE(e.shows_recalled());
  // Two backspaces remove " x", giving back "/model" exactly, so it counts as recalled again.
  e.backspace();
  e.backspace();
  EXPECT_TRUE(e.shows_recalled()) << "the same text again";
  e.history(false);
  e.history(false);
  EXPECT_FALSE(e.shows_recalled());
}

// Recalling replaces the text outright: no step is saved and the stacks stay as they were.
TEST(EditorHistory, RecallLeavesTheUndoStacksAlone) {
  // Two inserts and one undo leave one step on each stack; the recall must not touch either.
  Editor e;
  e.sent = {"old"};
  e.recall = 1;
  e.insert("a");
  e.insert("b");
  e.undo();
  e.history(true);
  EXPECT_EQ(marked(e), "old|");
  EXPECT_EQ(e.undo_stack.size(), 1u);
  EXPECT_EQ(e.redo_stack.size(), 1u);
}

// 501 takes of "0" to "500" exceed the limit by one, so the oldest, "0", is dropped.
TEST(EditorHistory, KeepsTheLatestFiveHundredTexts) {
  Editor e;
  for (int i = 0; i <= 500; ++i) {
    e.insert(std::to_string(i));
    e.take();
  }
  ASSERT_EQ(e.sent.size(), kHistoryEntries);
  EXPECT_EQ(e.sent.front(), "1");
  EXPECT_EQ(e.sent.back(), "500");
  EXPECT_EQ(e.recall, kHistoryEntries);

  // A longer list handed over from outside is cut down on the next take.
  e.sent.resize(700, "x");
  // This take appends an empty entry to the 700 and then trims the list, keeping the newest, so it
  // ends with "".
  e.take();
  EXPECT_EQ(e.sent.size(), kHistoryEntries);
  EXPECT_EQ(e.sent.back(), "");
}

}  // namespace
}  // namespace orvane::editor
