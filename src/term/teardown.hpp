#pragma once

namespace orvane::term {

// Writes the teardown sequences to `fd`: the modes off, then modifyOtherKeys off whether or
// not that failed; stops silently at an error. Async-signal-safe, so that the exit paths
// of a signal, and a bridge whose client was killed, restore the terminal the same way.
void write_teardown(int fd) noexcept;

}  // namespace orvane::term
