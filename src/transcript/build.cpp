/*
 * Turns one snapshot block into transcript lines. It adds the block's spacer lines, then maps the
 * block's kind string through a fixed table to a layout function, with the generic layout for
 * anything unlisted. build first removes placeholders and raises the width to at least 8.
 */
#include "transcript/build.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "transcript/diff.hpp"
#include "transcript/layouts.hpp"
#include "transcript/placeholder.hpp"
#include "transcript/user.hpp"

namespace orvane::transcript {

namespace {

using Layout = void (*)(std::vector<TranscriptLine>&, const bridge::Content&, std::size_t,
                        const render::Palette&);

struct Kind {
  std::string_view name;
  Layout layout;
};

constexpr Kind kKinds[] = {
    {"user", user},
    {"diff", diff},
    {"tool", tool_lines},
    {"tool_group", tool_group},
    {"thought", thought},
    {"agent", agent_heading},
    {"context", context_badge},
    {"context_header", context_strip},
    {"collapsed", collapsed_block},
    {"markdown", markdown_text},
    {"summary", summary},
    {"hints", hints},
    {"error", error_text},
};

Layout layout(std::string_view kind) {
  for (const Kind& k : kKinds) {
    // Names are compared exactly, so an unknown or differently cased kind falls through to
    // generic_block.
    if (k.name == kind) return k.layout;
  }
  return generic_block;
}

}  // namespace

void append_block(std::vector<TranscriptLine>& out, const bridge::Content& block, std::size_t width,
                  const render::Palette& palette) {
  // Appends `gap` default-constructed lines as spacers before the block's content.
  out.resize(out.size() + block.gap);
  layout(block.kind)(out, block, width, palette);
}

std::vector<TranscriptLine> build(const bridge::Content& block, std::uint16_t width,
                                  const render::Palette& palette) {
  std::vector<TranscriptLine> out;
  const std::optional<bridge::Content> shown = without_placeholders(block);
  // When without_placeholders returns nullopt, the block is laid out as given.
  append_block(out, shown ? *shown : block, std::max<std::size_t>(width, 8), palette);
  return out;
}

}  // namespace orvane::transcript
