// The client run as a bridge runs it, with its terminal on a pseudo-terminal.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>

#include "support/pty_client.hpp"
#include "term/session_bytes.hpp"

namespace orvane::app {
namespace {

using testing::PtyClient;

const std::string kTeardown = std::string(term::kTeardownModes) + std::string(term::kTeardownModifyOtherKeys);
const std::string kSetup = std::string(term::kSetupModes) + std::string(term::kSetupModifyOtherKeys);

bool restored_last(const std::string& terminal) {
  const auto at = terminal.rfind(kTeardown);
  return at != std::string::npos && terminal.find(kSetup) < at;
}

int exit_code(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

TEST(Session, VersionAnywhereAmongTheArgumentsPrintsTheBannerOnly) {
  PtyClient client({"first", "--version", "--other"});
  EXPECT_EQ(exit_code(client.wait_exit()), 0);
  EXPECT_EQ(client.output(), "Orvane Cellular \u00b7 bridge 2 (schema 1 compatible)\n");
  EXPECT_EQ(client.terminal().find('\x1b'), std::string::npos);
}

TEST(Session, EndOfInputRestoresTheTerminalAndExitsZero) {
  PtyClient client({"--Version", "--version=1"});
  ASSERT_TRUE(client.send_stdin("{\"schema\":1,\"revision\":1,\"lines\":[\"hello-from-the-bridge\"]}\n"));
  ASSERT_TRUE(client.wait_terminal("hello-from-the-bridge"));
  client.close_stdin();
  EXPECT_EQ(exit_code(client.wait_exit()), 0);
  EXPECT_TRUE(restored_last(client.terminal()));
  EXPECT_EQ(client.output(), "");
}

// A line the client cannot take ends the run with status 1 and a message naming the cause,
// so that the bridge can tell it from the user quitting.
TEST(Session, RefusedLinesEndWithAnErrorAfterTheTeardown) {
  struct Case {
    const char* name;
    std::string line;
    std::string message;
  };
  const Case cases[] = {
      {"not JSON", "{\"schema\":", "Error: "},
      {"unknown schema", "{\"schema\":3}", "Error: unsupported bridge schema\r\n"},
      {"out of range", "{\"schema\":1,\"blocks\":[{\"gap\":70000}]}", "blocks[0].gap"},
      {"oversized", std::string(17 * 1024 * 1024, 'x'), "Error: input line exceeds 16 MiB (17825792 bytes)\r\n"},
      {"not UTF-8", "{\"schema\":1}\xff", "Error: input line is not valid UTF-8 (byte offset 12)\r\n"},
  };
  for (const auto& c : cases) {
    PtyClient client;
    ASSERT_TRUE(client.send_stdin(c.line + "\n"));
    EXPECT_EQ(exit_code(client.wait_exit()), 1) << c.name;
    const auto& terminal = client.terminal();
    const auto teardown = terminal.rfind(kTeardown);
    ASSERT_NE(teardown, std::string::npos) << c.name;
    EXPECT_NE(terminal.find(c.message, teardown), std::string::npos) << c.name << ": " << terminal.substr(teardown);
  }
}

// Whatever signal ends the client, the terminal is back as it was: cooked mode, echo and
// signal keys on, and the teardown sequences last. The stop signals end it with 128 + the
// signal; every other one ends it by the signal itself, as it would have.
TEST(Session, EverySignalThatEndsTheClientRestoresTheTerminal) {
  // SIGQUIT and the others whose default dumps core must not leave core files behind.
  const rlimit no_core{0, 0};
  ASSERT_EQ(setrlimit(RLIMIT_CORE, &no_core), 0);
  struct Case {
    int signal_number;
    bool exits;  // with 128 + the signal, else killed by it
  };
  const Case cases[] = {
      {SIGTERM, true},    {SIGHUP, true},     {SIGINT, true},   {SIGQUIT, false},
      {SIGUSR1, false},   {SIGUSR2, false},   {SIGALRM, false}, {SIGVTALRM, false},
      {SIGPROF, false},   {SIGXCPU, false},   {SIGXFSZ, false}, {SIGSYS, false},
      {SIGTRAP, false},   {SIGPOLL, false},   {SIGPWR, false},  {SIGRTMIN, false},
      {SIGRTMAX, false},
  };
  constexpr tcflag_t kCooked = ICANON | ECHO | ISIG | IEXTEN;
  for (const Case& c : cases) {
    const std::string name = strsignal(c.signal_number);
    PtyClient client;
    ASSERT_TRUE(client.send_stdin("{\"schema\":1,\"lines\":[\"ready\"]}\n")) << name;
    ASSERT_TRUE(client.wait_terminal("ready")) << name;
    ASSERT_EQ(client.attributes().c_lflag & kCooked, 0u) << name << ": the client is in raw mode";
    client.signal_client(c.signal_number);
    const int status = client.wait_exit();
    if (c.exits) {
      EXPECT_EQ(exit_code(status), 128 + c.signal_number) << name;
    } else {
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal_number) << name << ": status " << status;
    }
    const termios after = client.attributes();
    EXPECT_EQ(after.c_lflag & kCooked, kCooked) << name;
    EXPECT_EQ(after.c_iflag & ICRNL, tcflag_t{ICRNL}) << name;
    EXPECT_EQ(after.c_oflag & OPOST, tcflag_t{OPOST}) << name;
    EXPECT_TRUE(client.terminal().ends_with(kTeardown)) << name;
  }
}

TEST(Session, CtrlQSendsQuitAndExitsZero) {
  PtyClient client;
  ASSERT_TRUE(client.send_stdin("{\"schema\":1,\"lines\":[\"ready\"]}\n"));
  ASSERT_TRUE(client.wait_terminal("ready"));
  client.type("\x11");
  EXPECT_EQ(exit_code(client.wait_exit()), 0);
  EXPECT_EQ(client.output(), "{\"text\":\"\",\"type\":\"quit\"}\n");
  EXPECT_TRUE(restored_last(client.terminal()));
}

// The reader thread may still be taking in lines while the run ends; that must not crash
// the way out.
TEST(Session, QuitWhileLinesKeepArrivingExitsZero) {
  for (int round = 0; round < 20; ++round) {
    PtyClient client;
    ASSERT_TRUE(client.send_stdin("{\"schema\":1,\"revision\":1,\"lines\":[\"ready\"]}\n"));
    ASSERT_TRUE(client.wait_terminal("ready"));
    std::atomic<bool> stop = false;
    std::thread feeder([&] {
      const std::string line = "{\"schema\":1,\"lines\":[\"" + std::string(100, 'x') + "\"]}\n";
      while (!stop && client.send_stdin(line)) {
      }
    });
    client.type("\x11");
    const int status = client.wait_exit();
    stop = true;
    feeder.join();
    EXPECT_EQ(exit_code(status), 0) << "round " << round << ", status " << status;
  }
}

}  // namespace
}  // namespace orvane::app
