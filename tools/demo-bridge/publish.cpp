/*
 * Sends at most one line per change: take_line renders the view with the shown transcript, then
 * clears the one-shot fields and the changed flag, so a second call returns none.
 */
#include "publish.hpp"

namespace orvane::demo {

std::optional<std::string> take_line(Model& model, Publisher& publisher) {
  if (!model.changed) return std::nullopt;
  std::string line = publisher.line(model.view, shown(model));
  clear_once_fields(model.view);
  model.changed = false;
  return line;
}

void clear_once_fields(bridge::Snapshot& view) {
  view.restore.clear();
  view.insert.clear();
  view.auto_send_insert = false;
  view.insert_kind.clear();
  view.completions.clear();
  view.completion_query.clear();
  view.completion_prefix.clear();
}

}  // namespace orvane::demo
