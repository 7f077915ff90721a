#pragma once
#include <string_view>

namespace orvane::trace {

// The names under which the loop and snapshot intake record their timings. The
// trace keeps only views of its labels, so these constants are what callers pass.
inline constexpr std::string_view kParse = "parse";
inline constexpr std::string_view kUpdateContent = "update_content";
inline constexpr std::string_view kDraw = "draw";
inline constexpr std::string_view kFlush = "flush";
inline constexpr std::string_view kKeyToFrame = "key→frame";
inline constexpr std::string_view kWheelToFrame = "wheel→frame";
inline constexpr std::string_view kInputToFrame = "input→frame";
inline constexpr std::string_view kSnapshotToFrame = "snapshot→frame";
inline constexpr std::string_view kEventHandling = "event handling";
// The start-up round of terminal queries: how long the answers took, or, when they did not
// come in time, how long the client waited before it chose the summing width model.
inline constexpr std::string_view kWidthProbe = "width probe";
inline constexpr std::string_view kWidthProbeUnanswered = "width probe unanswered, widths summed";

}  // namespace orvane::trace
