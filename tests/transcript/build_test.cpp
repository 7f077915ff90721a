/*
 * Tests build, which lays out one bridge::Content block as lines for a given width and palette,
 * each line carrying the block's operation as its click or none. The fixture helpers render a line
 * as text with its style in brackets, as [fg=text]ls[], and a click as its operation text or a
 * dash. The kind field picks the layout, with any other name taking the generic one, and gap puts
 * blank lines ahead of it.
 */
#include "transcript/build.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture.hpp"

namespace orvane::transcript {
namespace {

// Colours from this palette print by role name, as fg=accent, while literal hex values print as
// they are.
const render::Palette kPalette = role_palette();
// Every block from block_of carries this operation, so a clickable line reads as its text in
// clicks.
const bridge::JsonValue kClick{R"({"open":"b1"})"};

bridge::Content block_of(std::string kind, std::string title, std::string text) {
  bridge::Content block;
  block.kind = std::move(kind);
  block.title = std::move(title);
  block.text = std::move(text);
  block.operation = kClick;
  return block;
}

std::vector<std::string> built(const bridge::Content& block, std::uint16_t width) {
  return styled(build(block, width, kPalette));
}

using Lines = std::vector<std::string>;

// A member is added so the kinds that lay out members are covered too; the two gap lines must have
// no spans and no click, and the lines after them must match the build without a gap exactly.
TEST(Build, GapLinesComeFirstAndAreInertForEveryKind) {
  const char* const kinds[] = {"user",    "diff",    "tool",           "tool_group",  "thought",
                               "agent",   "context", "context_header", "collapsed",   "markdown",
                               "summary", "hints",   "error",          "no_such_kind"};
  for (const char* kind : kinds) {
    bridge::Content block = block_of(kind, "Title", "some text\tmore");
    block.members = {block_of("tool", "m", "member")};
    const auto without = build(block, 40, kPalette);
    block.gap = 2;
    const auto with = build(block, 40, kPalette);
    ASSERT_EQ(with.size(), without.size() + 2) << kind;
    for (int i = 0; i < 2; ++i) {
      EXPECT_TRUE(with[i].line.spans.empty()) << kind;
      EXPECT_FALSE(with[i].click) << kind;
    }
    EXPECT_EQ(styled(std::vector(with.begin() + 2, with.end())), styled(without)) << kind;
    EXPECT_EQ(clicks(std::vector(with.begin() + 2, with.end())), clicks(without)) << kind;
  }
}

// Widths 0 and 5 give what 8 gives; the tool line at width 3 is likewise two spaces of indent,
// three letters and an ellipsis.
TEST(Build, NarrowWidthsBuildAsEight) {
  const bridge::Content blocks[] = {
      block_of("tool", "", "abcdefghij"),
      block_of("summary", "", "abcdefghij"),
      block_of("error", "", "one two three"),
      block_of("markdown", "", "```\ncode\n```"),
  };
  for (const bridge::Content& block : blocks) {
    const Lines at_eight = built(block, 8);
    EXPECT_EQ(built(block, 0), at_eight) << block.kind;
    EXPECT_EQ(built(block, 5), at_eight) << block.kind;
  }
  EXPECT_EQ(built(blocks[0], 3), Lines{"[fg=faint]  abc\u2026[]"});
}

// A change of case, a trailing space and an empty kind all miss, giving the bold accent title with
// the text under it.
TEST(Build, KindsAreMatchedExactly) {
  // Anything but the exact names falls back to the generic layout.
  for (const char* kind : {"Tool", "tool ", "", "TOOL_GROUP"}) {
    EXPECT_EQ(built(block_of(kind, "Ran", "ls"), 40),
              (Lines{"  [bold fg=accent]Ran[]", "  [fg=text]ls[]"}))
        << '"' << kind << '"';
  }
}

// A CRLF breaks like LF, an empty line keeps its two-space indent, and the final line feed adds no
// line. With 18 of the 20 columns left after the indent, 'second line that wraps' (22) breaks
// after 'that'.
TEST(Generic, TitleThenEachTextLineWrappedOnItsOwn) {
  const auto out = build(
      block_of("plan", "Heading", "first line\r\n\nsecond line that wraps here\n"), 20, kPalette);
  EXPECT_EQ(styled(out), (Lines{
                             "  [bold fg=accent]Heading[]",
                             "  [fg=text]first line[]",
                             "  ",
                             "  [fg=text]second line that[]",
                             "  [fg=text]wraps here[]",
                         }));
  EXPECT_EQ(clicks(out), Lines(5, kClick.text));
}

// Nothing to show gives no lines at all; a gap of one then gives a single empty line.
TEST(Generic, EmptyTitleAndTextGiveOnlyTheGap) {
  bridge::Content block = block_of("mystery", "", "");
  EXPECT_TRUE(build(block, 40, kPalette).empty());
  block.gap = 1;
  EXPECT_EQ(built(block, 40), Lines{""});
  EXPECT_EQ(built(block_of("mystery", "", "body"), 40), Lines{"  [fg=text]body[]"});
}

// With the operation reset, every line shows as a dash, that is, no click.
TEST(Generic, WithoutOperationLinesAreInert) {
  bridge::Content block = block_of("mystery", "T", "a");
  block.operation.reset();
  EXPECT_EQ(clicks(build(block, 40, kPalette)), (Lines{"-", "-"}));
}

// The title is dropped and line breaks, CRLF included, become spaces; at 18 columns 'disk full: no
// space' needs 19, so 'space' starts the second line.
TEST(Error, FlowsAsOneParagraphWithLineBreaksAsSpaces) {
  const auto out =
      build(block_of("error", "ignored", "disk full:\r\nno space\nleft"), 20, kPalette);
  EXPECT_EQ(styled(out), (Lines{"  [fg=error]disk full: no[]", "  [fg=error]space left[]"}));
  EXPECT_EQ(clicks(out), Lines(2, kClick.text));
  EXPECT_EQ(built(block_of("error", "", "a\nb"), 40), Lines{"  [fg=error]a b[]"});
}

// The text follows the title in faint; a detail adds a blank line with no indent, then each detail
// line in muted.
TEST(Thought, HeaderThenBlankThenDetail) {
  bridge::Content block = block_of("thought", "Thinking", "3s");
  EXPECT_EQ(built(block, 40),
            Lines{"  [fg=purple]\u25C7[] [italic fg=muted]Thinking[]  [fg=faint]3s[]"});

  block.detail = "step one\nstep two";
  const auto out = build(block, 40, kPalette);
  EXPECT_EQ(styled(out), (Lines{
                             "  [fg=purple]\u25C7[] [italic fg=muted]Thinking[]  [fg=faint]3s[]",
                             "",
                             "  [fg=muted]step one[]",
                             "  [fg=muted]step two[]",
                         }));
  // The blank line belongs to the block: clicking it opens the thought too.
  EXPECT_EQ(clicks(out), Lines(4, kClick.text));
}

// Diamond, space, 'Planning', two spaces and 'the ' fill 16 of the 18 columns and 'next' would
// make 20, so it wraps to a fresh two-space indent, and the space after 'the' stays in its span.
TEST(Thought, LongHeaderWrapsUnderTheIndent) {
  EXPECT_EQ(built(block_of("thought", "Planning", "the next step"), 20),
            (Lines{"  [fg=purple]\u25C7[] [italic fg=muted]Planning[]  [fg=faint]the []",
                   "  [fg=faint]next step[]"}));
}

// A $ov- token names a palette role, an empty or unknown token falls back to blue, and a hex value
// is used as is; the text is never shown.
TEST(Agent, TokenColourWithBlueFallbackAndNoText) {
  struct Case {
    const char* color;
    const char* role;
  };
  const Case cases[] = {
      {"$ov-success", "success"}, {"", "blue"}, {"$ov-nope", "blue"}, {"#0000fe", "#0000fe"}};
  for (const Case& c : cases) {
    bridge::Content block = block_of("agent", "Build", "not shown");
    block.color = c.color;
    const std::string fg = std::string("fg=") + c.role;
    EXPECT_EQ(built(block, 40), Lines{"  [" + fg + "]\u25C6[] [bold " + fg + "]Build[]"})
        << c.color;
  }
}

// The title sits between single spaces on the badge, drawn in the background role over #8a8a8a
// when no colour is set; the status follows in faint and text lines are muted at a four-space
// indent.
TEST(ContextBadge, BadgeStatusAndIndentedText) {
  bridge::Content block = block_of("context", "Files", "a.txt\nb.txt");
  block.status = "2 attached";
  const auto out = build(block, 40, kPalette);
  EXPECT_EQ(styled(out), (Lines{
                             "  [bold fg=background bg=#8a8a8a] Files [][fg=faint] 2 attached[]",
                             "    [fg=muted]a.txt[]",
                             "    [fg=muted]b.txt[]",
                         }));
  EXPECT_EQ(clicks(out), Lines(3, kClick.text));

  block.status.clear();
  block.text.clear();
  block.color = "$ov-cyan";
  EXPECT_EQ(built(block, 40), Lines{"  [bold fg=background bg=cyan] Files []"});
}

// Member operations differ from kClick, so the clicks show whose operation a strip line carries.
bridge::Content usage(std::string title, std::string status, std::string color) {
  bridge::Content member = block_of("", std::move(title), "");
  member.status = std::move(status);
  member.color = std::move(color);
  member.operation = bridge::JsonValue{"1"};
  return member;
}

// Each member is a bar in its colour, empty meaning blue, then its title and status in muted with
// three spaces after; at a break those spaces are dropped from the end of the line.
TEST(ContextStrip, MembersFlowTogetherUnderFourSpaces) {
  bridge::Content block = block_of("context_header", "ignored", "ignored");
  block.members = {usage("System", "1.2k tokens", "$ov-accent"), usage("Tools", "800 tokens", "")};
  EXPECT_EQ(built(block, 80),
            Lines{"    [fg=accent]\u258C[][fg=muted]System 1.2k   [][fg=blue]\u258C[]"
                  "[fg=muted]Tools 800   []"});

  // At 20 columns the strip wraps at 16, breaking after the first member's spaces.
  const auto out = build(block, 20, kPalette);
  EXPECT_EQ(styled(out), (Lines{"    [fg=accent]\u258C[][fg=muted]System 1.2k[]",
                                "    [fg=blue]\u258C[][fg=muted]Tools 800   []"}));
  // The strip clicks as a whole, whatever its members say.
  EXPECT_EQ(clicks(out), Lines(2, kClick.text));
}

// The stand-alone word goes but the parenthesised one stays, and a colour that is not valid hex
// falls back to blue.
TEST(ContextStrip, EveryTokensWordIsRemoved) {
  bridge::Content block = block_of("context_header", "", "");
  block.members = {usage("Msgs", "5 tokens / 10 tokens (tokens)", "#zzzzzz")};
  EXPECT_EQ(built(block, 80), Lines{"    [fg=blue]\u258C[][fg=muted]Msgs 5 / 10 (tokens)   []"});
}

// Title in muted, two spaces, text in faint, with line breaks inside each flowing as spaces; on
// wrapping, the two separating spaces stay at the end of the first line.
TEST(Collapsed, TitleAndTextFlowAsOneParagraphAtFour) {
  EXPECT_EQ(built(block_of("collapsed", "Earlier", "12 messages"), 40),
            Lines{"    [fg=muted]Earlier[]  [fg=faint]12 messages[]"});
  EXPECT_EQ(built(block_of("collapsed", "Earlier\nwork", "12 older\nmessages"), 20),
            (Lines{"    [fg=muted]Earlier work[]  ", "    [fg=faint]12 older[]",
                   "    [fg=faint]messages[]"}));
}

// The line is always width minus two columns: at 30, 18 spaces and 10 letters make 28; at 12 the
// text is cut to seven letters and an ellipsis after two spaces; at 8, empty text gives six
// spaces.
TEST(Summary, EndsTwoColumnsBeforeTheEdge) {
  struct Case {
    std::uint16_t width;
    const char* text;
    std::string expected;
  };
  const Case cases[] = {
      {30, "Done in 3s", std::string(18, ' ') + "Done in 3s"},
      {12, "abcdefghij", "  abcdefg\u2026"},
      {8, "", std::string(6, ' ')},
  };
  for (const Case& c : cases) {
    const auto out = build(block_of("summary", "", c.text), c.width, kPalette);
    EXPECT_EQ(styled(out), Lines{"[fg=faint]" + c.expected + "[]"}) << c.text;
    EXPECT_EQ(test::line_width(out[0].line), c.width - 2u) << c.text;
    EXPECT_EQ(clicks(out), Lines{kClick.text});
  }
}

// Each key and description pair is centred with the odd column dropped: 'Enter  Send' is 11 wide,
// so (40 - 11) / 2 gives 14 spaces, and the keyless line, 13 wide, gets 13. A line without a tab
// has an empty key, one wider than the width gets no padding, and no hint line is clickable.
TEST(Hints, CentredKeyAndDescriptionWithoutClicks) {
  const auto out = build(block_of("hints", "", "Enter\tSend\nno key here\n" + std::string(50, 'x')),
                         40, kPalette);
  EXPECT_EQ(styled(out), (Lines{
                             std::string(14, ' ') + "[bold fg=muted]Enter[]  [fg=faint]Send[]",
                             std::string(13, ' ') + "[bold fg=muted][]  [fg=faint]no key here[]",
                             "[bold fg=muted][]  [fg=faint]" + std::string(50, 'x') + "[]",
                         }));
  EXPECT_EQ(clicks(out), Lines(3, "-"));
  // Only the first tab splits; a later one stands for the spaces to the next tab stop.
  EXPECT_EQ(built(block_of("hints", "", "a\tb\tc"), 20),
            Lines{"    [bold fg=muted]a[]  [fg=faint]b       c[]"});
}

}  // namespace
}  // namespace orvane::transcript
