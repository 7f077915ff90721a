// orvane-demo started on a terminal as a person starts it, with its client beside it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "term/session_bytes.hpp"

namespace orvane::demo {
namespace {

using namespace std::chrono_literals;

// Runs the demo binary on a pseudo-terminal 30 rows by 100 columns, logging into a directory named
// after this test process's id.
class DemoOnATerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir_);
    // winsize lists rows before columns: 30 rows, 100 columns.
    winsize size{30, 100, 0, 0};
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    ASSERT_GE(pid_, 0);
    if (pid_ == 0) {
      // Only the forked child reaches this branch; _exit with 127 ends it if execl fails without
      // running the parent's exit handlers.
      execl(ORVANE_DEMO_PATH, ORVANE_DEMO_PATH, "--log", log_.c_str(), nullptr);
      _exit(127);
    }
    // Non-blocking reads let pump_until drain whatever is available and stop on EAGAIN instead of
    // waiting.
    fcntl(master_, F_SETFL, O_NONBLOCK);
  }
  void TearDown() override {
    // A demo still running, or never reaped, is killed and waited for so no zombie outlives the
    // test.
    if (!exited_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    ::close(master_);
    std::filesystem::remove_all(dir_);
  }

  // Reads what the terminal shows until `done` holds; false after ten seconds.
  bool pump_until(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (true) {
      char buffer[65536];
      // Drains until read returns 0 or -1; with O_NONBLOCK, -1 with EAGAIN means nothing more for
      // now.
      for (ssize_t n; (n = ::read(master_, buffer, sizeof buffer)) > 0;) {
        output_.append(buffer, static_cast<std::size_t>(n));
      }
      if (done()) return true;
      if (std::chrono::steady_clock::now() > end) return false;
      pollfd fd{master_, POLLIN, 0};
      ::poll(&fd, 1, 10);
    }
  }

  // The client's process id, from the line the bridge logs when it starts it.
  pid_t client_pid() const {
    std::ifstream in(log_);
    std::stringstream text;
    text << in.rdbuf();
    const std::string log = text.str();
    // Takes the number right after "(pid "; -1 means the bridge has not logged starting the client
    // yet.
    const std::size_t at = log.find("(pid ");
    return at == std::string::npos ? -1 : std::stoi(log.substr(at + 5));
  }

  termios attributes() const {
    termios attributes{};
    // The master side reports the terminal modes of the pty, so this sees what the client and
    // bridge set.
    tcgetattr(master_, &attributes);
    return attributes;
  }

  std::filesystem::path dir_ =
      std::filesystem::temp_directory_path() / ("orvane-demo-terminal-" + std::to_string(::getpid()));
  std::string log_ = (dir_ / "demo.log").string();
  pid_t pid_ = -1;
  int master_ = -1;
  bool exited_ = false;
  std::string output_;
};

// A client killed outright cannot restore the terminal; the bridge that ran it does.
TEST_F(DemoOnATerminal, AKilledClientsTerminalIsRestoredByTheBridge) {
  const std::string setup(term::kSetupModes);
  const std::string teardown = std::string(term::kTeardownModes) + std::string(term::kTeardownModifyOtherKeys);
  constexpr tcflag_t kCooked = ICANON | ECHO | ISIG | IEXTEN;
  // Waits until the client's setup sequence has been drawn and its pid can be read from the log.
  ASSERT_TRUE(pump_until([&] { return output_.find(setup) != std::string::npos && client_pid() > 0; }));
  ASSERT_EQ(attributes().c_lflag & kCooked, 0u) << "the client switched the terminal to raw mode";

  ASSERT_EQ(::kill(client_pid(), SIGKILL), 0);
  int status = 0;
  // Polling waitpid with WNOHANG inside pump_until keeps the pty drained while waiting for the
  // demo to exit.
  ASSERT_TRUE(pump_until([&] { return ::waitpid(pid_, &status, WNOHANG) == pid_; }));
  exited_ = true;
  // One more drain collects the bytes written just before exit, which must end with the teardown
  // sequences.
  pump_until([] { return true; });

  // The demo reports the client's SIGKILL as exit status 128 + SIGKILL, the shell convention for a
  // signalled child.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGKILL) << status;
  const termios after = attributes();
  EXPECT_EQ(after.c_lflag & kCooked, kCooked);
  EXPECT_EQ(after.c_iflag & ICRNL, tcflag_t{ICRNL});
  EXPECT_EQ(after.c_oflag & OPOST, tcflag_t{OPOST});
  EXPECT_TRUE(output_.ends_with(teardown)) << output_.substr(output_.size() - std::min<std::size_t>(output_.size(), 80));
}

}  // namespace
}  // namespace orvane::demo
