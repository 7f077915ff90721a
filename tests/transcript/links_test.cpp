// Links survive the layouts: wrapping cuts a link's text into rows that each link to the
// whole URL, and merging cells into spans never joins text that links elsewhere.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture.hpp"
#include "transcript/build.hpp"
#include "transcript/line.hpp"
#include "transcript/wrap.hpp"

namespace orvane::transcript {
namespace {

const render::Palette kPalette = role_palette();
using Lines = std::vector<std::string>;

// Each line's text, every linked span as "<text|url>".
Lines linked(const std::vector<TranscriptLine>& lines) {
  // Empty spans still appear as empty strings.
  Lines out;
  for (const TranscriptLine& l : lines) {
    std::string text;
    for (const tui::Span& span : l.line.spans) {
      // A linked span prints as <text|url>, so the tests see both the visible cut of the link and
      // the URL it points to.
      text += span.link ? "<" + span.content + "|" + span.link.url() + ">" : span.content;
    }
    out.push_back(std::move(text));
  }
  return out;
}

bridge::Content block(std::string kind, std::string text) {
  bridge::Content content;
  content.kind = std::move(kind);
  content.text = std::move(text);
  return content;
}

struct LayoutCase {
  const char* name;
  bridge::Content block;
  std::uint16_t width;
  Lines lines;
};

// Each case builds one block kind that can carry a URL, lays it out at a narrow width, and expects
// every row holding part of the link to point at the full URL.
TEST(Links, EveryRowOfAWrappedLinkLinksToTheWholeUrl) {
  const std::string url = "https://d.io/a/long/path";
  // The member's detail puts the URL in a plain output line and again as the value of a "source"
  // field.
  bridge::Content tool = block("tool_group", "Ran");
  tool.members = {block("tool", "x")};
  tool.members[0].title = "Fetch";
  tool.members[0].detail = "got " + url + "\n  source: " + url;
  // Wraps a piece of text in the linked form for the full URL.
  const auto to = [&](std::string text) { return "<" + text + "|" + url + ">"; };
  const LayoutCase cases[] = {
      {"markdown link text and the destination after it",
       block("markdown", "[one two three four](" + url + ")"),
       20,
       {"    " + to("one two three "), "    " + to("four"), "    (" + to("https://d.io/"),
        "    " + to("a/long/path") + ")"}},
      {"bare URL in markdown",
       block("markdown", "go " + url + " now"),
       20,
       {"    go", "    " + to("https://d.io/a"), "    " + to("/long/path") + " now"}},
      {"bare URLs side by side in one row",
       block("markdown", "https://a.io https://b.io"),
       40,
       {"    <https://a.io|https://a.io> <https://b.io|https://b.io>"}},
      {"user message",
       block("user", "see " + url),
       24,
       {"  \u25BE" + std::string(21, ' '), "  \u2502 see" + std::string(17, ' '),
        "  \u2502 " + to("https://d.io/a/lon") + "  ",
        "  \u2502 " + to("g/path") + std::string(14, ' ')}},
      {"tool output and its fields",
       tool,
       40,
       {"\u2713   Ran", "  \u25B8 Fetch    x", "  \u2502 got " + to(url),
        "  \u2502 source      " + to(url)}},
  };
  // `SCOPED_TRACE` names the failing case, since the case list is compared whole for each block.
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(linked(build(c.block, c.width, kPalette)), c.lines);
  }
}

}  // namespace
}  // namespace orvane::transcript
