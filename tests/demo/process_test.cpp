// orvane-demo as a process, with small shell scripts standing in for the client.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "recording.hpp"

// posix_spawn hands this process's environment to the bridge it starts.
extern char** environ;

namespace orvane::demo {
namespace {

using namespace std::chrono_literals;

class ProcessTest : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directories(dir_); }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string path(const std::string& name) const { return (dir_ / name).string(); }

  // Writes a /bin/sh script and makes it executable by its owner; the temporary stream closes at
  // the end of its statement, so the file is complete before its permissions are set.
  std::string script(const std::string& name, const std::string& body) const {
    const std::string file = path(name);
    std::ofstream(file) << "#!/bin/sh\n" << body;
    std::filesystem::permissions(file, std::filesystem::perms::owner_all);
    return file;
  }

  static std::string text(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
  }

  // Counts newline characters, so a line that is still being written is not counted yet.
  static std::size_t line_count(const std::string& file) {
    const std::string content = text(file);
    return static_cast<std::size_t>(std::count(content.begin(), content.end(), '\n'));
  }

  // Puts the demo binary first as argv[0] and the log option last, pointing into the test folder;
  // the argv pointers point into arguments, which lives until the call returns. If the spawn
  // fails, the test fails and -1 comes back.
  pid_t spawn(std::vector<std::string> arguments) const {
    arguments.insert(arguments.begin(), ORVANE_DEMO_PATH);
    arguments.push_back("--log");
    arguments.push_back(path("demo.log"));
    std::vector<char*> argv;
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    EXPECT_EQ(::posix_spawn(&pid, ORVANE_DEMO_PATH, nullptr, nullptr, argv.data(), environ), 0);
    return pid;
  }

  // Blocks until the child ends; a child ended by a signal gives -1, which none of the expected
  // statuses match.
  static int exit_status(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // Polls every 10 ms for up to 10 seconds, returning true as soon as done holds and false once
  // the deadline passes.
  static bool wait_until(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(10ms);
    }
    return true;
  }

  // The folder is named by the process id, so test runs in separate processes do not share it.
  std::filesystem::path dir_ =
      std::filesystem::temp_directory_path() / ("orvane-demo-process-" + std::to_string(::getpid()));
};

TEST_F(ProcessTest, TheBridgeExitsWithTheClientsStatusAndRecordsWhatItSent) {
  // The client reads the first snapshot, asks for help, reads the answer and fails.
  const std::string client = script("client", "IFS= read -r line\n"
                                              "printf '%s\\n' '{\"text\":\"/help\",\"type\":\"command\"}'\n"
                                              "IFS= read -r line\n"
                                              "while ! printf '%s' \"$line\" | grep -q Help; do IFS= read -r line; done\n"
                                              "printf '%s\\n' \"$line\" > " + path("help.json") + "\n"
                                              "exit 3\n");
  // The bridge runs the script as its client, so the script's exit 3 becomes the bridge's own exit
  // status.
  const pid_t bridge = spawn({"--client", client, "--record", path("record.txt")});
  EXPECT_EQ(exit_status(bridge), 3);
  EXPECT_NE(text(path("help.json")).find(R"("panel_title":"Help")"), std::string::npos);
  const Recording recording = read_recording(path("record.txt"));
  EXPECT_EQ(recording.error, "");
  // At least the first snapshot and the help answer were sent, so two lines must be recorded
  // before the first is indexed.
  ASSERT_GE(recording.lines.size(), 2u);
  EXPECT_TRUE(recording.lines[0].text.starts_with(R"({"schema":1,"revision":1,)"));
  EXPECT_NE(text(path("demo.log")).find("command /help"), std::string::npos);
}

TEST_F(ProcessTest, AnInterruptEndsTheClientsInputAndTheClientEndsCleanly) {
  const std::string client = script("client", "exec cat > " + path("out") + "\n");
  const pid_t bridge = spawn({"--client", client});
  // Waiting for one full line shows that the bridge is already sending before the signal arrives.
  ASSERT_TRUE(wait_until([&] { return line_count(path("out")) >= 1; }));
  ::kill(bridge, SIGTERM);
  EXPECT_EQ(exit_status(bridge), 0) << "cat saw the end of its input";
}

TEST_F(ProcessTest, AfterQuitNothingMoreIsSentAndTheClientsInputEnds) {
  // The client quits at once; cat then ends only when the bridge closes its input.
  const std::string client = script("client", "IFS= read -r line\n"
                                              "printf '%s\\n' '{\"text\":\"\",\"type\":\"quit\"}'\n"
                                              "exec cat > " + path("after") + "\n");
  const pid_t bridge = spawn({"--client", client});
  int status = -1;
  // With WNOHANG each poll returns at once while the bridge still runs; waitpid returns the pid
  // only after the bridge has ended.
  const bool ended = wait_until([&] { return ::waitpid(bridge, &status, WNOHANG) == bridge; });
  // On timeout the bridge is killed and reaped, so no process outlives the failing test.
  if (!ended) {
    ::kill(bridge, SIGKILL);
    ::waitpid(bridge, nullptr, 0);
  }
  ASSERT_TRUE(ended) << "the client's input stayed open after quit";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // The after file stays empty because cat received nothing past the quit line.
  EXPECT_EQ(text(path("after")), "");
  EXPECT_NE(text(path("demo.log")).find("the client quits"), std::string::npos);
}

TEST_F(ProcessTest, AReplaySendsTheRecordedLinesInOrder) {
  // Three snapshots with rising revisions at rising recorded times; the output must hold them in
  // exactly this order.
  std::ofstream(path("replay.txt")) << recorded_line(Time(0), R"({"schema":1,"revision":1})")
                                    << recorded_line(Time(100), R"({"schema":1,"revision":2})")
                                    << recorded_line(Time(200), R"({"schema":1,"revision":3})");
  const std::string client = script("client", "exec cat > " + path("out") + "\n");
  const pid_t bridge = spawn({"--client", client, "--replay", path("replay.txt"), "--speed", "4"});
  ASSERT_TRUE(wait_until([&] { return line_count(path("out")) >= 3; }));
  ::kill(bridge, SIGINT);
  EXPECT_EQ(exit_status(bridge), 0);
  // The live session's first line follows them.
  EXPECT_TRUE(text(path("out")).starts_with(
      "{\"schema\":1,\"revision\":1}\n{\"schema\":1,\"revision\":2}\n{\"schema\":1,\"revision\":3}\n"))
      << text(path("out"));
}

TEST_F(ProcessTest, AfterAReplayEndsTheSessionGoesOnLiveFromItsLastScreen) {
  // Both replayed lines carry generation 4, and the second adds the user block u1; the client's
  // later submit uses the same generation.
  std::ofstream(path("replay.txt"))
      << recorded_line(Time(0), R"({"schema":1,"revision":1,"generation":4,"title":"Recorded"})")
      << recorded_line(Time(10), R"({"schema":1,"revision":2,"generation":4,"title":"Recorded",)"
                                 R"("blocks":[{"id":"u1","kind":"user","text":"from the recording"}]})");
  // The client reads the two replayed lines and the notice after them, then sends a message
  // and waits for the line that shows it.
  const std::string client =
      script("client", "IFS= read -r one; IFS= read -r two; IFS= read -r notice\n"
                       "printf '%s\\n' \"$notice\" > " + path("notice.json") + "\n" +
                       R"(printf '%s\n' '{"generation":4,"mode":"queue","text":"typed after","type":"submit"}')" "\n"
                       "while IFS= read -r line; do\n"
                       "  case \"$line\" in *'typed after'*) printf '%s\\n' \"$line\" > " + path("answer.json") +
                       "; exit 0;; esac\n"
                       "done\n"
                       "exit 5\n");
  // The script exits 0 only after it sees a line holding the typed text, and exits 5 if its input
  // ends first.
  const pid_t bridge = spawn({"--client", client, "--replay", path("replay.txt")});
  EXPECT_EQ(exit_status(bridge), 0) << "the message was answered";
  const std::string notice = text(path("notice.json"));
  // The notice follows the last replayed revision 2 as revision 3, and it keeps the replayed
  // transcript next to its replay-end block.
  EXPECT_TRUE(notice.starts_with(R"({"schema":1,"revision":3,)")) << notice;
  EXPECT_NE(notice.find(R"("id":"replay-end")"), std::string::npos) << notice;
  EXPECT_NE(notice.find("from the recording"), std::string::npos) << "the replayed transcript stays";
  const std::string answer = text(path("answer.json"));
  // The live session gives its next user block the id u2, after the replayed u1.
  EXPECT_NE(answer.find(R"("id":"u2")"), std::string::npos) << "a block of its own after the replayed u1";
}

TEST_F(ProcessTest, ABrokenRecordingOrAMissingClientStopsBeforeAnythingRuns) {
  std::ofstream(path("replay.txt")) << "not a recording\n";
  // Each spawn is waited on at once: a recording that does not parse and a client path that does
  // not exist both end with 1, and a --speed value that is not a number ends with 2.
  EXPECT_EQ(exit_status(spawn({"--client", "/bin/cat", "--replay", path("replay.txt")})), 1);
  EXPECT_EQ(exit_status(spawn({"--client", path("no-such-client")})), 1);
  EXPECT_EQ(exit_status(spawn({"--speed", "none"})), 2);
}

}  // namespace
}  // namespace orvane::demo
