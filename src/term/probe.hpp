#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "term/reply.hpp"
#include "unicode/width.hpp"

namespace orvane::term {

// What the client asks the terminal before its first frame, in one write and one round trip:
// whether it supports grapheme clustering (mode 2027), and how wide it draws the clusters that
// terminals disagree on, each drawn where the first frame will overwrite it and measured by a
// cursor position report. Device attributes, which nearly every terminal answers, come last
// and mark the end of the answers.
struct WidthProbe {
  std::string_view cluster;
  // For the probes of code points new in a Unicode version: that version; 0 for the others.
  std::uint8_t version = 0;
};

inline constexpr std::array<WidthProbe, 11> kWidthProbes = {{
    {"\u2764\uFE0F"},                                               // emoji with VS16
    {"\U0001F44D\U0001F3FD"},                                       // emoji with a skin tone
    {"\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466"},  // ZWJ family
    {"\u0939\u093F"},                                               // Devanagari spacing mark
    {"\U0001F923", 9},
    {"\U0001F929", 10},
    {"\U0001F970", 11},
    {"\U0001F971", 12},
    {"\U0001F972", 13},
    {"\U0001FAE0", 14},
    {"\U0001FAE8", 15},
}};

inline constexpr std::string_view kGraphemeModeOn = "\x1b[?2027h";
inline constexpr std::string_view kGraphemeModeOff = "\x1b[?2027l";

// The bytes of the whole round of queries. The probes are drawn on the second row, so that
// their position reports cannot be read as F3 keys (those always report row 1), inside
// synchronized output and erased again.
std::string probe_request();

// The answers gathered so far.
struct ProbeAnswers {
  // The state the terminal reported for mode 2027.
  std::optional<std::uint32_t> grapheme_mode;
  // The column of each position report, in the order of kWidthProbes.
  std::vector<std::uint32_t> columns;
  // The device attributes arrived: every answer that will come is in.
  bool complete = false;

  void take(const Reply& reply);
};

// Whether the terminal clusters graphemes once asked to: mode 2027 is known and reset.
bool grapheme_mode_to_switch_on(const ProbeAnswers& answers);

// The width model the answers call for: the cluster rule when the terminal clusters (by mode
// 2027, or by measuring every disputed probe as a clustering terminal does); otherwise the
// summing rule with what the probes showed of the terminal's tables. Without complete answers,
// the summing rule that most terminals use.
unicode::WidthModel width_model_from(const ProbeAnswers& answers);

}  // namespace orvane::term
