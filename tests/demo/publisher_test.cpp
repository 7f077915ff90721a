/*
 * Checks how Publisher::line chooses between a complete snapshot (schema 1) and a patch (schema 2)
 * that resends the transcript only from blocks_from onward. The choice depends on what changed
 * since the previous line and on generation and page. Helpers build markdown blocks, decode each
 * line back into a snapshot and reduce it to its framing. The last test sends random changes and
 * replays the lines through ClientView in several batchings. After every batch, the client's
 * blocks, generation and title must match what the batch's last line described.
 */
#include "publisher.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "bridge/decode.hpp"
#include "client_view.hpp"

namespace orvane::demo {
namespace {

using testing::batches;
using testing::ClientView;

// The text falls back to the id, so even an explicit empty text gives each block distinct content;
// edits then show up as changed text.
bridge::Content block(const std::string& id, const std::string& text = "") {
  bridge::Content c;
  c.id = id;
  c.kind = "markdown";
  c.text = text.empty() ? id : text;
  return c;
}

// Records a failure naming the line when decoding gives no Snapshot; std::get then throws
// std::bad_variant_access, which ends the test.
bridge::Snapshot decoded(const std::string& line) {
  auto result = bridge::decode_snapshot(line);
  EXPECT_TRUE(std::holds_alternative<bridge::Snapshot>(result)) << line;
  return std::get<bridge::Snapshot>(std::move(result));
}

// The three values the tests check per line: the schema, the index of the first block carried, and
// how many blocks the line carries.
struct Framed {
  std::uint32_t schema;
  std::uint64_t blocks_from;
  std::size_t blocks;
};

Framed framing(const std::string& line) {
  const bridge::Snapshot s = decoded(line);
  return {s.schema, s.blocks_from, s.blocks.size()};
}

// One Publisher sees a sequence of states, so each expectation depends on the line sent just
// before it.
TEST(Publisher, ChoosesTheLineByWhatChanged) {
  Publisher publisher;
  bridge::Snapshot state;
  state.generation = 1;
  Transcript transcript;
  transcript.append(block("a"));
  transcript.append(block("b"));

  auto first = framing(publisher.line(state, transcript));
  EXPECT_EQ(first.schema, 1u) << "the first line is complete";
  EXPECT_EQ(first.blocks, 2u);

  state.title = "only the title changed";
  // Only the title differs and the transcript holds two blocks, yet the line is again complete
  // rather than an empty patch.
  auto same = framing(publisher.line(state, transcript));
  EXPECT_EQ(same.schema, 1u) << "a small unchanged transcript goes out whole, so the client may skip it";

  // The previous line was complete with blocks a and b; appending c gives a patch that keeps those
  // two and carries one block from index 2.
  transcript.append(block("c"));
  auto after_complete = framing(publisher.line(state, transcript));
  EXPECT_EQ(after_complete.schema, 2u);
  EXPECT_EQ(after_complete.blocks_from, 2u) << "the client reads a complete line before a patch";
  EXPECT_EQ(after_complete.blocks, 1u);

  transcript.append(block("d"));
  auto appended = framing(publisher.line(state, transcript));
  EXPECT_EQ(appended.schema, 2u);
  EXPECT_EQ(appended.blocks_from, 3u);
  EXPECT_EQ(appended.blocks, 1u);

  // Editing block 1 of a, b, c, d keeps only block 0, so the patch starts at 1 and carries b, c
  // and d: three blocks.
  transcript.edit(1).text = "b edited";
  auto middle = framing(publisher.line(state, transcript));
  EXPECT_EQ(middle.schema, 2u);
  EXPECT_EQ(middle.blocks_from, 1u);
  EXPECT_EQ(middle.blocks, 3u);

  // A changed first block leaves no unchanged head, so the line must be complete.
  transcript.edit(0).text = "a edited";
  auto head = framing(publisher.line(state, transcript));
  EXPECT_EQ(head.schema, 1u) << "nothing to keep: a complete snapshot";

  // A new generation forces a complete line even though only one block was appended.
  state.generation = 2;
  transcript.append(block("e"));
  auto generation = framing(publisher.line(state, transcript));
  EXPECT_EQ(generation.schema, 1u) << "a patch may not cross generations";

  state.agent_page = "page";
  auto page = framing(publisher.line(state, transcript));
  EXPECT_EQ(page.schema, 1u) << "nor pages";
}

// Line one is complete with two blocks; editing block 0 makes line two complete too; line three
// appends c as a patch from index 2.
TEST(Publisher, APatchAfterACompleteSnapshotKeepsItsUnchangedHead) {
  Publisher publisher;
  bridge::Snapshot state;
  Transcript transcript;
  transcript.append(block("a"));
  transcript.append(block("b"));
  const std::string one = publisher.line(state, transcript);
  transcript.edit(0).text = "a edited";  // complete
  const std::string two = publisher.line(state, transcript);
  transcript.append(block("c"));
  const std::string three = publisher.line(state, transcript);

  // The client reads one, then gets two and three together and reads both.
  ClientView client;
  // The client must apply both batches without skipping a line and end with the whole current
  // transcript.
  ASSERT_TRUE(client.apply({one}));
  ASSERT_TRUE(client.apply({two, three}));
  EXPECT_EQ(client.skipped, 0u);
  EXPECT_EQ(client.current.blocks, transcript.blocks());
  EXPECT_EQ(framing(three).blocks_from, 2u);
}

// The transcript is one block longer than kCompleteSnapshotBlocks, so the small-transcript rule at
// the top does not apply to it.
TEST(Publisher, ALongUnchangedTranscriptIsNotRepeated) {
  Publisher publisher;
  bridge::Snapshot state;
  Transcript transcript;
  for (std::size_t i = 0; i <= kCompleteSnapshotBlocks; ++i) transcript.append(block("b" + std::to_string(i)));
  publisher.line(state, transcript);
  transcript.append(block("tail"));
  publisher.line(state, transcript);
  state.status = "idle";
  // Only the status changed, so the patch starts at the transcript's end and carries no blocks,
  // where a short transcript would be resent whole.
  const Framed unchanged = framing(publisher.line(state, transcript));
  EXPECT_EQ(unchanged.schema, 2u);
  EXPECT_EQ(unchanged.blocks_from, transcript.size());
  EXPECT_EQ(unchanged.blocks, 0u);
}

// Random edits of every kind, sent line by line; whatever batches the client reads them in,
// it ends each batch holding exactly what the last line of the batch described.
TEST(Publisher, EveryBatchingOfRandomChangesLeavesTheClientWithTheSentTranscript) {
  // A fixed seed makes the 600 steps, and any failure, reproducible.
  std::mt19937 random(7);
  Publisher publisher;
  bridge::Snapshot state;
  state.generation = 1;
  Transcript transcript;
  std::vector<std::string> lines;
  std::vector<std::vector<bridge::Content>> sent;
  std::vector<bridge::Snapshot> states;
  for (int step = 0; step < 600; ++step) {
    const auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    const std::string n = std::to_string(step);
    // Nine outcomes: appending takes two of them (cases 0 and 1); the default covers the ninth,
    // outcome 8.
    switch (pick(9)) {
      case 0:
      case 1:
        transcript.append(block("b" + n));
        break;
      case 2:
        if (transcript.size() > 0) transcript.edit(transcript.size() - 1).text += " more";
        break;
      case 3:
        if (transcript.size() > 0) transcript.edit(pick(transcript.size())).text = "edited " + n;
        break;
      case 4:
        state.title = "title " + n;
        break;
      case 5:
        // One time in four, this case starts a new generation with a transcript of a single fresh
        // block.
        if (pick(4) == 0) {
          ++state.generation;
          transcript.assign({block("fresh" + n)});
        }
        break;
      case 6:
        if (pick(3) == 0) state.agent_page = state.agent_page.empty() ? "page" : "";
        break;
      case 7:
        state.restore = pick(3) == 0 ? "restored " + n : "";
        break;
      default:
        // One time in six, the transcript is emptied, covering lines with no blocks.
        if (pick(6) == 0) transcript.assign({});
        break;
    }
    lines.push_back(publisher.line(state, transcript));
    sent.push_back(transcript.blocks());
    states.push_back(state);
    // Restore is cleared after the state is recorded, so each restore value is carried by at most
    // one line.
    state.restore.clear();
  }

  // Each pattern drives how batches() groups the 600 lines; every pattern replays the same lines
  // into a fresh client.
  const std::vector<std::vector<std::size_t>> patterns = {{1}, {2}, {3}, {5}, {1, 2}, {2, 1, 3}, {4, 1}, {7, 2, 1}};
  for (const auto& pattern : patterns) {
    ClientView client;
    std::size_t last = 0;
    for (const auto& batch : batches(lines, pattern)) {
      ASSERT_TRUE(client.apply(batch));
      last += batch.size();
      // last is the count of lines read so far, so last - 1 indexes the batch's final line in sent
      // and states.
      ASSERT_EQ(client.current.blocks, sent[last - 1]) << "after line " << last;
      ASSERT_EQ(client.current.generation, states[last - 1].generation);
      ASSERT_EQ(client.current.title, states[last - 1].title);
    }
  }
}

}  // namespace
}  // namespace orvane::demo
