/*
 * Checks how `build` lays out tool blocks: single tool lines, group summary lines, member rows
 * with their output, and members nested inside members. The helpers `tool`, `group` and `member`
 * make `bridge::Content` blocks, each with its own click operation, so `clicks` shows which
 * operation every output line carries. Each test builds a block at a given width with the role
 * palette. It then compares the `styled` markup, and often the click list, line by line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture.hpp"
#include "transcript/build.hpp"

namespace orvane::transcript {
namespace {

const render::Palette kPalette = role_palette();
// Three click payloads with different text, so a click list can tell a group line, a member row
// and a member output row apart.
const bridge::JsonValue kGroupClick{R"({"open":"group"})"};
const bridge::JsonValue kMemberClick{R"({"open":"member"})"};
const bridge::JsonValue kOutputClick{R"({"open":"output"})"};

using Lines = std::vector<std::string>;

// The styled prefix every member output row starts with: two spaces, a rule-coloured bar and a
// space, four columns in all.
const std::string kGutter = "[fg=rule]  \u2502 []";
// Raw bytes of the glyph a running status draws; tests compare bytes, so it is kept as a plain
// string.
const std::string kSpinner = "\xEE\x80\x80";

// A single tool line whose lines carry the group click.
bridge::Content tool(std::string text) {
  bridge::Content block;
  block.kind = "tool";
  block.text = std::move(text);
  block.operation = kGroupClick;
  return block;
}

// A group summary block; `count` defaults to 0, which the summary shows as a blank count column.
bridge::Content group(std::string text, std::uint64_t count = 0) {
  bridge::Content block;
  block.kind = "tool_group";
  block.text = std::move(text);
  block.count = count;
  block.operation = kGroupClick;
  return block;
}

// A group member; `detail` becomes the output rows drawn under the member's row, and an empty
// detail gives none.
bridge::Content member(std::string title, std::string text, std::string detail = "") {
  bridge::Content block;
  block.kind = "tool";
  block.title = std::move(title);
  block.text = std::move(text);
  block.detail = std::move(detail);
  block.operation = kMemberClick;
  return block;
}

// Only the three batch glyphs shown are drawn; any other glyph becomes a space. Only a status of
// exactly "failed" turns the text to the error colour. The CR LF splits the text into two lines,
// and the final line feed adds no empty third line.
TEST(ToolLines, PrefixColourAndCut) {
  struct Case {
    const char* name;
    const char* glyph;
    const char* status;
    Lines expected;
  };
  const Case cases[] = {
      {"no glyph", "", "done", {"[fg=faint]  ls -la[]", "[fg=faint]  abcdefg\u2026[]"}},
      {"batch top",
       "\u250C",
       "",
       {"[fg=faint] \u250Cls -la[]", "[fg=faint] \u250Cabcdefg\u2026[]"}},
      {"batch middle",
       "\u2502",
       "",
       {"[fg=faint] \u2502ls -la[]", "[fg=faint] \u2502abcdefg\u2026[]"}},
      {"batch bottom",
       "\u2514",
       "",
       {"[fg=faint] \u2514ls -la[]", "[fg=faint] \u2514abcdefg\u2026[]"}},
      {"other glyph", "\u251C", "", {"[fg=faint]  ls -la[]", "[fg=faint]  abcdefg\u2026[]"}},
      {"failed", "", "failed", {"[fg=error]  ls -la[]", "[fg=error]  abcdefg\u2026[]"}},
      {"status is exact", "", "Failed", {"[fg=faint]  ls -la[]", "[fg=faint]  abcdefg\u2026[]"}},
  };
  // Every line a tool draws carries the tool's click, so both lines give the group payload.
  for (const Case& c : cases) {
    bridge::Content block = tool("ls -la\r\nabcdefghijkl\n");
    block.batch_glyph = c.glyph;
    block.status = c.status;
    // Width 12: lines are cut to 8 columns, never wrapped.
    const auto out = build(block, 12, kPalette);
    EXPECT_EQ(styled(out), c.expected) << c.name;
    EXPECT_EQ(clicks(out), Lines(2, kGroupClick.text)) << c.name;
  }
  // A tool with no text draws no lines at all.
  EXPECT_TRUE(build(tool(""), 40, kPalette).empty());
}

// The count fills a two-column field: 5 is " 5", anything over 99 shows as 99, and a count of 1
// shows blanks. A running status draws the spinner in the colour the token names, or blue for a
// token that is not known. Any failure swaps the mark for the error cross, whatever the status.
// The failure text is never capped, and with no failures it stays as an empty error span.
TEST(ToolGroup, SummaryLine) {
  struct Case {
    const char* name;
    std::uint64_t count;
    std::uint64_t failures;
    const char* status;
    const char* color;
    std::string expected;
  };
  const Case cases[] = {
      {"done", 5, 0, "done", "",
       "[fg=success]\u2713[][fg=muted] 5[] [fg=text]Ran tools[][fg=error][]"},
      {"count capped at 99", 150, 0, "", "",
       "[fg=success]\u2713[][fg=muted]99[] [fg=text]Ran tools[][fg=error][]"},
      {"single tool shows no count", 1, 0, "", "",
       "[fg=success]\u2713[][fg=muted]  [] [fg=text]Ran tools[][fg=error][]"},
      {"running spins in the token colour", 2, 0, "running", "$ov-purple",
       "[fg=purple]" + kSpinner + "[][fg=muted] 2[] [fg=text]Ran tools[][fg=error][]"},
      {"running falls back to blue", 2, 0, "running", "bogus",
       "[fg=blue]" + kSpinner + "[][fg=muted] 2[] [fg=text]Ran tools[][fg=error][]"},
      {"failures win over running", 4, 3, "running", "$ov-purple",
       "[fg=error]\u2717[][fg=muted] 4[] [fg=text]Ran tools[][fg=error] \u00B7 3 failed[]"},
      {"failure count is not capped", 2, 1234, "", "",
       "[fg=error]\u2717[][fg=muted] 2[] [fg=text]Ran tools[][fg=error] \u00B7 1234 failed[]"},
  };
  // Every summary line carries the group click, whatever its status.
  for (const Case& c : cases) {
    bridge::Content block = group("Ran tools", c.count);
    block.failures = c.failures;
    block.status = c.status;
    block.color = c.color;
    const auto out = build(block, 40, kPalette);
    EXPECT_EQ(styled(out), Lines{c.expected}) << c.name;
    EXPECT_EQ(clicks(out), Lines{kGroupClick.text}) << c.name;
  }
}

// The mark, the count and their spaces take 4 columns, so at width 20 the text gets 16 columns: 15
// letters and the ellipsis.
TEST(ToolGroup, SummaryTextMakesRoomForTheFailures) {
  bridge::Content block = group("abcdefghijklmnopqrstuvwxyz", 2);
  const auto fits = build(block, 20, kPalette);
  EXPECT_EQ(test::plain_text(fits[0].line), "\u2713 2 abcdefghijklmno\u2026");
  EXPECT_EQ(test::line_width(fits[0].line), 20u);

  // " · 3 failed" takes 11 columns, leaving 5 for the text.
  block.failures = 3;
  const auto failed = build(block, 20, kPalette);
  // 4 + 5 + 11 = 20: the text, cut to "abcd…", gives up its columns so that the failure note is
  // never cut.
  EXPECT_EQ(test::plain_text(failed[0].line), "\u2717 2 abcd\u2026 \u00B7 3 failed");
  EXPECT_EQ(test::line_width(failed[0].line), 20u);
}

// Member rows start "  ▸ " with the title padded to 8 columns and one space. A detail line
// indented two spaces with "key: " becomes a key column and a value, and an unindented one is
// muted plain text. The group's own detail is never drawn.
TEST(ToolGroup, MembersWithOutputAndClicks) {
  bridge::Content block = group("Ran 3 tools", 3);
  block.detail = "the group's own detail is not shown";
  bridge::Content read = member("Read", "src/main.rs", "  lines: 120\nfn main() {}");
  read.output_operation = kOutputClick;
  bridge::Content bash = member("Bash", "cargo test", "ok");
  bash.status = "failed";
  bash.batch_glyph = "\u2502";
  bridge::Content search = member("WebSearch", "rust wrap");
  block.members = {read, bash, search};

  // Here the failed Bash member, batched with the bar glyph, is marked with ∥ instead of ▸ and
  // drawn in the error colour.
  const auto out = build(block, 40, kPalette);
  EXPECT_EQ(styled(out),
            (Lines{
                "[fg=success]\u2713[][fg=muted] 3[] [fg=text]Ran 3 tools[][fg=error][]",
                "[fg=muted]  \u25B8 [][fg=muted]Read     src/main.rs[]",
                kGutter + "[fg=muted]lines       [][fg=text]120[]",
                kGutter + "[fg=muted]fn main() {}[]",
                "[fg=muted]  \u2225 [][fg=error]Bash     cargo test[]",
                kGutter + "[fg=muted]ok[]",
                // A title of 8 or more columns is not cut.
                "[fg=muted]  \u25B8 [][fg=muted]WebSearch rust wrap[]",
            }));
  // Output rows carry the member's `output_operation` when it has one (Read); otherwise they fall
  // back to the member click (Bash's "ok").
  EXPECT_EQ(clicks(out),
            (Lines{kGroupClick.text, kMemberClick.text, kOutputClick.text, kOutputClick.text,
                   kMemberClick.text, kMemberClick.text, kMemberClick.text}));
}

// At width 20 the prefix and the padded title take 13 columns, leaving 7 for "a/very…"; the row is
// cut, so the block stays two lines.
TEST(ToolGroup, MemberLabelIsCutNotWrapped) {
  bridge::Content block = group("g");
  block.members = {member("Edit", "a/very/long/path/to/a/file.rs")};
  const auto out = build(block, 20, kPalette);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(styled(out[1].line), "[fg=muted]  \u25B8 [][fg=muted]Edit     a/very\u2026[]");
}

// A member's own members are built as whole blocks after its output rows. The nested tool draws
// its text, not its title, and its gap of 1 puts one empty line before it. The inner group draws
// its own summary and its member rows.
TEST(ToolGroup, NestedMembersAreBuiltAsBlocks) {
  bridge::Content nested = member("ignored", "cargo build");
  nested.gap = 1;
  nested.kind = "tool";
  bridge::Content inner_group = group("Sub-agent", 2);
  inner_group.members = {member("Grep", "TODO")};
  bridge::Content task = member("Task", "explore", "done");
  task.members = {nested, inner_group};
  bridge::Content block = group("Ran tools", 1);
  block.members = {task};

  const auto out = build(block, 40, kPalette);
  EXPECT_EQ(styled(out), (Lines{
                             "[fg=success]\u2713[][fg=muted]  [] [fg=text]Ran tools[][fg=error][]",
                             "[fg=muted]  \u25B8 [][fg=muted]Task     explore[]",
                             kGutter + "[fg=muted]done[]",
                             "",
                             "[fg=faint]  cargo build[]",
                             "[fg=success]\u2713[][fg=muted] 2[] [fg=text]Sub-agent[][fg=error][]",
                             "[fg=muted]  \u25B8 [][fg=muted]Grep     TODO[]",
                         }));
  // The gap line (index 3) carries no click, shown as "-".
  EXPECT_EQ(clicks(out).at(3), "-");
}

// Only the first span of the top group's summary holds the spinner. The running member, its
// "state: running" output and its finished inner group must not contain it anywhere.
TEST(ToolGroup, OnlyTheRunningGlyphSpins) {
  bridge::Content block = group("Working", 2);
  block.status = "running";
  bridge::Content running = member("Bash", "sleep", "  state: running");
  running.status = "running";
  bridge::Content inner = group("inner");
  inner.status = "done";
  running.members = {inner};
  block.members = {running};

  const auto out = build(block, 40, kPalette);
  ASSERT_GT(out.size(), 2u);
  EXPECT_EQ(out[0].line.spans[0].content, kSpinner);
  for (std::size_t i = 0; i < out.size(); ++i) {
    for (std::size_t s = 0; s < out[i].line.spans.size(); ++s) {
      if (i == 0 && s == 0) continue;
      EXPECT_EQ(out[i].line.spans[s].content.find(kSpinner), std::string::npos)
          << "line " << i << " span " << s;
    }
  }
}

// One member-output case: the layout width, the member's detail text, and the styled output rows
// expected after the summary and member row.
struct OutputCase {
  const char* name;
  std::uint16_t width;
  const char* detail;
  Lines expected;
};

// A detail line indented two or three spaces that holds ": " splits at the first one into a muted
// key padded to 12 columns and a value in text colour. Four spaces keep it plain, one space or a
// colon with no space after it make plain text, and unindented lines are muted. Keys of 12 columns
// or more take rows of their own. Values wrap at width less 16, but never narrower than one column
// (width 8 still gets 1), and plain text wraps at width less 4.
TEST(MemberOutput, KeyValueAndPlainForms) {
  const OutputCase cases[] = {
      {"key and value", 40, "  exit: 0", {kGutter + "[fg=muted]exit        [][fg=text]0[]"}},
      {"four spaces keep the plain form", 40, "    exit: 0", {kGutter + "[fg=text]  exit: 0[]"}},
      {"three spaces are still a field",
       40,
       "   exit: 0",
       {kGutter + "[fg=muted]exit        [][fg=text]0[]"}},
      {"split at the first colon",
       40,
       "  a: b: c",
       {kGutter + "[fg=muted]a           [][fg=text]b: c[]"}},
      {"colon without a space", 40, "  key:value", {kGutter + "[fg=text]key:value[]"}},
      {"indented without a colon", 40, "  no field here", {kGutter + "[fg=text]no field here[]"}},
      {"one space is plain text", 40, " x: y", {kGutter + "[fg=text] x: y[]"}},
      {"unindented is muted", 40, "x: y", {kGutter + "[fg=muted]x: y[]"}},
      {"empty line is the gutter alone", 40, "", {kGutter}},
      {"tab in plain text stops at column 8 of the text",
       40,
       "ab\tcd",
       {kGutter + "[fg=muted]ab      cd[]"}},
      {"tab after the two-space indent counts from the text",
       40,
       "  ab\tcd",
       {kGutter + "[fg=text]ab      cd[]"}},
      {"tabs in key and value",
       40,
       "  a\tb: c\td",
       {kGutter + "[fg=muted]a       b   [][fg=text]c       d[]"}},
      {"a tab is measured when wrapping",
       12,
       "ab\tcd",
       {kGutter + "[fg=muted]ab      []", kGutter + "[fg=muted]cd[]"}},
      {"empty value", 40, "  key: ", {kGutter + "[fg=muted]key         []"}},
      {"key of 11 keeps one column before its value",
       40,
       "  abcdefghijk: v",
       {kGutter + "[fg=muted]abcdefghijk [][fg=text]v[]"}},
      {"key of exactly 12 would touch its value, so it takes a row of its own",
       40,
       "  abcdefghijkl: v",
       {kGutter + "[fg=muted]abcdefghijkl[]", kGutter + "[fg=muted]            [][fg=text]v[]"}},
      {"wide key of 12 columns",
       40,
       "  \u540D\u524D\u540D\u524D\u540D\u524D: v",
       {kGutter + "[fg=muted]\u540D\u524D\u540D\u524D\u540D\u524D[]",
        kGutter + "[fg=muted]            [][fg=text]v[]"}},
      {"wider key takes rows of its own",
       40,
       "  abcdefghijklmnopqrst: v",
       {kGutter + "[fg=muted]abcdefghijkl[]", kGutter + "[fg=muted]mnopqrst[]",
        kGutter + "[fg=muted]            [][fg=text]v[]"}},
      {"value wraps at width less 16, under the key column",
       24,
       "  k: aaaa bbbb cccc",
       {kGutter + "[fg=muted]k           [][fg=text]aaaa[]",
        kGutter + "[fg=muted]            [][fg=text]bbbb[]",
        kGutter + "[fg=muted]            [][fg=text]cccc[]"}},
      {"plain text wraps at width less 4",
       12,
       "abcdefghijkl",
       {kGutter + "[fg=muted]abcdefgh[]", kGutter + "[fg=muted]ijkl[]"}},
      {"narrowest value column is one",
       8,
       "  k: ab",
       {kGutter + "[fg=muted]k           [][fg=text]a[]",
        kGutter + "[fg=muted]            [][fg=text]b[]"}},
  };
  for (const OutputCase& c : cases) {
    bridge::Content block = group("g");
    block.members = {member("T", "t", c.detail)};
    // An empty detail has no lines; an empty line needs a line feed after it.
    if (std::string(c.detail).empty()) block.members[0].detail = "\n";
    auto out = build(block, c.width, kPalette);
    ASSERT_GE(out.size(), 2u) << c.name;
    // The first two lines are the group summary and the member row; only the output rows are
    // compared.
    out.erase(out.begin(), out.begin() + 2);
    EXPECT_EQ(styled(out), c.expected) << c.name;
  }
}

// The key column is padded by display columns: two wide characters take 4, so 8 spaces follow to
// reach 12.
TEST(MemberOutput, KeyColumnCountsColumns) {
  bridge::Content block = group("g");
  block.members = {member("T", "t", "  \u540D\u524D: v")};
  const auto out = build(block, 40, kPalette);
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(styled(out[2].line), kGutter + "[fg=muted]\u540D\u524D        [][fg=text]v[]");
}

}  // namespace
}  // namespace orvane::transcript
