/*
 * Replaces the spinner placeholder wherever it occurs in bridge text, either in one string or
 * across every string field of a block, its diff rows, chips and nested members. The block form
 * first checks with `holds` and copies only when something matches, so the common case allocates
 * nothing.
 */
#include "transcript/placeholder.hpp"

#include <algorithm>

#include "transcript/layouts.hpp"

namespace orvane::transcript {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD, as wide as U+E000

// A plain substring search for the placeholder's bytes.
bool holds(std::string_view text) {
  return text.find(kSpinnerPlaceholder) != std::string_view::npos;
}

// This walks the same fields that `replace_in` rewrites, nested members included, through
// recursion.
bool holds(const bridge::Content& block) {
  const auto row_holds = [](const bridge::DiffRow& row) {
    return holds(row.left_text) || holds(row.right_text) || holds(row.kind);
  };
  const auto chip_holds = [](const std::string& chip) { return holds(chip); };
  const auto member_holds = [](const bridge::Content& member) { return holds(member); };
  return holds(block.id) || holds(block.title) || holds(block.text) || holds(block.kind) ||
         holds(block.path) || holds(block.detail) || holds(block.status) ||
         holds(block.batch_glyph) || holds(block.color) || holds(block.rev) ||
         std::ranges::any_of(block.diff_rows, row_holds) ||
         std::ranges::any_of(block.chips, chip_holds) ||
         std::ranges::any_of(block.members, member_holds);
}

// A string without the placeholder is left untouched.
void replace_in(std::string& text) {
  if (holds(text)) text = without_placeholders(text);
}

void replace_in(bridge::Content& block) {
  for (std::string* text : {&block.id, &block.title, &block.text, &block.kind, &block.path,
                            &block.detail, &block.status, &block.batch_glyph, &block.color,
                            &block.rev}) {
    replace_in(*text);
  }
  for (bridge::DiffRow& row : block.diff_rows) {
    replace_in(row.left_text);
    replace_in(row.right_text);
    replace_in(row.kind);
  }
  for (std::string& chip : block.chips) replace_in(chip);
  // Nested members are handled by recursion, to any depth.
  for (bridge::Content& member : block.members) replace_in(member);
}

}  // namespace

std::string without_placeholders(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // For example, with "a", the placeholder, then "b": the first pass appends "a" and a replacement
  // and moves `at` past the placeholder; the next pass finds nothing and appends "b".
  for (std::size_t at = 0;;) {
    const std::size_t found = text.find(kSpinnerPlaceholder, at);
    // When nothing is found, `found - at` is larger than what remains, so `substr` takes the rest
    // of the text.
    out.append(text.substr(at, found - at));
    if (found == std::string_view::npos) return out;
    out.append(kReplacement);
    at = found + kSpinnerPlaceholder.size();
  }
}

std::optional<bridge::Content> without_placeholders(const bridge::Content& block) {
  // No copy is made unless some field holds the placeholder; callers use the original when the
  // result is empty.
  if (!holds(block)) return std::nullopt;
  bridge::Content copy = block;
  replace_in(copy);
  return copy;
}

}  // namespace orvane::transcript
