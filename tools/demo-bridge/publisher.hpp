#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "bridge/snapshot.hpp"
#include "transcript.hpp"

namespace orvane::demo {

// Turns states into lines with increasing revisions, sending only the changed tail of the
// transcript. A patch is spliced onto the line sent before it: the client skips a complete
// snapshot only when the next line is a complete snapshot too.
class Publisher {
 public:
  // The first line gets the revision after `last_revision`: a bridge that takes over from
  // a replay goes on from the replay's revisions.
  explicit Publisher(std::uint64_t last_revision = 0) : revision_(last_revision) {}

  // The next line for `state` with `transcript` as its blocks (the state's own blocks are
  // not read). Marks the transcript as sent.
  std::string line(const bridge::Snapshot& state, Transcript& transcript);

  std::uint64_t revision() const { return revision_; }

 private:
  std::uint64_t revision_ = 0;
  bool sent_ = false;
  std::uint64_t generation_ = 0;
  std::string page_;
  std::size_t sent_blocks_ = 0;
};

// Up to this many blocks an unchanged transcript goes out in a complete snapshot, which the
// client may skip; a longer one is sent as an empty patch instead of being repeated.
inline constexpr std::size_t kCompleteSnapshotBlocks = 64;

}  // namespace orvane::demo
