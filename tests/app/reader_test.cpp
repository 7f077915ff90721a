/*
 * Tests the line reader and its channel. run_reader writes input into a pipe from one thread while
 * read_lines reads the other end on a second thread. The test thread drains the channel until it
 * reports closed, collecting line texts and any error message. The cases check framing on line
 * feeds, a byte limit and UTF-8 checks that stop with an error after the earlier lines, a failed
 * read, and a channel that holds two lines before its sender waits.
 */
#include "app/reader.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace orvane::app {
namespace {

// Writes `input` into a pipe from a thread and collects what the reader delivers.
struct ReaderRun {
  std::vector<std::string> lines;
  bool closed = false;
  std::optional<std::string> error;
};

ReaderRun run_reader(const std::string& input) {
  int fds[2];
  EXPECT_EQ(pipe(fds), 0);
  Channel channel;
  std::thread writer([&] {
    std::size_t done = 0;
    while (done < input.size()) {
      const ssize_t n = write(fds[1], input.data() + done, input.size() - done);
      // A failed or zero write ends the loop, so the writer still closes its end and the reader
      // sees end of input.
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    close(fds[1]);
  });
  std::thread reader([&] { read_lines(fds[0], channel); });
  ReaderRun run;
  // Lines can arrive over several drains, so each batch is appended until one drain reports
  // closed.
  while (!run.closed) {
    auto drained = channel.drain();
    for (auto& line : drained.lines) run.lines.push_back(std::move(line.text));
    run.closed = drained.closed;
    // A later drain carrying an error replaces any earlier message.
    if (drained.error) run.error = drained.error->message;
    if (!run.closed) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  channel.abandon();
  reader.join();
  // A reader that stopped early leaves the writer blocked on a full pipe.
  close(fds[0]);
  writer.join();
  return run;
}

TEST(Reader, FramesLines) {
  struct Case {
    const char* name;
    std::string input;
    std::vector<std::string> lines;
  };
  // "y\r\r\n" yields "y\r", so only the one carriage return right before the line feed is dropped.
  const Case cases[] = {
      {"line feeds", "{\"a\":1}\n{\"b\":2}\n", {"{\"a\":1}", "{\"b\":2}"}},
      {"one carriage return removed", "x\r\ny\r\r\n", {"x", "y\r"}},
      {"last line without line feed", "x\ny", {"x", "y"}},
      {"empty input", "", {}},
      {"bare carriage return kept inside", "a\rb\n", {"a\rb"}},
  };
  for (const auto& c : cases) {
    const ReaderRun run = run_reader(c.input);
    EXPECT_EQ(run.lines, c.lines) << c.name;
    EXPECT_EQ(run.error, std::nullopt) << c.name;
  }
}

// A line the client cannot take stops the reader with an error that names the cause, after
// the lines before it; the bridge must not mistake it for the end of input.
TEST(Reader, ALineTooLongOrNotUtf8StopsWithAnError) {
  // A line of exactly kMaxLineBytes passes even with a CR before its LF. One more byte, as in
  // "x\n" + at_limit + "b\n", delivers only "x" and reports 16777217 bytes.
  const std::string at_limit(kMaxLineBytes, 'a');
  struct Case {
    const char* name;
    std::string input;
    std::size_t lines;
    std::optional<std::string> error;
  };
  const Case cases[] = {
      {"at the limit, CR LF", "x\n" + at_limit + "\r\nz\n", 3, std::nullopt},
      {"at the limit, last line", "x\n" + at_limit, 2, std::nullopt},
      {"one byte over", "x\n" + at_limit + "b\ny\n", 1, "input line exceeds 16 MiB (16777217 bytes)"},
      {"one byte over, CR LF", "x\n" + at_limit + "b\r\ny\n", 1,
       "input line exceeds 16 MiB (16777217 bytes)"},
      {"far over", at_limit + at_limit + "\n", 0, "input line exceeds 16 MiB (33554432 bytes)"},
      {"far over, last line", at_limit + at_limit, 0, "input line exceeds 16 MiB (33554432 bytes)"},
      {"invalid byte", "ok\nbad\xff\nlater\n", 1, "input line is not valid UTF-8 (byte offset 3)"},
      {"surrogate", "\xed\xa0\x80", 0, "input line is not valid UTF-8 (byte offset 0)"},
      {"truncated sequence", "ok\n\xc3\xa9t\xc3", 1, "input line is not valid UTF-8 (byte offset 3)"},
  };
  for (const Case& c : cases) {
    const ReaderRun run = run_reader(c.input);
    EXPECT_EQ(run.lines.size(), c.lines) << c.name;
    EXPECT_TRUE(run.closed) << c.name;
    EXPECT_EQ(run.error, c.error) << c.name;
  }
}

TEST(Reader, AFailedReadStopsWithAnError) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  Channel channel;
  // Reading the write end of a pipe fails, as a broken standard input would.
  read_lines(fds[1], channel);
  const auto drained = channel.drain();
  EXPECT_TRUE(drained.closed);
  ASSERT_TRUE(drained.error);
  EXPECT_EQ(drained.error->message, "cannot read from the bridge: Bad file descriptor");
  close(fds[0]);
  close(fds[1]);
}

TEST(Channel, HoldsTwoLinesAndWakesTheLoop) {
  Channel channel;
  // The first two sends return at once, because the channel has room for two lines.
  EXPECT_TRUE(channel.send({"1", {}}));
  EXPECT_TRUE(channel.send({"2", {}}));
  std::atomic<bool> third_sent = false;
  std::thread reader([&] {
    channel.send({"3", {}});
    third_sent = true;
  });
  // The 20 ms pause lets the third send reach the point where it waits for room.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(third_sent) << "the reader must wait while two lines are queued";
  // This drain takes both queued lines and frees room, so the third send can finish before the
  // join.
  auto first = channel.drain();
  reader.join();
  ASSERT_EQ(first.lines.size(), 2u);
  EXPECT_EQ(first.lines[1].text, "2");
  // Close after the third line is queued, so the next drain returns that line together with
  // closed.
  channel.close();
  auto second = channel.drain();
  ASSERT_EQ(second.lines.size(), 1u);
  EXPECT_TRUE(second.closed);
}

}  // namespace
}  // namespace orvane::app
