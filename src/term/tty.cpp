/*
 * Owns the terminal device. Opening it checks that it is a tty, creates a non-blocking self-pipe
 * and installs a SIGWINCH handler that writes one byte into that pipe, so a resize wakes poll just
 * as input does. A process-wide atomic holds the pipe's write end; claiming it by compare-exchange
 * allows one open Tty at a time. poll waits on the device, the pipe and an optional extra
 * descriptor, woken early by the input stream's escape deadline. read_event then takes queued
 * events first, then a pending resize, then freshly read bytes. close_all undoes all of this, on
 * move-assignment and on destruction.
 */
#include "term/tty.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <string_view>
#include <utility>

namespace orvane::term {
namespace {

using Clock = std::chrono::steady_clock;

// The write end of the open Tty's self-pipe, read by the signal handler.
std::atomic<int> g_resize_pipe{-1};
// A signal can interrupt any code, so the handler must read the value without a lock: a locking
// atomic could deadlock if the signal hit while its lock was held.
static_assert(std::atomic<int>::is_always_lock_free, "the SIGWINCH handler reads it");

void on_resize(int) {
  // write may change errno; restoring it leaves the interrupted code's errno untouched.
  const int saved_errno = errno;
  const int fd = g_resize_pipe.load(std::memory_order_relaxed);
  if (fd >= 0) {
    const char byte = 0;
    // When the pipe is full a wake-up is already pending, so a failed write loses nothing.
    [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
  }
  errno = saved_errno;
}

std::error_code last_error() {
  return {errno, std::system_category()};
}

std::error_code set_attributes(int fd, const termios& attributes) {
  // A call interrupted by a signal, such as SIGWINCH, is retried instead of being reported.
  while (::tcsetattr(fd, TCSANOW, &attributes) != 0) {
    if (errno != EINTR) return last_error();
  }
  return {};
}

// Empties the self-pipe; true when it held at least one signal.
bool drain(int fd) {
  bool signalled = false;
  std::array<char, 64> bytes;
  // The pipe is non-blocking, so the loop ends with EAGAIN once the pipe is empty; several resizes
  // thus collapse into one.
  for (;;) {
    const ssize_t n = ::read(fd, bytes.data(), bytes.size());
    if (n > 0) {
      signalled = true;
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      return signalled;
    }
  }
}

int poll_milliseconds(Clock::duration remaining) {
  // A deadline already reached polls without waiting.
  if (remaining <= Clock::duration::zero()) return 0;
  // Rounded up, so that waking just before a deadline does not spin.
  const auto ms = std::chrono::ceil<std::chrono::milliseconds>(remaining).count();
  // Clamped so that a very long timeout cannot overflow poll's int argument.
  return static_cast<int>(std::min<decltype(ms)>(ms, INT_MAX));
}

}  // namespace

Result<Tty> Tty::open(const std::string& path) {
  int fd = -1;
  do {
    // O_NONBLOCK lets read_available read without blocking; O_NOCTTY keeps the device from
    // becoming the controlling terminal.
    fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return {std::nullopt, last_error()};
  // isatty sets errno when it fails; the error is captured before close can change errno.
  if (!::isatty(fd)) {
    const std::error_code error = last_error();
    ::close(fd);
    return {std::nullopt, error};
  }
  int pipe_fds[2];
  if (::pipe2(pipe_fds, O_NONBLOCK | O_CLOEXEC) != 0) {
    const std::error_code error = last_error();
    ::close(fd);
    return {std::nullopt, error};
  }
  int none = -1;
  // Only one Tty may hold the slot: a second open while one is live fails with EBUSY and closes
  // what it opened.
  if (!g_resize_pipe.compare_exchange_strong(none, pipe_fds[1])) {
    ::close(fd);
    ::close(pipe_fds[0]);
    ::close(pipe_fds[1]);
    return {std::nullopt, std::make_error_code(std::errc::device_or_resource_busy)};
  }
  struct sigaction action {};
  action.sa_handler = on_resize;
  sigemptyset(&action.sa_mask);
  // SA_RESTART restarts many interrupted calls; the EINTR loops cover those that are not
  // restarted.
  action.sa_flags = SA_RESTART;
  struct sigaction previous {};
  // The previous action is kept for close_all to reinstate; on failure the slot is released so a
  // later open can claim it.
  if (::sigaction(SIGWINCH, &action, &previous) != 0) {
    const std::error_code error = last_error();
    g_resize_pipe.store(-1);
    ::close(fd);
    ::close(pipe_fds[0]);
    ::close(pipe_fds[1]);
    return {std::nullopt, error};
  }
  return {Tty(fd, pipe_fds[0], pipe_fds[1], previous), {}};
}

Tty::Tty(int fd, int resize_read, int resize_write, struct sigaction previous)
    : fd_(fd), resize_read_(resize_read), resize_write_(resize_write), previous_action_(previous) {}

// The moved-from Tty is left with fd_ -1, so its destructor's close_all does nothing.
Tty::Tty(Tty&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      resize_read_(std::exchange(other.resize_read_, -1)),
      resize_write_(std::exchange(other.resize_write_, -1)),
      previous_action_(other.previous_action_),
      saved_(std::exchange(other.saved_, std::nullopt)),
      input_(std::move(other.input_)) {}

Tty& Tty::operator=(Tty&& other) noexcept {
  if (this != &other) {
    // The target first releases its own device and handler, restoring its raw mode, before it
    // takes over the other's.
    close_all();
    fd_ = std::exchange(other.fd_, -1);
    resize_read_ = std::exchange(other.resize_read_, -1);
    resize_write_ = std::exchange(other.resize_write_, -1);
    previous_action_ = other.previous_action_;
    saved_ = std::exchange(other.saved_, std::nullopt);
    input_ = std::move(other.input_);
  }
  return *this;
}

Tty::~Tty() {
  close_all();
}

void Tty::close_all() {
  // A moved-from or already closed Tty owns nothing.
  if (fd_ < 0) return;
  // The attributes are set through fd_, so they must be restored before the descriptor closes.
  disable_raw_mode();
  ::sigaction(SIGWINCH, &previous_action_, nullptr);
  // The old handler goes back before the slot is cleared and the pipe is closed, so no handler
  // writes to a closed descriptor.
  g_resize_pipe.store(-1);
  ::close(resize_read_);
  ::close(resize_write_);
  ::close(fd_);
  fd_ = resize_read_ = resize_write_ = -1;
}

std::error_code Tty::enable_raw_mode() {
  // A second call keeps the first saved attributes, so disabling restores the state from before
  // raw mode, not raw settings.
  if (saved_) return {};
  termios original{};
  if (::tcgetattr(fd_, &original) != 0) return last_error();
  termios raw = original;
  raw.c_iflag &=
      ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  raw.c_cflag |= CS8;
  // Reads deliver bytes one at a time with no timer; the descriptor is non-blocking, so an empty
  // read still returns at once.
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  if (const std::error_code error = set_attributes(fd_, raw)) return error;
  // The attributes are saved only after the switch succeeds, so a failed switch leaves raw()
  // false.
  saved_ = original;
  return {};
}

std::error_code Tty::disable_raw_mode() {
  if (!saved_) return {};
  // On failure saved_ is kept: raw() stays true and a later call can retry.
  if (const std::error_code error = set_attributes(fd_, *saved_)) return error;
  saved_.reset();
  return {};
}

Result<Size> Tty::size() const {
  winsize size{};
  if (::ioctl(fd_, TIOCGWINSZ, &size) != 0) return {std::nullopt, last_error()};
  // winsize gives columns in ws_col and rows in ws_row; Size takes width, then height.
  return {Size{size.ws_col, size.ws_row}, {}};
}

Result<Ready> Tty::poll(std::chrono::milliseconds timeout, int extra_fd) {
  // An event that is already decoded needs no wait.
  if (input_.has_event()) return {Ready{.input = true}, {}};
  Clock::time_point now = Clock::now();
  const Clock::time_point deadline = now + timeout;
  for (;;) {
    Clock::time_point wake = deadline;
    // An incomplete escape sequence must be settled at its own deadline, even when the caller's
    // timeout is longer.
    if (const auto esc_deadline = input_.deadline()) wake = std::min(wake, *esc_deadline);
    std::array<pollfd, 3> fds = {{
        {fd_, POLLIN, 0},
        {resize_read_, POLLIN, 0},
        {extra_fd, POLLIN, 0},  // poll skips a negative descriptor
    }};
    const int count = ::poll(fds.data(), fds.size(), poll_milliseconds(wake - now));
    // An EINTR, from SIGWINCH for example, falls through; the pipe byte is then seen on the next
    // pass.
    if (count < 0 && errno != EINTR) return {std::nullopt, last_error()};
    if (count > 0) {
      // An invalid device or extra descriptor is an error, not a readiness; with extra_fd -1 its
      // revents stay 0.
      if ((fds[0].revents | fds[2].revents) & POLLNVAL) {
        return {std::nullopt, std::make_error_code(std::errc::bad_file_descriptor)};
      }
      Ready ready;
      // Hang-up and error count as input, so read_event goes on to read and reports them; a resize
      // byte also counts as input.
      ready.input = (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) || (fds[1].revents & POLLIN);
      ready.extra = (fds[2].revents & (POLLIN | POLLHUP | POLLERR)) != 0;
      if (ready.input || ready.extra) return {ready, {}};
    }
    now = Clock::now();
    // Nothing arrived by the input's deadline: a waiting ESC is the key itself, and the rest
    // is resolved by its timeout.
    input_.expire(now);
    if (input_.has_event()) return {Ready{.input = true}, {}};
    // Timeout reached with nothing ready: an empty Ready, not an error.
    if (now >= deadline) return {Ready{}, {}};
  }
}

Result<Event> Tty::read_event() {
  if (std::optional<Event> event = input_.next()) return {std::move(event), {}};
  // A resize comes only after queued events; draining turns any number of signals into one size
  // query.
  if (drain(resize_read_)) {
    const Result<Size> current = size();
    if (!current.value) return {std::nullopt, current.error};
    return {ResizeEvent{current.value->width, current.value->height}, {}};
  }
  if (const std::error_code error = read_available()) return {std::nullopt, error};
  // Bytes just read may complete a waiting sequence, so they go in before the timeouts are
  // applied.
  input_.expire(Clock::now());
  return {input_.next(), {}};
}

std::error_code Tty::read_available() {
  std::array<char, 65536> bytes;
  ssize_t n = 0;
  do {
    n = ::read(fd_, bytes.data(), bytes.size());
  } while (n < 0 && errno == EINTR);
  // Zero bytes from a tty means end of input, such as a hang-up, and is reported as EIO.
  if (n == 0) return std::make_error_code(std::errc::io_error);
  // Nothing to read is not an error: poll may have woken for the pipe alone.
  if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return last_error();
  if (n > 0) input_.feed(std::string_view(bytes.data(), static_cast<std::size_t>(n)), Clock::now());
  return {};
}

std::error_code Tty::read_pending(std::chrono::milliseconds timeout) {
  pollfd fd{fd_, POLLIN, 0};
  const int count = ::poll(&fd, 1, static_cast<int>(timeout.count()));
  // With no deadline loop here, an interrupted wait simply returns with nothing read.
  if (count < 0) return errno == EINTR ? std::error_code{} : last_error();
  if (count == 0) return {};
  if (fd.revents & POLLNVAL) return std::make_error_code(std::errc::bad_file_descriptor);
  return read_available();
}

}  // namespace orvane::term
