#pragma once
#include <string>

#include "bridge/snapshot.hpp"
#include "model.hpp"

namespace orvane::demo {

// Follows a replay the way the client takes it in: `held` becomes what the client shows
// after `line`, a transcript patch spliced onto the blocks before it. A line the client
// would refuse leaves `held` as it was.
void follow_replay(bridge::Snapshot& held, const std::string& line);

// Turns the model into a live session that goes on from the replay's last screen: its
// transcript with a notice that the replay has ended, and the view it showed. Every later
// line must carry a revision above `held.revision`.
void continue_after_replay(Model& model, bridge::Snapshot held);

}  // namespace orvane::demo
