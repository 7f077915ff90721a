/*
 * Measures grapheme clusters in terminal columns under one process-wide model, `g_model`, which
 * `use_width_model` replaces and every measure reads. `measure` settles empty and single-byte
 * clusters itself and hands the rest to `clustered`, which gathers a few flags from the code
 * points and applies the emoji rules, or to `summed`, which adds per-code-point widths the way a
 * summing terminal does. `text_width` walks text cluster by cluster with `next_boundary`, skipping
 * segmentation for plain ASCII. `width_is_certain` separately judges whether a cluster's width can
 * be relied on whatever the terminal.
 */
#include "unicode/width.hpp"

#include <utf8proc.h>

#include "unicode/age.hpp"
#include "unicode/grapheme.hpp"
#include "unicode/properties.hpp"
#include "unicode/utf8.hpp"

namespace orvane::unicode {

namespace {

constexpr char32_t kZeroWidthJoiner = 0x200D;
constexpr char32_t kTextPresentation = 0xFE0E;
constexpr char32_t kEmojiPresentation = 0xFE0F;
constexpr char32_t kKeycap = 0x20E3;

WidthModel g_model = kClusteringModel;

bool is_regional_indicator(char32_t c) { return c >= 0x1F1E6 && c <= 0x1F1FF; }

const utf8proc_property_t* property(char32_t c) {
  return utf8proc_get_property(static_cast<utf8proc_int32_t>(c));
}

bool is_pictographic(char32_t c) {
  const auto bound = property(c)->boundclass;
  return bound == UTF8PROC_BOUNDCLASS_EXTENDED_PICTOGRAPHIC || bound == UTF8PROC_BOUNDCLASS_E_BASE ||
         bound == UTF8PROC_BOUNDCLASS_E_BASE_GAZ || bound == UTF8PROC_BOUNDCLASS_E_ZWG ||
         bound == UTF8PROC_BOUNDCLASS_GLUE_AFTER_ZWJ;
}

bool is_mark(char32_t c) {
  const auto category = property(c)->category;
  return category == UTF8PROC_CATEGORY_MN || category == UTF8PROC_CATEGORY_MC ||
         category == UTF8PROC_CATEGORY_ME;
}

std::size_t code_point_width(char32_t c) {
  const int width = utf8proc_charwidth(static_cast<utf8proc_int32_t>(c));
  // Negative results from utf8proc count as 0 and anything above 2 as 2, so every width is 0, 1 or
  // 2.
  return width < 0 ? 0 : static_cast<std::size_t>(width > 2 ? 2 : width);
}

// The width a terminal that adds up code points gives a code point its tables know, by the
// common wcwidth rules.
std::size_t summed_width(char32_t c) {
  // Hangul medial vowels and final consonants join the leading consonant's two columns.
  if ((c >= 0x1160 && c <= 0x11FF) || (c >= 0xD7B0 && c <= 0xD7FF)) return 0;
  // Spacing marks take a column of their own here, whatever `code_point_width` would give.
  if (property(c)->category == UTF8PROC_CATEGORY_MC) return 1;
  return code_point_width(c);
}

struct Measure {
  std::size_t width = 0;
  bool replaced = false;
};

Measure clustered(std::string_view cluster) {
  std::size_t offset = 0;
  std::size_t count = 0;
  char32_t first = 0;
  bool pictographic = false;
  bool joined = false;
  bool presentation = false;
  bool text_presentation = false;
  bool keycap = false;
  std::size_t regional = 0;
  while (offset < cluster.size()) {
    const Decoded d = decode(cluster, offset);
    offset += d.length;
    // A control character anywhere ends the scan at once with width 0, whatever the flags gathered
    // so far.
    if (is_control(d.code_point)) return {};
    if (count++ == 0) first = d.code_point;
    if (d.code_point == kZeroWidthJoiner) joined = true;
    if (d.code_point == kEmojiPresentation) presentation = true;
    if (d.code_point == kTextPresentation) text_presentation = true;
    if (d.code_point == kKeycap) keycap = true;
    if (is_regional_indicator(d.code_point)) ++regional;
    if (is_pictographic(d.code_point)) pictographic = true;
  }
  // The rules are tried in order, so a cluster with both U+FE0F and U+FE0E on a pictograph counts
  // 2; e.g. U+1F1FA U+1F1F8 has regional = 2, and "1" U+FE0F U+20E3 passes through the keycap
  // branch.
  if (regional >= 2) return {2};
  if (presentation && (pictographic || keycap)) return {2};
  if (pictographic && joined) return {2};
  if (pictographic && text_presentation) return {1};
  // Only the first code point counts here, so marks after a base add nothing: "e" U+0301 is 1
  // wide.
  return {code_point_width(first)};
}

Measure summed(std::string_view cluster, const WidthModel& model) {
  Measure measure;
  bool unknown = false;
  bool counting = true;
  for (std::size_t offset = 0; offset < cluster.size();) {
    const Decoded d = decode(cluster, offset);
    offset += d.length;
    if (is_control(d.code_point)) return {};
    // Counting stops at the first joiner, yet decoding goes on, so a control character after the
    // joiner still makes the cluster 0.
    if (d.code_point == kZeroWidthJoiner && model.joins_zwj) counting = false;
    if (!counting) continue;
    // When the terminal knows the newest version the age lookup is skipped; `age` gives 0 for code
    // points older than 9.0, so those always take `summed_width`.
    if (model.known_version < kNewestVersion && age(d.code_point) > model.known_version) {
      unknown = true;
      measure.width += model.unknown_width;
    } else {
      measure.width += summed_width(d.code_point);
    }
  }
  // With `unknown_width` 0, a cluster of unknown code points would measure 0; it is reported as 1
  // column and replaced, since U+FFFD is drawn in its place.
  if (measure.width == 0 && unknown) return {1, true};
  return measure;
}

Measure measure(std::string_view cluster) {
  if (cluster.empty()) return {};
  const auto lead = static_cast<unsigned char>(cluster[0]);
  // A lone byte needs no decoding: C0 controls and DEL are 0, and any other single byte is 1.
  if (cluster.size() == 1) return {(lead < 0x20 || lead == 0x7F) ? 0u : 1u};
  return g_model.rule == WidthModel::Rule::Clusters ? clustered(cluster) : summed(cluster, g_model);
}

}  // namespace

const WidthModel& width_model() { return g_model; }

void use_width_model(const WidthModel& model) { g_model = model; }

std::size_t cluster_width(std::string_view cluster) { return measure(cluster).width; }

bool shown_as_replacement(std::string_view cluster) { return measure(cluster).replaced; }

bool width_is_certain(std::string_view cluster) {
  if (cluster.empty()) return true;
  const Decoded d = decode(cluster, 0);
  // Example: "a" U+0301 fails on length, and an emoji assigned in 9.0 or later fails on age.
  return d.length == cluster.size() && age(d.code_point) == 0 && !is_mark(d.code_point);
}

std::size_t text_width(std::string_view text) {
  std::size_t width = 0;
  std::size_t offset = 0;
  while (offset < text.size()) {
    const auto byte = static_cast<unsigned char>(text[offset]);
    // Printable ASCII is one column and always its own cluster unless a combining mark follows.
    if (byte >= 0x20 && byte < 0x7F &&
        (offset + 1 == text.size() || static_cast<unsigned char>(text[offset + 1]) < 0x80)) {
      ++width;
      ++offset;
      continue;
    }
    // An ASCII byte followed by a non-ASCII byte takes this path too, since that byte may be a
    // mark joining it.
    const std::size_t end = next_boundary(text, offset);
    width += cluster_width(text.substr(offset, end - offset));
    offset = end;
  }
  return width;
}

}  // namespace orvane::unicode
