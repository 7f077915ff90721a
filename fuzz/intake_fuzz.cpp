// Lines from the bridge taken in the way the loop takes them: the input is lines, and an
// empty line closes a batch (what one drain of the channel hands over). Complete
// snapshots and schema-2 patches are spliced onto the held snapshot until a line is
// refused, which ends the run as it would end the client. Whatever comes, the editors
// keep their cursors on grapheme boundaries, revisions only grow, a refused line alone
// in its batch changes nothing, and every message written is one line of UTF-8.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/channel.hpp"
#include "app/intake.hpp"
#include "app/state.hpp"
#include "checks.hpp"
#include "editor/editor.hpp"
#include "input/outbox.hpp"
#include "unicode/grapheme.hpp"

using namespace orvane;

namespace {

class CheckedOutbox final : public input::Outbox {
 public:
  std::error_code write_line(std::string_view line) override {
    fuzz::require(line.find('\n') == std::string_view::npos, "a message spans lines");
    fuzz::require(fuzz::is_utf8(line), "a message is not UTF-8");
    return {};
  }
};

bool on_boundary(std::string_view text, std::size_t offset) {
  std::size_t at = 0;
  while (at < offset) at = unicode::next_boundary(text, at);
  return at == offset;
}

void check_editor(const editor::Editor& e) {
  fuzz::require(e.cursor <= e.text.size() && on_boundary(e.text, e.cursor), "cursor off a grapheme boundary");
  if (e.anchor) {
    fuzz::require(*e.anchor <= e.text.size() && on_boundary(e.text, *e.anchor), "anchor off a grapheme boundary");
  }
}

std::vector<std::vector<std::string>> batches_of(std::string_view input) {
  std::vector<std::vector<std::string>> batches(1);
  while (!input.empty()) {
    const std::size_t end = input.find('\n');
    const std::string_view line = input.substr(0, end);
    if (line.empty()) {
      if (!batches.back().empty()) batches.emplace_back();
    } else {
      batches.back().emplace_back(line);
    }
    if (end == std::string_view::npos) break;
    input.remove_prefix(end + 1);
  }
  return batches;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto start = app::Clock::now();
  app::LoopState state(start);
  CheckedOutbox outbox;
  for (const std::vector<std::string>& batch : batches_of({reinterpret_cast<const char*>(data), size})) {
    app::Channel::Drained drained;
    for (const std::string& line : batch) drained.lines.push_back({line, start});
    const bridge::Snapshot before = state.snapshot;
    const app::Intake intake = app::intake(state, drained, outbox);
    check_editor(state.composer);
    check_editor(state.form_editor);
    check_editor(state.answer);
    fuzz::require(state.snapshot.revision >= before.revision, "the revision went back");
    if (intake.error) {
      fuzz::require(batch.size() != 1 || state.snapshot == before, "a refused line changed the snapshot");
      break;
    }
  }
  return 0;
}
