/*
 * Compares a snapshot's string fields with fixed state names to tell whether anything moves; the
 * one-argument animating scans the top-level blocks for a running tool group and hands the answer
 * to the two-argument form, which ORs it with the other checks.
 */
#include "render/animating.hpp"

#include <algorithm>
#include <string_view>

namespace orvane::render {

namespace {

bool working(const bridge::Session& session) {
  return session.status == "working";
}

}  // namespace

bool is_busy(std::string_view status) {
  return status == "active" || status == "running" || status == "working";
}

bool voice_active(const bridge::Snapshot& snapshot) {
  return snapshot.voice_phase == "recording" || snapshot.voice_phase == "transcribing";
}

bool spinning(const bridge::Content& block) {
  return block.kind == "tool_group" && block.status == "running";
}

bool animating(const bridge::Snapshot& snapshot) {
  return animating(snapshot, std::ranges::any_of(snapshot.blocks, spinning));
}

bool animating(const bridge::Snapshot& snapshot, bool spinning_block) {
  // Because || stops at the first true, the session and tab scans run only when every cheaper
  // check has failed.
  return snapshot.panel_loading || voice_active(snapshot) || is_busy(snapshot.status) ||
         spinning_block ||
         std::ranges::any_of(snapshot.sessions, working) ||
         std::ranges::any_of(snapshot.tabs, working);
}

}  // namespace orvane::render
