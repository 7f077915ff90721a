/*
 * Captures a terminal's attributes before the client runs, and later resets them before writing
 * the teardown sequences.
 */
#include "terminal.hpp"

#include <unistd.h>

#include "term/teardown.hpp"

namespace orvane::demo {

std::optional<SavedTerminal> save_terminal(int fd) {
  SavedTerminal saved{fd, {}};
  if (::tcgetattr(fd, &saved.attributes) != 0) return std::nullopt;
  return saved;
}

void restore_terminal(const SavedTerminal& saved) {
  ::tcsetattr(saved.fd, TCSANOW, &saved.attributes);
  term::write_teardown(saved.fd);
}

}  // namespace orvane::demo
