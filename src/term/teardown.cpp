/*
 * Writes the mode-reset bytes, then the modifyOtherKeys reset, to a descriptor with signal-safe
 * writes.
 */
#include "term/teardown.hpp"

#include "term/output.hpp"
#include "term/session_bytes.hpp"

namespace orvane::term {

void write_teardown(int fd) noexcept {
  write_in_signal(fd, kTeardownModes.data(), kTeardownModes.size());
  write_in_signal(fd, kTeardownModifyOtherKeys.data(), kTeardownModifyOtherKeys.size());
}

}  // namespace orvane::term
