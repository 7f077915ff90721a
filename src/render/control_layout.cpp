/*
 * Builds the bottom control row: the agent, model and effort items on the left and the context
 * status, with an optional meter, on the right. control_layout rebuilds both sides in a loop,
 * dropping one detail at a time in a fixed order until the items, a two-column gap and the status
 * fit the width. Whatever still overflows is then cut: items are truncated from the left until one
 * no longer fits, and the status is truncated last. The result also carries where the status
 * starts and how wide the gap before it is.
 */
#include "render/control_layout.hpp"

#include <algorithm>

#include "transcript/truncate.hpp"
#include "unicode/width.hpp"

namespace orvane::render {

namespace {

// Splits the label on kControlSeparator, skipping empty pieces, so two separators in a row or a
// separator at either end add no segment. The result always has at least one segment, which the
// shrinking loop in control_layout relies on.
std::vector<std::string> segments_of(std::string_view label) {
  std::vector<std::string> segments;
  while (true) {
    const std::size_t at = label.find(kControlSeparator);
    const std::string_view piece = label.substr(0, at);
    if (!piece.empty()) segments.emplace_back(piece);
    if (at == std::string_view::npos) break;
    label.remove_prefix(at + kControlSeparator.size());
  }
  if (segments.empty()) segments.emplace_back("unavailable");
  return segments;
}

// Only an ASCII lowercase first byte is capitalised; any other first character, or an empty agent,
// is returned unchanged.
std::string agent_label(const std::string& agent) {
  std::string label = agent;
  if (!label.empty() && label[0] >= 'a' && label[0] <= 'z')
    label[0] = static_cast<char>(label[0] - 'a' + 'A');
  return label;
}

std::size_t items_width(const std::vector<ControlItem>& items) {
  std::size_t width = 0;
  for (const ControlItem& item : items) width += unicode::text_width(item.label);
  // A separator sits between each pair of items, so n items add n - 1 separators; the empty check
  // keeps size() - 1 from wrapping round.
  return width + kControlSeparatorWidth * (items.empty() ? 0 : items.size() - 1);
}

std::size_t less(std::size_t a, std::size_t b) {
  return a > b ? a - b : 0;
}

// Cuts `label` to `room` columns. A label with room for nothing but the ellipsis is not
// worth a control: false, and the label is left alone.
bool fitted(std::string& label, std::size_t room) {
  if (unicode::text_width(label) <= room) return true;
  if (room < 2) return false;
  label = transcript::truncate(label, room);
  return true;
}

}  // namespace

ControlLayout control_layout(const bridge::Snapshot& snapshot, std::size_t width) {
  std::vector<std::string> segments = segments_of(snapshot.context_label);
  bool provider_suffix = !snapshot.provider.empty();
  bool effort_item = !snapshot.effort.empty();
  bool meter = true;
  // A missing window and a window of zero are both treated as unknown, which appends " ?" to the
  // status while the meter is shown.
  const bool window_known = snapshot.context_window.value_or(0) != 0;

  ControlLayout layout;
  std::size_t status_width = 0;
  while (true) {
    layout.items.clear();
    layout.items.push_back({agent_label(snapshot.agent), "/agent"});
    std::string model = snapshot.model;
    if (provider_suffix) model += " " + snapshot.provider;
    layout.items.push_back({std::move(model), "/model"});
    if (effort_item) layout.items.push_back({snapshot.effort, "/effort"});

    layout.status.clear();
    for (std::size_t i = 0; i < segments.size(); ++i) {
      if (i > 0) layout.status += kControlSeparator;
      layout.status += segments[i];
    }
    if (meter && !window_known) layout.status += " ?";

    status_width = unicode::text_width(layout.status) + (meter ? kMeterWidth : 0);
    if (items_width(layout.items) + 2 + status_width <= width) break;

    // Shrink order: the provider suffix goes first, keeping the effort item if both were present;
    // the next pass drops the effort item. Then trailing segments are dropped down to two, then
    // the meter, then the second segment. With one segment and no meter left, the loop gives up
    // and the cuts below take over.
    if (provider_suffix || effort_item) {
      effort_item = provider_suffix && effort_item;
      provider_suffix = false;
    } else if (segments.size() >= 3) {
      segments.pop_back();
    } else if (meter) {
      meter = false;
    } else if (segments.size() == 2) {
      segments.pop_back();
    } else {
      break;
    }
  }
  layout.meter = meter;

  // Columns left for the items once the status, its meter and the two-column gap are set aside;
  // zero when the status alone fills the width.
  const std::size_t available = less(width, status_width + 2);
  if (items_width(layout.items) > available) {
    std::size_t room = available;
    std::size_t kept = 0;
    for (ControlItem& item : layout.items) {
      // Items after the first one that cannot fit are dropped too, so the order agent, model,
      // effort is never broken.
      if (!fitted(item.label, room)) break;
      room = less(room, unicode::text_width(item.label) + kControlSeparatorWidth);
      ++kept;
    }
    layout.items.resize(kept);
  }

  if (status_width > width) layout.status = transcript::truncate(layout.status, width);

  // Right-aligns the status and its meter; the gap is whatever lies between the last item and the
  // status, never negative.
  layout.status_x = less(width, unicode::text_width(layout.status) + (meter ? kMeterWidth : 0));
  layout.gap = less(layout.status_x, items_width(layout.items));
  return layout;
}

}  // namespace orvane::render
