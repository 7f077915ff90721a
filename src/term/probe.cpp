/*
 * Builds one round of terminal queries and turns the replies into a width model. probe_request
 * draws each width probe at row 2, column 1 and asks for the cursor position after it, then clears
 * the row and ends with a device-attributes query. ProbeAnswers::take collects the replies in
 * arrival order, and width_model_from reads the measured widths.
 */
#include "term/probe.hpp"

#include <variant>

namespace orvane::term {
namespace {

constexpr std::uint32_t kGraphemeMode = 2027;

enum Probe : std::size_t { kPresentation, kSkinTone, kFamily, kSpacingMark, kFirstVersion };

// Only states 1 to 3 count as clustering.
bool clusters(std::uint32_t state) { return state == 1 || state == 2 || state == 3; }

}  // namespace

std::string probe_request() {
  std::string out = "\x1b[?2027$p";
  out += "\x1b[?2026h";
  for (const WidthProbe& probe : kWidthProbes) {
    out += "\x1b[2;1H";
    out += probe.cluster;
    out += "\x1b[6n";
  }
  out += "\x1b[2;1H\x1b[2K\x1b[?2026l";
  // This query goes last, so its answer closes the round: take marks completion on any reply that
  // is neither a mode nor a position report.
  out += "\x1b[c";
  return out;
}

void ProbeAnswers::take(const Reply& reply) {
  if (const auto* mode = std::get_if<ModeReport>(&reply)) {
    if (mode->mode == kGraphemeMode) grapheme_mode = mode->state;
  } else if (const auto* position = std::get_if<PositionReport>(&reply)) {
    // Reports beyond the probe count are ignored, so columns lines up with kWidthProbes.
    if (columns.size() < kWidthProbes.size()) columns.push_back(position->column);
  } else {
    complete = true;
  }
}

bool grapheme_mode_to_switch_on(const ProbeAnswers& answers) {
  return answers.complete && answers.grapheme_mode == 2u;
}

unicode::WidthModel width_model_from(const ProbeAnswers& answers) {
  if (!answers.complete) return unicode::kSummingModel;
  if (answers.grapheme_mode && clusters(*answers.grapheme_mode)) return unicode::kClusteringModel;
  // A lost position report leaves nothing to measure, so summing stays.
  if (answers.columns.size() != kWidthProbes.size()) return unicode::kSummingModel;
  // Each probe starts in column 1, so the column reached is one more than its width.
  const auto width = [&](std::size_t probe) {
    // A column of 0 gives width 0 instead of wrapping below zero.
    return answers.columns[probe] > 0 ? answers.columns[probe] - 1 : 0;
  };
  if (width(kPresentation) == 2 && width(kSkinTone) == 2 && width(kFamily) == 2 &&
      width(kSpacingMark) == 1) {
    return unicode::kClusteringModel;
  }
  unicode::WidthModel model = unicode::kSummingModel;
  model.joins_zwj = width(kFamily) == 2;
  // The first version probe not two columns wide sets the model: a version-13 probe measuring 1
  // gives known_version 12 and unknown_width 1.
  for (std::size_t probe = kFirstVersion; probe < kWidthProbes.size(); ++probe) {
    if (width(probe) == 2) continue;
    model.known_version = static_cast<std::uint8_t>(kWidthProbes[probe].version - 1);
    model.unknown_width = width(probe) == 0 ? 0 : 1;
    break;
  }
  return model;
}

}  // namespace orvane::term
