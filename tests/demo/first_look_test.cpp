// What a first-time user of the demo sees: the tab of a running session, the context and
// keys panels, and quoted messages cut between characters, checked on the lines the
// client receives.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "driver.hpp"
#include "quote.hpp"

namespace orvane::demo {
namespace {

using testing::Driver;

// Returns the first tab whose active flag is set, or nullptr when none is; the tests assert it is
// non-null before reading through it.
const bridge::Session* active_tab(const bridge::Snapshot& s) {
  const auto tab = std::find_if(s.tabs.begin(), s.tabs.end(), [](const bridge::Session& t) { return t.active; });
  return tab == s.tabs.end() ? nullptr : &*tab;
}

// The tab status follows the session: working while the turn runs, input while the permission
// prompt waits, and done once the answer lets the turn finish and the snapshot status is back to
// idle.
TEST(FirstLook, TheTabOfARunningSessionSaysWorkingUntilTheTurnEnds) {
  Driver d;
  d.submit("hello");
  ASSERT_EQ(d.shown().status, "running");
  ASSERT_NE(active_tab(d.shown()), nullptr);
  EXPECT_EQ(active_tab(d.shown())->status, "working");
  d.settle();  // up to the permission prompt
  EXPECT_EQ(active_tab(d.shown())->status, "input");
  d.answer("allow");
  d.settle();
  EXPECT_EQ(d.shown().status, "idle");
  EXPECT_EQ(active_tab(d.shown())->status, "done");
}

TEST(FirstLook, TheContextPanelEndsWithItsHintAndEveryLineHasItsTone) {
  Driver d;
  d.send(d.message("command", "/context"));
  const bridge::Snapshot& s = d.shown();
  ASSERT_FALSE(s.panel_lines.empty());
  EXPECT_EQ(s.panel_lines.back(), "Press Enter to refresh");
  // Equal sizes pair each panel line with a tone, and none of those tones may be the value
  // unknown.
  EXPECT_EQ(s.panel_tones.size(), s.panel_lines.size());
  EXPECT_EQ(std::count(s.panel_tones.begin(), s.panel_tones.end(), "unknown"), 0);
}

// Joins the panel lines, each ended by a newline, so one search covers the whole panel; an empty
// panel gives an empty string.
std::string panel_text(const bridge::Snapshot& s) {
  std::string text;
  for (const std::string& line : s.panel_lines) text += line + "\n";
  return text;
}

TEST(FirstLook, TheKeysPanelListsEveryBoundKeyUnderItsTitleOnce) {
  Driver d;
  d.send(d.message("command", "/hotkeys"));
  ASSERT_EQ(d.shown().panel_title, "Keys");
  const std::string text = panel_text(d.shown());
  // The title travels in panel_title, so a markdown heading with it among the lines would show it
  // twice.
  EXPECT_EQ(text.find("# Keys"), std::string::npos) << "the title again";
  // Every key the client acts on, outside plain typing.
  for (std::string_view key :
       {"`Enter`", "`Ctrl+Enter`", "`Alt+Enter`", "`Shift+Enter`", "`Ctrl+j`", "`Up`", "`Down`", "`Tab`",
        "`Shift+Tab`", "`Esc` `Esc`", "`Ctrl+c`", "`Ctrl+t`", "`Ctrl+v`", "`Ctrl+Space`", "`Left`", "`Right`",
        "`Home`", "`End`", "`Ctrl+a`", "`Backspace`", "`Delete`", "`Ctrl+z`", "`Ctrl+y`", "`Ctrl+q`", "`PageUp`",
        "`PageDown`", "`Ctrl+End`", "`k`", "`j`", "`Space`", "`Ctrl+b`", "`Ctrl+l`", "`Ctrl+e`", "`Ctrl+f`",
        "`Ctrl+g`", "`Ctrl+i`", "`Ctrl+n`", "`Ctrl+o`", "`Ctrl+p`", "`Ctrl+r`", "`Ctrl+s`", "`Ctrl+u`",
        "Ctrl+x, then", "`?`", "`c`", "`m`", "`z`", "`v`", "`Ctrl+d`", "`[`", "`]`", "`r`", "`Shift`+drag"}) {
    // Each key is looked for with its backticks, so a key that is part of a longer one, like Enter
    // inside Ctrl+Enter, still has to appear on its own.
    EXPECT_NE(text.find(key), std::string::npos) << key;
  }
}

TEST(FirstLook, QuotedTextIsCutBetweenGraphemeClusters) {
  const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467";  // 18 bytes, one cluster
  const std::string flag = "\U0001F1EB\U0001F1F7";                          // 8 bytes, one cluster
  struct Case {
    std::string text;
    std::size_t limit;
    std::string expected;
  };
  // Limits count bytes, and the ellipsis goes past them: ab plus the 18-byte family needs 20, so a
  // limit of 10 stops after ab and 20 keeps the emoji; e with its combining accent is one 3-byte
  // cluster, so caf plus it would need 6 of 4.
  const Case cases[] = {
      {"short", 40, "short"},
      {"first line\nsecond line", 40, "first line"},
      {"abcdef", 3, "abc…"},
      {"ab" + family + "cd", 10, "ab…"},
      {"ab" + family + "cd", 20, "ab" + family + "…"},
      {flag + flag, 12, flag + "…"},
      {"cafe\u0301 noir", 4, "caf…"},
      {family, 4, "…"},
  };
  for (const Case& c : cases) EXPECT_EQ(first_line(c.text, c.limit), c.expected) << c.text;
}

TEST(FirstLook, ASessionTitleKeepsAnEmojiWholeAtItsCut) {
  // 38 bytes of text, then a cluster of 18 bytes across the 40-byte title limit.
  const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467";
  Driver d;
  d.submit(std::string(38, 'a') + family + " more");
  // The 38 bytes plus the 18-byte cluster make 56, past the 40-byte limit, so the cut falls before
  // the whole emoji rather than inside it.
  EXPECT_EQ(d.shown().title, std::string(38, 'a') + "…");
  ASSERT_NE(active_tab(d.shown()), nullptr);
  EXPECT_EQ(active_tab(d.shown())->title, d.shown().title);
}

}  // namespace
}  // namespace orvane::demo
