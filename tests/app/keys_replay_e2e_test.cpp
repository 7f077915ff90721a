// A recorded session of terminal input replayed into the real client, once whole and once
// in pieces with the delays of a slow link between them: the client must not tell the two
// apart.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "support/pty_client.hpp"

namespace orvane::app {
namespace {

using namespace std::chrono_literals;
using testing::PtyClient;

// Keys, wheel steps, pastes and submits in the encodings real terminals use, as they were
// read from the terminal. The last steps copy the final composer text to stdout.
constexpr std::string_view kSession[] = {
    "hello wor",
    "\x1b[D",  // Left
    "\x1bOC",  // Right, SS3
    "ld",
    "\x1b[<64;10;6M",  // wheel up over the transcript
    "\x1b[<64;10;6M",
    "\x1b[<65;10;6M",  // wheel down
    "\x1b[13;5u",      // Ctrl+Enter, CSI u: submit "steer"
    "\x1b[A",          // Up: recall it from the history
    "\x1b\r",          // Alt+Enter, legacy: submit "interrupt"
    "\x1b[200~pasted\r\nline\x1b[201~",
    "\x1b[27;2;13~",  // Shift+Enter, modifyOtherKeys: a line break
    "tail",
    "\x1b[27;5;13~",  // Ctrl+Enter, modifyOtherKeys
    "\x1b[[A",        // F1, Linux console
    "\x1b[<65;10;6M",
    "abc",
    "\x1b[27;5;122~",  // Ctrl+z: undo
    "\x1b[27;6;90~",   // Ctrl+Shift+z, modifyOtherKeys: redo
    "\x1b[7$",         // Shift+Home, rxvt: select to the line start
    "\x1bOc",          // Ctrl+Right, rxvt: drops the selection
    " and \xe2\x82\xac",
    "\x1b[97;5u",     // Ctrl+a, CSI u: select all
    "\x1b[27;5;99~",  // Ctrl+c, modifyOtherKeys: copy the selection
    "\x11",           // Ctrl+q
};

// Enough transcript lines to scroll; the view follows the end, where "ready" is.
std::string snapshot() {
  std::string lines;
  for (int i = 1; i < 30; ++i) lines += "\"line " + std::to_string(i) + "\",";
  const std::string head =
      R"({"schema":1,"revision":1,"generation":7,"restore":"","insert":"","lines":[)";
  return head + lines + "\"ready\"]}\n";
}

std::string session_bytes() {
  std::string bytes;
  for (std::string_view step : kSession) bytes += step;
  return bytes;
}

struct Piece {
  std::string bytes;
  std::chrono::milliseconds delay_before;
};

// Cuts at random points, never right after an ESC: a lone Esc is told from the start of a
// sequence only by time, so a split there is the Esc key by design.
std::vector<Piece> split(const std::string& bytes, std::mt19937& random) {
  constexpr int kCuts = 14;
  // The client's own polling adds up to 20 ms to each delay, keeping it below 300 ms.
  std::uniform_int_distribution<int> delay(0, 280);
  std::vector<std::size_t> cuts;
  std::uniform_int_distribution<std::size_t> at(1, bytes.size() - 1);
  while (cuts.size() < kCuts) {
    const std::size_t cut = at(random);
    if (bytes[cut - 1] == '\x1b') continue;
    if (std::find(cuts.begin(), cuts.end(), cut) == cuts.end()) cuts.push_back(cut);
  }
  std::sort(cuts.begin(), cuts.end());
  cuts.push_back(bytes.size());
  std::vector<Piece> pieces;
  std::size_t from = 0;
  for (std::size_t cut : cuts) {
    pieces.push_back({bytes.substr(from, cut - from), std::chrono::milliseconds(delay(random))});
    from = cut;
  }
  return pieces;
}

// Everything the client wrote on stdout during the replay, up to its exit.
std::string replay(const std::vector<Piece>& pieces) {
  PtyClient client;
  EXPECT_TRUE(client.send_stdin(snapshot()));
  EXPECT_TRUE(client.wait_terminal("ready"));
  for (const Piece& piece : pieces) {
    // Waiting through the client keeps its terminal output drained, so it reads on time.
    client.wait_for([](const std::string&, const std::string&) { return false; },
                    piece.delay_before);
    client.type(piece.bytes);
  }
  const int status = client.wait_exit();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  return client.output();
}

TEST(KeysReplay, SplitOverASlowLinkTheSessionSendsWhatItSendsWhole) {
  const std::string bytes = session_bytes();
  const std::string whole = replay({{bytes, 0ms}});
  EXPECT_EQ(whole,
            R"({"generation":7,"mode":"steer","text":"hello world","type":"submit"}
{"generation":7,"mode":"interrupt","text":"hello world","type":"submit"}
{"generation":7,"mode":"steer","text":"pasted\nline\ntail","type":"submit"}
{"text":"abc and €","type":"copy_text"}
{"text":"","type":"quit"}
)");

  std::mt19937 random(20261213);
  const std::vector<Piece> pieces = split(bytes, random);
  std::string shown;
  for (const Piece& piece : pieces) shown += ::testing::PrintToString(piece.bytes) + " ";
  EXPECT_EQ(replay(pieces), whole) << "pieces: " << shown;
}

}  // namespace
}  // namespace orvane::app
