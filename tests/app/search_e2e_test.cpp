// The transcript search in the real client on a pseudo-terminal, seen through a terminal
// emulator as a person sees it: open it, type, step through the hits, close it both ways,
// and nothing of it reaches the bridge.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "support/pty_client.hpp"
#include "support/vterm_screen.hpp"

namespace orvane::app {
namespace {

using testing::PtyClient;
using Rows = std::vector<std::string>;

constexpr int kColumns = 80;
constexpr int kRows = 24;

// Forty blocks "entry i alpha" / "entry i beta".
std::string snapshot() {
  std::string line = R"({"schema":1,"revision":1,"generation":1,"blocks":[)";
  for (int i = 0; i < 40; ++i) {
    const std::string n = std::to_string(i);
    if (i) line += ',';
    line += R"({"id":"e)" + n + R"(","kind":"note","gap":1,"text":"entry )" + n + " alpha\\nentry " + n + R"( beta"})";
  }
  return line + "]}\n";
}

class SearchEndToEnd : public ::testing::Test {
 protected:
  PtyClient client{{}, {}, kColumns, kRows};
  test::VtermScreen screen{kColumns, kRows};
  std::size_t fed = 0;

  // Feeds what the client drew to the emulator, answering its queries, until the screen
  // holds a row containing every part of `row`.
  bool wait_row(const std::vector<std::string>& parts) {
    return client.wait_for([&](const std::string& terminal, const std::string&) {
      screen.feed(std::string_view(terminal).substr(fed));
      fed = terminal.size();
      if (const std::string answers = screen.take_answers(); !answers.empty()) client.type(answers);
      const Rows rows = screen.rows();
      return std::any_of(rows.begin(), rows.end(), [&](const std::string& r) {
        return std::all_of(parts.begin(), parts.end(), [&](const std::string& p) { return r.find(p) != r.npos; });
      });
    });
  }

  std::string shown() const {
    std::string out;
    for (const std::string& row : screen.rows()) out += row + "\n";
    return out;
  }
};

TEST_F(SearchEndToEnd, SearchStepsThroughHitsAndSendsNothing) {
  ASSERT_TRUE(client.send_stdin(snapshot()));
  ASSERT_TRUE(wait_row({"entry 39 beta"})) << shown();

  struct Step {
    const char* keys;
    std::vector<std::string> row;  // one row holds all of these
  };
  const Step steps[] = {
      {"\x18/", {"/ \u258F"}},
      {"beta", {"/ beta\u258F", "40 of 40"}},
      {"\x1b[A\x1b[A\x1b[A", {"/ beta\u258F", "37 of 40"}},
      {"", {"entry 36 beta"}},
      {"\r", {"36 of 40"}},
      {"\x1b[B\x1b[B\x1b[B\x1b[B\x1b[B", {"1 of 40"}},
      {"", {"entry 0 beta"}},
      // Esc puts back the view that followed the end.
      {"\x1b", {"entry 39 beta"}},
      {"\x18/entry 3 ", {"/ entry 3 \u258F", "2 of 2"}},
      {"\x1b[A", {"1 of 2"}},
      // Tab leaves the view at the hit; the typed text then goes to the composer.
      {"\t", {"entry 3 alpha"}},
      {"kept", {"kept"}},
  };
  for (const Step& step : steps) {
    client.type(step.keys);
    EXPECT_TRUE(wait_row(step.row)) << "after " << ::testing::PrintToString(step.keys) << "\n" << shown();
  }
  const Rows rows = screen.rows();
  EXPECT_TRUE(std::none_of(rows.begin(), rows.end(), [](const std::string& r) { return r.starts_with("/ "); }))
      << shown();
  EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [](const std::string& r) { return r.find("entry 3 alpha") != r.npos; }))
      << shown();

  // The first message the client sends is the quit that ends the test.
  client.type("\x11");
  ASSERT_TRUE(client.wait_stdout("\"type\":\"quit\""));
  EXPECT_EQ(client.output(), "{\"text\":\"\",\"type\":\"quit\"}\n");
}

}  // namespace
}  // namespace orvane::app
