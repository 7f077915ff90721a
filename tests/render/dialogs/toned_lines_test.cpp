/*
 * Checks toned_lines, which turns text lines paired with tone names into styled tui::Lines wrapped
 * to a width. styled() writes each line as bracketed style runs named with the test palette;
 * plain() drops the styles. The tests cover the tone-to-colour map, the key and value split of
 * "kv" lines, the pairing of lines with tones, and hanging-indent wrapping.
 */
#include "render/dialogs/toned_lines.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/line_text.hpp"

namespace orvane::render::dialogs {
namespace {

using Rows = std::vector<std::string>;

// Shared by toned_lines and test::color_names so style names in expectations match the colours
// used.
const Palette kPalette = Palette::make(false);

// Each line becomes "[style]text[]" runs, with unstyled text left bare.
Rows styled(const std::vector<tui::Line>& lines) {
  const test::ColorNames names = test::color_names(kPalette);
  Rows out;
  for (const tui::Line& line : lines) out.push_back(test::line_text(line, names));
  return out;
}

Rows plain(const std::vector<tui::Line>& lines) {
  Rows out;
  for (const tui::Line& line : lines) out.push_back(test::plain_text(line));
  return out;
}

TEST(TonedLines, ToneChoosesTheColour) {
  struct Case {
    const char* tone;
    const char* text;
    const char* expected;
  };
  // "kv" splits at the first ": ", not at a bare colon, so "no separator:here" stays whole. Spaces
  // before the key stay unstyled, and a later ": " belongs to the value. Tone names are matched
  // case-sensitively: "OK" falls to muted like "note" and the empty tone.
  const Case cases[] = {
      {"ok", "passed", "[fg=success]passed[]"},
      {"add", "added", "[fg=success]added[]"},
      {"del", "gone", "[fg=error]gone[]"},
      {"bad", "broken", "[fg=error]broken[]"},
      {"critical", "down", "[fg=error]down[]"},
      {"warn", "slow", "[fg=warning]slow[]"},
      {"hunk", "@@ -1 +1 @@", "[fg=purple]@@ -1 +1 @@[]"},
      {"title", "Servers", "[bold fg=text]Servers[]"},
      {"header", "Tools", "[bold fg=text]Tools[]"},
      {"label", "name", "[fg=faint]name[]"},
      {"dim", "off", "[fg=faint]off[]"},
      {"unknown", "?", "[fg=faint]?[]"},
      {"kv", "  model: gpt", "  [fg=faint]model: [][fg=text]gpt[]"},
      {"kv", "no separator:here", "[fg=text]no separator:here[]"},
      {"kv", "url: http://a: b", "[fg=faint]url: [][fg=text]http://a: b[]"},
      {"note", "aside", "[fg=muted]aside[]"},
      {"", "plain", "[fg=muted]plain[]"},
      {"OK", "case matters", "[fg=muted]case matters[]"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(styled(toned_lines({c.text}, {c.tone}, 40, kPalette)), Rows{c.expected}) << c.tone;
  }
}

TEST(TonedLines, OnlyLinesWithATone) {
  // Lines pair with tones by position, and the output stops at the shorter list: three lines with
  // two tones give two, and one line with two tones gives one.
  EXPECT_EQ(plain(toned_lines({"a", "b", "c"}, {"ok", "ok"}, 20, kPalette)), (Rows{"a", "b"}));
  EXPECT_EQ(plain(toned_lines({"a"}, {"ok", "ok"}, 20, kPalette)), (Rows{"a"}));
}

TEST(TonedLines, WrapsUnderAHangingIndent) {
  const std::string word(40, 'x');
  struct Case {
    const char* name;
    std::string line;
    std::uint16_t width;
    Rows rows;
  };
  // Text fills width minus indent minus 2 columns, and wrapped rows indent two columns further. At
  // width 40, indent 4 leaves 34 columns under a 6-column hang. An indent of 30 is capped at 20,
  // leaving 18 columns per row. At width 0 the cap makes the indent 0 and the four-column floor
  // wraps "abcde" after "abcd".
  const Case cases[] = {
      {"indent 4 at width 40 wraps at 34",
       "    " + word,
       40,
       {"    " + std::string(34, 'x'), "      " + std::string(6, 'x')}},
      {"indent capped at half the width",
       std::string(30, ' ') + word,
       40,
       {std::string(20, ' ') + std::string(18, 'x'), std::string(22, ' ') + std::string(18, 'x'),
        std::string(22, ' ') + std::string(4, 'x')}},
      {"no-break space counts as indent", "\u00a0ab", 40, {"  ab"}},
      {"a tab indents to the next tab stop", "\tab", 40, {"        ab"}},
      {"a tab inside the text", "ab\tc", 40, {"ab      c"}},
      {"wrapping measures the expanded tab", "ab\tcdefgh", 10, {"ab      ", "  cdefgh"}},
      {"a line feed is a space", "alpha\nbeta", 40, {"alpha beta"}},
      {"never narrower than four columns", "abcdefgh", 3, {"abcd", "  efgh"}},
      {"width 0", "  abcde", 0, {"abcd", "  e"}},
  };
  for (const auto& c : cases) {
    // Every case uses "warn" so only layout differs; plain() ignores the colour.
    EXPECT_EQ(plain(toned_lines({c.line}, {"warn"}, c.width, kPalette)), c.rows) << c.name;
  }
}

}  // namespace
}  // namespace orvane::render::dialogs
