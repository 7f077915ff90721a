// The start-up round of terminal queries, with the client run as a bridge runs it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/pty_client.hpp"
#include "term/probe.hpp"
#include "term/session_bytes.hpp"

namespace orvane::app {
namespace {

using testing::PtyClient;

// One bridge line at schema 1; each test waits for its text on the terminal as the sign that the
// first frame was drawn.
const std::string kLine = "{\"schema\":1,\"revision\":1,\"lines\":[\"hello-from-the-bridge\"]}\n";

// A terminal that supports mode 2027 and clusters: it answers every query.
std::string clustering_answers() {
  // The answer to the mode 2027 query comes first; it is 11 bytes long.
  std::string out = "\x1b[?2027;2$y";
  for (const term::WidthProbe& probe : term::kWidthProbes) {
    // Each probe gets a 6-byte cursor report: column 2 for the one cluster compared here and
    // column 3 for every other probe.
    const bool narrow = probe.cluster == "\u0939\u093F";
    out += narrow ? "\x1b[2;2R" : "\x1b[2;3R";
  }
  // The device attributes answer closes the round, after every probe report.
  return out + "\x1b[?62;22c";
}

TEST(WidthProbe, ATerminalThatClustersHasTheModeSwitchedOnForTheRunOnly) {
  PtyClient client;
  // The answers are typed only once the queries have reached the terminal; the split at 17 bytes
  // below puts the key after the 11-byte mode answer and the first 6-byte report.
  ASSERT_TRUE(client.wait_terminal(term::probe_request()));
  // A key typed while the answers arrive is kept; the answers are not typed text.
  client.type(clustering_answers().substr(0, 17) + "\u0436" + clustering_answers().substr(17));
  ASSERT_TRUE(client.send_stdin(kLine));
  ASSERT_TRUE(client.wait_terminal("hello-from-the-bridge"));
  const std::string& terminal = client.terminal();
  const auto on = terminal.find(term::kGraphemeModeOn);
  ASSERT_NE(on, std::string::npos);
  EXPECT_GT(on, terminal.find(term::probe_request()));
  EXPECT_LT(on, terminal.find("hello-from-the-bridge")) << "switched on before the first frame";
  ASSERT_TRUE(client.wait_terminal("\u0436")) << "the key typed among the answers";
  client.close_stdin();
  ASSERT_TRUE(WIFEXITED(client.wait_exit()));
  // rfind takes the switch-off written on the way out, which must come before the last teardown.
  const auto off = client.terminal().rfind(term::kGraphemeModeOff);
  ASSERT_NE(off, std::string::npos);
  EXPECT_LT(off, client.terminal().rfind(term::kTeardownModes)) << "off before the main screen";
}

TEST(WidthProbe, WithoutAnswersTheClientStartsSummingWidthsAndSaysSoInTheTrace) {
  // The process id in the name keeps concurrent test runs from sharing one trace file.
  const std::filesystem::path trace =
      std::filesystem::temp_directory_path() / ("orvane-probe-trace-" + std::to_string(::getpid()));
  PtyClient client({}, {{"ORVANE_TUI_TRACE", "1"}, {"ORVANE_TUI_TRACE_FILE", trace.string()}});
  ASSERT_TRUE(client.send_stdin(kLine));
  ASSERT_TRUE(client.wait_terminal("hello-from-the-bridge"));
  client.close_stdin();
  ASSERT_TRUE(WIFEXITED(client.wait_exit()));
  EXPECT_EQ(client.terminal().find(term::kGraphemeModeOn), std::string::npos);
  std::stringstream report;
  report << std::ifstream(trace).rdbuf();
  EXPECT_NE(report.str().find("width probe unanswered, widths summed: p50 2"), std::string::npos)
      << report.str();
  std::filesystem::remove(trace);
}

}  // namespace
}  // namespace orvane::app
