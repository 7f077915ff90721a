#pragma once
#include <termios.h>

#include <optional>

namespace orvane::demo {

// The terminal the bridge shares with its client, as it was before the client started.
struct SavedTerminal {
  int fd = -1;
  termios attributes{};
};

// None when `fd` is no terminal.
std::optional<SavedTerminal> save_terminal(int fd);

// Puts the terminal back after a client that could not: one killed by a signal leaves raw
// mode, the alternate screen and mouse reporting on. Writes the client's own teardown
// sequences and restores the attributes.
void restore_terminal(const SavedTerminal& saved);

}  // namespace orvane::demo
