#include "app/session.hpp"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <exception>

#include "term/output.hpp"
#include "term/probe.hpp"
#include "term/session_bytes.hpp"
#include "term/teardown.hpp"

namespace orvane::app {

namespace {

// What the exit paths need to put the terminal back, kept where a signal handler can
// reach it without allocating or locking.
termios g_saved_attributes;
std::atomic<int> g_tty_fd{-1};
std::atomic<bool> g_session_open{false};
std::atomic<bool> g_grapheme_mode_on{false};
std::terminate_handler g_previous_terminate = nullptr;

// The teardown, async-signal-safe. It runs at most once, whichever exit path gets there first.
void restore_terminal() noexcept {
  if (!g_session_open.exchange(false)) return;
  const int fd = g_tty_fd.load();
  if (fd >= 0) tcsetattr(fd, TCSANOW, &g_saved_attributes);
  if (g_grapheme_mode_on.exchange(false)) {
    term::write_in_signal(STDERR_FILENO, term::kGraphemeModeOff.data(), term::kGraphemeModeOff.size());
  }
  term::write_teardown(STDERR_FILENO);
}

void on_stop_signal(int signal_number) {
  restore_terminal();
  _exit(128 + signal_number);
}

// The signal then takes its default course, so the process ends as it would have: with the
// signal's own status, and a core dump where that is the default.
void on_fatal_signal(int signal_number) {
  restore_terminal();
  signal(signal_number, SIG_DFL);
  raise(signal_number);
}

void on_terminate() {
  restore_terminal();
  // The standard handler then prints what went wrong on the restored screen and aborts.
  if (g_previous_terminate != nullptr) g_previous_terminate();
  std::abort();
}

void set_handler(int signal_number, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  // No other signal may cut the teardown short.
  sigfillset(&action.sa_mask);
  sigaction(signal_number, &action, nullptr);
}

}  // namespace

// The guard only arms the teardown; it is harmless on a terminal that was never switched.
Cleanup::Cleanup() { g_session_open = true; }
Cleanup::~Cleanup() { restore_terminal(); }

void install_exit_handlers() {
  signal(SIGPIPE, SIG_IGN);
  for (int s : {SIGTERM, SIGHUP, SIGINT}) set_handler(s, on_stop_signal);
  // Every other signal whose default action ends the process.
  for (int s : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT, SIGTRAP, SIGSYS, SIGXCPU,
                SIGXFSZ, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGPOLL, SIGSTKFLT,
                SIGPWR}) {
    set_handler(s, on_fatal_signal);
  }
  for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) set_handler(s, on_fatal_signal);
  g_previous_terminate = std::set_terminate(on_terminate);
}

void grapheme_mode_switched_on() { g_grapheme_mode_on = true; }

std::optional<Error> enter_session(term::Tty& tty) {
  if (tcgetattr(tty.fd(), &g_saved_attributes) == 0) g_tty_fd = tty.fd();
  if (auto error = tty.enable_raw_mode()) return error_from(error, "cannot switch the terminal to raw mode");
  if (auto error = term::write_all(STDERR_FILENO, term::kSetupModes)) {
    return error_from(error, "cannot set up the terminal");
  }
  if (auto error = term::write_all(STDERR_FILENO, term::kSetupModifyOtherKeys)) {
    return error_from(error, "cannot set up the terminal");
  }
  return std::nullopt;
}

}  // namespace orvane::app
