#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace orvane::unicode {

// The newest Unicode major version the client's own tables know.
inline constexpr std::uint8_t kNewestVersion = 15;

// How the terminal at hand measures text. Terminals disagree on several kinds of cluster, so
// the client asks the terminal at start-up and measures everything by its answer.
struct WidthModel {
  enum class Rule : std::uint8_t {
    // Each extended grapheme cluster is one unit of 1 or 2 columns (terminals in mode 2027).
    Clusters,
    // A cluster is as wide as the sum of its code points, which is what most terminals draw.
    Sums,
  };
  Rule rule = Rule::Clusters;
  // Sums only: a sequence joined by U+200D is as wide as its part before the first joiner,
  // since the terminal (tmux) draws the rest into that cell.
  bool joins_zwj = false;
  // Sums only: code points assigned after this Unicode major version are unknown to the
  // terminal's tables and `unknown_width` columns wide (0: the terminal drops them).
  std::uint8_t known_version = kNewestVersion;
  std::uint8_t unknown_width = 1;

  friend bool operator==(const WidthModel&, const WidthModel&) = default;
};

inline constexpr WidthModel kClusteringModel{};
inline constexpr WidthModel kSummingModel{WidthModel::Rule::Sums};

// The model every measure uses; kClusteringModel until the start-up probe chooses one.
const WidthModel& width_model();
// Chosen once, before the first frame; tests switch it around a case.
void use_width_model(const WidthModel& model);

// Terminal columns of one extended grapheme cluster under the current model. This is the only
// measure of text in the client: wrapping, truncation, layout, hit tests and the cell buffer
// all use it, so that what is measured is what gets drawn.
//
// Under both rules a cluster holding any control character (Cc) is 0 wide and never drawn.
// Clusters:
//  - a pair of regional indicators (a flag) is 2;
//  - an emoji sequence joined by U+200D, an emoji or a keycap with U+FE0F, is 2;
//  - an emoji with U+FE0E (text presentation) is 1;
//  - otherwise the width of the cluster's first code point: 2 for East Asian wide and
//    fullwidth characters, 0 for combining and zero-width characters, else 1.
// Sums: the widths of the code points added up, where spacing marks (Mc) count 1, Hangul
// medial vowels and final consonants 0, and code points the terminal does not know count
// `unknown_width`. A cluster the terminal would drop whole is drawn as U+FFFD, 1 column.
std::size_t cluster_width(std::string_view cluster);

// Whether the terminal would draw nothing for a cluster that is not blank to the client (its
// code points are unknown to the terminal, which drops them): it is drawn as U+FFFD instead.
bool shown_as_replacement(std::string_view cluster);

// Whether every terminal draws the cluster at the width measured: one code point that is not
// East Asian ambiguous and was assigned before terminals started to disagree on new emoji.
bool width_is_certain(std::string_view cluster);

// Sum of the widths of the clusters of `text`.
std::size_t text_width(std::string_view text);

}  // namespace orvane::unicode
