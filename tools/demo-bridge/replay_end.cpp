#include "replay_end.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <utility>
#include <variant>
#include <vector>

#include "blocks.hpp"
#include "bridge/decode.hpp"
#include "bridge/patch.hpp"
#include "publish.hpp"

namespace orvane::demo {

namespace {

// The highest message number among the user blocks ("u1", "u2", …), so that messages sent
// from now on get blocks of their own.
std::uint32_t last_message_number(const std::vector<bridge::Content>& blocks) {
  std::uint32_t last = 0;
  for (const bridge::Content& block : blocks) {
    if (block.kind != "user" || !block.id.starts_with('u')) continue;
    std::uint32_t number = 0;
    const char* end = block.id.data() + block.id.size();
    const auto [at, error] = std::from_chars(block.id.data() + 1, end, number);
    if (error == std::errc() && at == end) last = std::max(last, number);
  }
  return last;
}

}  // namespace

void follow_replay(bridge::Snapshot& held, const std::string& line) {
  auto decoded = bridge::decode_snapshot(line);
  auto* next = std::get_if<bridge::Snapshot>(&decoded);
  if (!next || (next->schema != 1 && next->schema != 2) || next->revision <= held.revision) return;
  if (bridge::restore_blocks(*next, held)) return;
  held = std::move(*next);
}

void continue_after_replay(Model& model, bridge::Snapshot held) {
  std::vector<bridge::Content> blocks = std::move(held.blocks);
  Conversation& conversation = current(model);
  conversation.messages = std::max(conversation.messages, last_message_number(blocks));
  if (!held.title.empty()) conversation.title = held.title;
  blocks.push_back(context_badge("replay-end", "replay", "ended",
                                 "The recording has played to its end. This is a live demo session now: "
                                 "type a message and the simulated agent answers.",
                                 "$ov-accent"));
  model.transcript.assign(std::move(blocks));

  // Nothing here waits for the replayed prompt or dictation, and what the recording put
  // into the composer is there already.
  held.prompt.reset();
  held.voice_phase.clear();
  clear_once_fields(held);
  model.view = std::move(held);
  note(model, "the replay has ended: the session goes on live");
  set_status(model, "idle");
}

}  // namespace orvane::demo
