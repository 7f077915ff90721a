/*
 * Tests intake, which takes one drained batch of bridge lines into the loop state, and autosave,
 * which saves an edited form once the edits rest. bridge::coalescable screens the batch first, so
 * a complete snapshot that a later line supersedes is skipped without being decoded. Each line
 * that is kept is checked for schema, revision and patch bounds, then stored. It is then
 * reconciled with the client's own state: composer, page history, panel, prompt, form, voice
 * anchor, completion cache and details tab. IntakeTest stamps each fed line one millisecond after
 * the last, and view() prints the reconciled fields one group per line so that a refused line can
 * be shown to change nothing.
 */
#include "app/intake.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/coalesce.hpp"
#include "bridge/patch.hpp"
#include "render/animating.hpp"
#include "support/recording_outbox.hpp"

namespace orvane::app {
namespace {

using std::chrono::milliseconds;

// The epoch; receipts and autosave times are offsets from it.
const Clock::time_point kStart{};

// A JSON string literal; enough escaping for the texts below.
std::string json_string(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// A complete snapshot line with the given fields after `"schema":1`.
std::string snap(std::string_view fields) {
  // For example, the fields "title":"x" give {"schema":1,"title":"x"}. Empty fields give a bare
  // schema-1 line with nothing else set.
  return fields.empty() ? R"({"schema":1})" : R"({"schema":1,)" + std::string(fields) + "}";
}

// The view state a line may change, one field per line, so a failing comparison shows
// which field moved.
std::string view(const LoopState& s) {
  std::ostringstream out;
  // Only counts and flags are printed for the history, the undo state and the edit time. A change
  // that keeps those equal would not show in a comparison.
  out << "composer=" << json_string(s.composer.text) << " cursor=" << s.composer.cursor
      << " sent=" << s.composer.sent.size() << " recall=" << s.composer.recall << "\n"
      << "form=" << json_string(s.form_editor.text) << " key=" << s.form_key
      << " edits=" << s.form_edits << " last_edit=" << s.form_last_edit.has_value() << "\n"
      << "answer=" << json_string(s.answer.text) << " key=" << s.prompt_key << "\n"
      << "offset=" << s.transcript_offset << " follow=" << s.follow
      << " target_mode=" << s.target_mode << "\n"
      << "pages=";
  for (const PageEntry& e : s.page_history) {
    // Each page entry prints as page/offset/follow/details_offset.
    out << e.page << "/" << e.transcript_offset << "/" << e.follow << "/" << e.details_offset
        << " ";
  }
  out << "\n"
      << "filter=" << s.panel_filter << " selection=" << s.selection << " scroll=" << s.panel_scroll
      << " text_focus=" << s.panel_text_focus << "\n"
      << "details=" << s.details_offset << " file=" << s.selected_file << " logs=" << s.logs_view
      << "\n"
      << "completions=";
  for (const CompletionEntry& e : s.completion_cache) out << e.key << " ";
  out << "\n"
      << "voice_anchor=" << (s.voice_anchor ? std::to_string(*s.voice_anchor) : "none") << "\n"
      << "seen=" << s.snapshot_seen << " animating=" << s.animating
      << " pending=" << s.pending_snapshot_start.has_value() << "\n";
  return out.str();
}

std::optional<std::string> message(const Intake& result) {
  // nullopt when there is no error, so comparing with an expected optional also checks that no
  // error was raised.
  if (!result.error) return std::nullopt;
  return result.error->message;
}

std::vector<std::string> block_ids(const bridge::Snapshot& snapshot) {
  std::vector<std::string> ids;
  for (const bridge::Content& block : snapshot.blocks) ids.push_back(block.id);
  return ids;
}

// Parameterised cases print as their name.
template <class Case>
requires requires(const Case& c) {
  c.name;
}
void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

class IntakeTest : public testing::Test {
 protected:
  LoopState state{kStart};
  input::testing::RecordingOutbox outbox;
  // Advances across calls, so receipt times keep rising over a whole test.
  Clock::time_point next_receipt = kStart;

  // The lines arrive together, one millisecond apart.
  Intake feed(std::vector<std::string> lines, bool closed = false) {
    Channel::Drained drained;
    for (std::string& line : lines) {
      next_receipt += milliseconds(1);
      // The first line of a batch arrives 1 ms after the previous receipt, the second 2 ms after,
      // and so on.
      drained.lines.push_back({std::move(line), next_receipt});
    }
    drained.closed = closed;
    return intake(state, drained, outbox);
  }

  void apply(std::string line) {
    const Intake result = feed({std::move(line)});
    // An ASSERT here returns only from this helper, so the calling test carries on after a
    // failure.
    ASSERT_FALSE(result.error) << result.error->message;
    ASSERT_TRUE(result.accepted);
  }
};

// ---------------------------------------------------------------------------------------
// Coalescing

struct CoalesceCase {
  std::string_view line;
  bool coalescable;
};

TEST(Coalescable, ReadsOnlyTheTopLevelKeysWrittenCompactly) {
  // A line is true only when the top level has schema written exactly as "schema":1, and restore
  // and insert both written exactly as "", in any order. A space after a colon, schema 12 or 1.0,
  // or a missing key gives false. The same keys inside nested values or strings count for nothing.
  // The line need not be complete JSON: the cut-off third case is still true.
  const CoalesceCase cases[] = {
      {R"({"schema":1,"restore":"","insert":""})", true},
      {R"({"insert":"","title":"x","restore":"","schema":1})", true},
      {R"({"schema":1,"restore":"","insert":"" broken)", true},
      {R"({"schema":1,"restore":"","insert":"hi"})", false},
      {R"({"schema":1,"restore":"draft","insert":""})", false},
      {R"({"schema":1,"insert":""})", false},
      {R"({"schema":1,"restore":""})", false},
      {R"({"schema":2,"restore":"","insert":"","blocks_from":0})", false},
      {R"({"schema": 1,"restore":"","insert":""})", false},
      {R"({"schema":1,"restore": "","insert":""})", false},
      {R"({"schema":12,"restore":"","insert":""})", false},
      {R"({"schema":1.0,"restore":"","insert":""})", false},
      {R"({"restore":"","insert":"","schema":1})", true},
      {"", false},
      {"{}", false},
      // The same keys inside values count for nothing.
      {R"({"schema":2,"blocks_from":3,"blocks":[{"id":"a","operation":{"schema":1,"restore":"","insert":""}}]})",
       false},
      {R"({"schema":1,"restore":"draft","blocks":[{"operation":{"restore":"","insert":""}}],"insert":""})", false},
      {R"({"schema":1,"title":"\"restore\":\"\",\"insert\":\"\""})", false},
      {R"({"operation":{"schema":1,"restore":"","insert":""},"schema":2})", false},
      {R"({"schema":1,"lines":["\"insert\":\"\"",{"restore":""}],"restore":"","insert":"x"})", false},
      // Nested values with brackets and escaped quotes in their strings are skipped whole.
      {R"({"schema":1,"blocks":[{"text":"}]\"\\","m":[[],{}]}],"restore":"","insert":""})", true},
      {R"({"restore":"","a":{"b":"\\\"}{"},"insert":"","z":[1,"]"],"schema":1})", true},
  };
  for (const CoalesceCase& c : cases) {
    EXPECT_EQ(bridge::coalescable(c.line), c.coalescable) << c.line;
  }
}

// Both ends of a line are read in windows of growing size; no key may be missed wherever it
// sits, window edges included, nor taken from inside the long value in the middle.
TEST(Coalescable, FindsTheTopLevelKeysAnywhereInALongLine) {
  const std::string text(50'000, 'x');
  // The nested array holds a draft restore, a non-empty insert and schema 2. Taking any of them
  // for top-level keys would give a wrong answer.
  const std::string nested = R"([{"restore":"draft","insert":"x","schema":2,"t":")" + text + R"("}])";
  std::vector<std::size_t> positions = {0, text.size() / 2, text.size()};
  // The 16 positions on each side of 4096 and 12288 bytes, from each end, are where the window
  // edges fall, so a key split across an edge is tested.
  for (std::size_t edge : {std::size_t{4096}, std::size_t{12288}, text.size() - 4096, text.size() - 12288}) {
    for (std::size_t p = edge - 16; p <= edge + 16; ++p) positions.push_back(p);
  }
  for (const std::size_t p : positions) {
    const std::string before = R"("a":")" + text.substr(0, p) + R"(",)";
    const std::string after = R"(,"b":")" + text.substr(p) + R"(")";
    const std::string line =
        R"({"schema":1,"insert":"",)" + before + R"("restore":"")" + after + R"(,"blocks":)" + nested + "}";
    EXPECT_TRUE(bridge::coalescable(line)) << "restore key at " << p;
    const std::string draft =
        R"({"schema":1,"insert":"",)" + before + R"("restore":"draft")" + after + R"(,"blocks":)" + nested + "}";
    EXPECT_FALSE(bridge::coalescable(draft)) << "restore key at " << p;
  }
  // Without a top-level restore, the one inside blocks does not make the line coalescable, and the
  // next line shows the same for a missing schema.
  EXPECT_FALSE(bridge::coalescable(R"({"schema":1,"insert":"","blocks":)" + nested + "}"));
  EXPECT_FALSE(bridge::coalescable(R"({"blocks":)" + nested + R"(,"restore":"","insert":""})"));
}

struct BatchCase {
  std::string name;
  std::vector<std::string> lines;
  // Exact message, or "*" for any decoding error.
  std::optional<std::string> error;
  std::string title;
  std::string composer;
};

class Batch : public IntakeTest, public testing::WithParamInterface<BatchCase> {};

TEST_P(Batch, DecodesOnlyWhatALaterLineDoesNotSupersede) {
  const BatchCase& c = GetParam();
  const Intake result = feed(c.lines);
  if (!c.error) {
    ASSERT_FALSE(result.error) << result.error->message;
  } else if (*c.error == "*") {
    EXPECT_TRUE(result.error);
  } else {
    EXPECT_EQ(message(result), c.error);
  }
  EXPECT_EQ(state.snapshot.title, c.title);
  EXPECT_EQ(state.composer.text, c.composer);
}

// Parses only as far as the coalescing test reads: a decoder would refuse it.
const std::string kBrokenFull = R"({"schema":1,"restore":"","insert":"","title":)";
const std::string kThird = R"({"schema":1,"restore":"","insert":"","title":"third"})";

// Only the last full snapshot of a run is decoded. A line with a non-empty restore or insert is
// decoded because it changes the composer. A lone line, the last line and a line before a patch
// are always decoded, so the broken line gives an error. A spaced schema is not recognised, so
// that line is decoded and fails. A schema of 12 is decoded and refused, which stops the batch
// before the third line.
INSTANTIATE_TEST_SUITE_P(
    Intake, Batch,
    testing::Values(
        BatchCase{"only_the_last_full_snapshot_is_decoded",
                  {kBrokenFull, kBrokenFull, kThird},
                  std::nullopt,
                  "third",
                  ""},
        BatchCase{
            "a_line_with_an_insert_is_decoded",
            {kBrokenFull, R"({"schema":1,"restore":"","insert":"hi","title":"second"})", kThird},
            std::nullopt,
            "third",
            "hi"},
        BatchCase{"a_line_with_a_restore_is_decoded",
                  {R"({"schema":1,"restore":"draft","insert":"","title":"first"})", kThird},
                  std::nullopt,
                  "third",
                  "draft"},
        BatchCase{"a_single_line_is_always_decoded", {kBrokenFull}, "*", "", ""},
        BatchCase{"a_line_before_a_patch_is_decoded",
                  {kBrokenFull, R"({"schema":2,"blocks_from":0,"title":"patch"})"},
                  "*",
                  "",
                  ""},
        BatchCase{"the_last_line_is_always_decoded", {kThird, kBrokenFull}, "*", "", ""},
        BatchCase{"a_spaced_schema_is_decoded",
                  {R"({"schema": 1,"restore":"","insert":"","title":)", kThird},
                  "*",
                  "",
                  ""},
        BatchCase{"a_restore_is_decoded_whatever_a_value_holds",
                  {R"({"schema":1,"blocks":[{"id":"a","operation":{"restore":"","insert":""}}],"restore":"draft","insert":""})",
                   kThird},
                  std::nullopt,
                  "third",
                  "draft"},
        BatchCase{"a_longer_schema_number_is_decoded",
                  {R"({"schema":12,"restore":"","insert":"","title":"x"})", kThird},
                  "unsupported bridge schema",
                  "",
                  ""}),
    [](const testing::TestParamInfo<BatchCase>& info) { return info.param.name; });

// The bridge writes a patch relative to the line before it, so that line must be read
// even when it is a complete snapshot that could otherwise be skipped.
TEST_F(IntakeTest, APatchAppliesOntoTheCompleteSnapshotBeforeIt) {
  // Each case first resets the transcript to a,b. blocks_from 1 keeps block 0 of the line before
  // the patch, so after x the patch gives x then c, and after y it gives y then c.
  const std::string x = R"({"schema":1,"restore":"","insert":"","blocks":[{"id":"x"}]})";
  const std::string y = R"({"schema":1,"restore":"","insert":"","blocks":[{"id":"y"}]})";
  const std::string patch = R"({"schema":2,"blocks_from":1,"blocks":[{"id":"c"}]})";
  struct Case {
    std::vector<std::string> batch;
    std::vector<std::string> blocks;
  };
  const std::vector<Case> cases = {
      {{x, patch}, {"x", "c"}},
      {{x, y, patch}, {"y", "c"}},
      {{x, patch, y}, {"y"}},
      {{x, y}, {"y"}},
  };
  for (const Case& c : cases) {
    apply(R"({"schema":1,"blocks":[{"id":"a"},{"id":"b"}]})");
    const Intake result = feed(c.batch);
    ASSERT_FALSE(result.error) << result.error->message;
    EXPECT_EQ(block_ids(state.snapshot), c.blocks);
  }
}

// An operation may hold a complete snapshot of its own; the patch around it still counts.
TEST_F(IntakeTest, APatchWhoseValueLooksLikeACompleteSnapshotIsApplied) {
  apply(R"({"schema":1,"blocks":[{"id":"a"},{"id":"b"}]})");
  // The nested operation is shaped like a coalescable snapshot but is not top level. The first
  // patch is decoded and appends c at 2, and the second appends d at 3.
  const Intake result = feed(
      {R"({"schema":2,"blocks_from":2,"blocks":[{"id":"c","operation":{"schema":1,"restore":"","insert":""}}]})",
       R"({"schema":2,"blocks_from":3,"blocks":[{"id":"d"}]})"});
  ASSERT_FALSE(result.error) << result.error->message;
  EXPECT_EQ(block_ids(state.snapshot), (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST_F(IntakeTest, PendingSnapshotStartIsTheReceiptOfTheFirstDecodedLine) {
  // Of three identical snapshots only the third, received at 3 ms, is decoded, so the pending
  // start is its receipt.
  ASSERT_FALSE(feed({kThird, kThird, kThird}).error);
  EXPECT_EQ(state.pending_snapshot_start, kStart + milliseconds(3));

  ASSERT_FALSE(feed({kThird}).error);
  // The later line at 4 ms does not move an existing pending start.
  EXPECT_EQ(state.pending_snapshot_start, kStart + milliseconds(3)) << "a frame clears it";
}

TEST_F(IntakeTest, EndOfInputIsReportedOnceNoLineIsLeft) {
  // A closed channel that still delivers lines is not yet ended; its lines are taken first.
  const Intake last = feed({kThird}, true);
  EXPECT_FALSE(last.ended);
  EXPECT_TRUE(last.accepted);
  EXPECT_EQ(state.snapshot.title, "third");

  const Intake after = feed({}, true);
  EXPECT_TRUE(after.ended);
  EXPECT_FALSE(after.accepted);

  // An empty drain of a closed channel reports the end and accepts nothing.
  EXPECT_FALSE(feed({}).ended) << "an empty drain of an open channel is no end";
}

TEST_F(IntakeTest, ALineTheReaderRefusedEndsTheRunOnceTheLinesBeforeItAreIn) {
  Channel::Drained drained;
  drained.lines.push_back({kThird, kStart});
  drained.closed = true;
  drained.error = Error{"input line exceeds 16 MiB (16777217 bytes)"};
  // The reader's error waits while lines are still delivered. The lines before it are applied with
  // no error reported.
  const Intake last = intake(state, drained, outbox);
  EXPECT_FALSE(last.error);
  EXPECT_EQ(state.snapshot.title, "third");

  drained.lines.clear();
  // Once no line is left, the error is returned, and it is not reported as an ordinary end.
  const Intake after = intake(state, drained, outbox);
  EXPECT_FALSE(after.ended);
  EXPECT_EQ(message(after), "input line exceeds 16 MiB (16777217 bytes)");
}

// ---------------------------------------------------------------------------------------
// Checks and storing

TEST_F(IntakeTest, RevisionLowerThanCurrentIsDroppedEqualIsApplied) {
  struct Case {
    std::uint64_t next;
    bool applied;
  };
  // Against revision 9, revision 7 is dropped without a redraw and 10 is applied. An equal
  // revision 9 is also applied.
  for (const Case c : {Case{7, false}, Case{9, true}, Case{10, true}}) {
    LoopState fresh{kStart};
    // Each case starts from a fresh state, so earlier cases cannot leave a higher revision behind.
    std::swap(state, fresh);
    apply(snap(R"("revision":9,"title":"nine")"));
    state.redraw = false;

    const Intake result =
        feed({snap(R"("revision":)" + std::to_string(c.next) + R"(,"title":"next")")});
    ASSERT_FALSE(result.error);
    EXPECT_EQ(result.accepted, c.applied) << c.next;
    EXPECT_EQ(state.redraw, c.applied) << c.next;
    EXPECT_EQ(state.snapshot.title, c.applied ? "next" : "nine") << c.next;
  }
}

TEST_F(IntakeTest, SchemaOtherThanOneOrTwoIsRefused) {
  // Schema 0, schema 3 and a missing schema all give the same message and leave snapshot_seen
  // unset.
  for (const char* line : {R"({"schema":0})", R"({"schema":3})", R"({"title":"no schema"})"}) {
    const Intake result = feed({line});
    EXPECT_EQ(message(result), "unsupported bridge schema") << line;
    EXPECT_FALSE(result.accepted);
  }
  EXPECT_FALSE(state.snapshot_seen);
}

TEST_F(IntakeTest, DecodingErrorIsFatal) {
  // A null where a string is expected fails decoding, and the stored snapshot keeps its default
  // value.
  const Intake result = feed({R"({"schema":1,"title":null})"});
  ASSERT_TRUE(result.error);
  EXPECT_FALSE(result.error->message.empty());
  EXPECT_EQ(state.snapshot, bridge::Snapshot{});
}

TEST_F(IntakeTest, StoringSetsTheFlagsOfTheLoop) {
  state.redraw = false;
  // A running status sets animating, and the idle status after it clears it.
  apply(snap(R"("status":"running")"));
  EXPECT_TRUE(state.snapshot_seen);
  EXPECT_TRUE(state.redraw);
  EXPECT_TRUE(state.animating);

  apply(snap(R"("status":"idle")"));
  EXPECT_FALSE(state.animating);
}

// A patch keeps what is known about the spinners of the kept blocks; the flag must still
// match a check of the whole snapshot after every line.
TEST_F(IntakeTest, AnimatingFollowsSpinnersThroughPatches) {
  // A running tool_group animates with text or without it, as the group block shows. A plain block
  // never animates.
  const std::string spin = R"({"id":"s","kind":"tool_group","status":"running","text":"working"})";
  const std::string group = R"({"id":"g","kind":"tool_group","status":"running"})";
  const std::string plain = R"({"id":"p"})";
  struct Step {
    std::string line;
    bool animating;
  };
  // Patching from 1 keeps the spinner and from 0 replaces it. Appending the group at 2 turns
  // animating on, and patching from 2 with nothing drops it again. A spinner resent at 1 is kept
  // by a later patch from 3 and dropped by a patch from 1.
  const Step steps[] = {
      {R"({"schema":1,"status":"idle","blocks":[)" + spin + "," + plain + "]}", true},
      {R"({"schema":2,"blocks_from":1,"blocks":[)" + plain + "]}", true},
      {R"({"schema":2,"blocks_from":0,"blocks":[)" + plain + "," + plain + "]}", false},
      {R"({"schema":2,"blocks_from":2,"blocks":[)" + group + "]}", true},
      {R"({"schema":2,"blocks_from":2,"blocks":[]})", false},
      {R"({"schema":2,"blocks_from":1,"blocks":[)" + plain + "," + spin + "]}", true},
      {R"({"schema":2,"blocks_from":3,"blocks":[)" + plain + "]}", true},
      {R"({"schema":2,"blocks_from":1,"blocks":[]})", false},
      {R"({"schema":1,"status":"idle","blocks":[)" + plain + "," + spin + "]}", true},
      {R"({"schema":1,"status":"idle","blocks":[]})", false},
  };
  for (const Step& step : steps) {
    apply(step.line);
    EXPECT_EQ(state.animating, step.animating) << step.line;
    // The flag kept through patches must equal a fresh check of the whole snapshot.
    EXPECT_EQ(state.animating, render::animating(state.snapshot)) << step.line;
  }
}

TEST_F(IntakeTest, LastOpenedStaysTheClientsOwn) {
  state.snapshot.last_opened = "sessions";
  // An incoming last_opened is ignored, and the client's value is kept even when that value is
  // empty.
  apply(snap(R"("last_opened":"details")"));
  EXPECT_EQ(state.snapshot.last_opened, "sessions");

  state.snapshot.last_opened = "";
  apply(snap(R"("last_opened":"details")"));
  EXPECT_EQ(state.snapshot.last_opened, "");
}

// ---------------------------------------------------------------------------------------
// Transcript patches

TEST_F(IntakeTest, PatchesAppendAndReplace) {
  apply(R"({"schema":1,"revision":1,"blocks":[{"id":"a"},{"id":"b"}]})");
  // blocks_from n keeps the first n blocks and appends the patch's blocks. From 2 this adds c,
  // from 1 it replaces b and c with x, and from 0 it replaces every block.
  apply(R"({"schema":2,"revision":2,"blocks_from":2,"blocks":[{"id":"c"}]})");
  EXPECT_EQ(block_ids(state.snapshot), (std::vector<std::string>{"a", "b", "c"}));
  apply(R"({"schema":2,"revision":3,"blocks_from":1,"blocks":[{"id":"x"}]})");
  EXPECT_EQ(block_ids(state.snapshot), (std::vector<std::string>{"a", "x"}));
  // A patch from 0 may also change the agent page.
  apply(R"({"schema":2,"revision":4,"blocks_from":0,"blocks":[{"id":"y"}],"agent_page":"p"})");
  EXPECT_EQ(block_ids(state.snapshot), (std::vector<std::string>{"y"}));
}

// Drawing trusts these bounds not to compare the blocks outside them again, so they may
// never leave out a block that a line replaced by another.
TEST_F(IntakeTest, BlocksAsDrawnKeepOnlyWhatPatchesKeep) {
  apply(R"({"schema":1,"revision":1,"blocks":[{"id":"a"},{"id":"b"},{"id":"c"}]})");
  // A complete snapshot marks every block as possibly changed: nothing counts as drawn, and the
  // changed range runs to kAllBlocks.
  EXPECT_EQ(state.blocks_as_drawn, 0u);
  EXPECT_EQ(state.blocks_changed_to, kAllBlocks);
  state.blocks_as_drawn = 3;  // as after a frame
  state.blocks_changed_to = 0;
  apply(R"({"schema":2,"revision":2,"blocks_from":3,"blocks":[{"id":"d"}]})");
  EXPECT_EQ(state.blocks_as_drawn, 3u);
  // The append at 3 keeps 3 blocks as drawn and extends the changed range to the new length of 4.
  EXPECT_EQ(state.blocks_changed_to, 4u);
  apply(R"({"schema":2,"revision":3,"blocks_from":1,"blocks":[{"id":"x"}]})");
  // Between frames, as_drawn only falls and changed_to only rises. The patch from 1 lowers
  // as_drawn to 1, while changed_to stays 4.
  EXPECT_EQ(state.blocks_as_drawn, 1u);
  EXPECT_EQ(state.blocks_changed_to, 4u);
  apply(R"({"schema":2,"revision":4,"blocks_from":2,"blocks":[{"id":"y"}]})");
  EXPECT_EQ(state.blocks_as_drawn, 1u);
  EXPECT_EQ(state.blocks_changed_to, 4u);
  state.blocks_as_drawn = 3;
  state.blocks_changed_to = 0;
  // A complete snapshot resets the range even when its blocks could match the drawn ones.
  apply(R"({"schema":1,"revision":5,"blocks":[{"id":"a"},{"id":"x"},{"id":"y"}]})");
  EXPECT_EQ(state.blocks_as_drawn, 0u);
  EXPECT_EQ(state.blocks_changed_to, kAllBlocks);
}

struct ChangedBlocksCase {
  std::string name;
  std::string line;
  // The blocks that may have changed since the frame: [as drawn, changed to).
  std::size_t as_drawn;
  std::size_t changed_to;
};

class ChangedBlocks : public IntakeTest, public testing::WithParamInterface<ChangedBlocksCase> {};

// A patch resends the tail from its offset; of the resent blocks only those that differ from
// the ones at the same index may have changed.
TEST_P(ChangedBlocks, PatchesNarrowThemToWhatDiffers) {
  // The base holds a, b at rev 1, c, d and e, all drawn.
  apply(R"({"schema":1,"revision":1,"blocks":[{"id":"a"},{"id":"b","rev":"1"},{"id":"c"},{"id":"d"},{"id":"e"}]})");
  state.blocks_as_drawn = 5;  // as after a frame
  state.blocks_changed_to = 0;
  apply(GetParam().line);
  EXPECT_EQ(state.blocks_as_drawn, GetParam().as_drawn);
  EXPECT_EQ(state.blocks_changed_to, GetParam().changed_to);
}

// append: the range becomes [5, 6). resend_unchanged: c, d and e are equal to what was drawn, so
// the range is empty [5, 0). edit_in_the_middle: only c differs, giving [2, 3). new_revision: b's
// rev differs, giving [1, 2). two_edits_apart: x at 1 and y at 3 give [1, 4). drop_the_tail and
// fewer_blocks_resent: blocks 3 and 4 are gone, giving [3, 5).
INSTANTIATE_TEST_SUITE_P(
    Cases, ChangedBlocks,
    testing::Values(
        ChangedBlocksCase{"append", R"({"schema":2,"revision":2,"blocks_from":5,"blocks":[{"id":"f"}]})", 5, 6},
        ChangedBlocksCase{"resend_unchanged",
                          R"({"schema":2,"revision":2,"blocks_from":2,"blocks":[{"id":"c"},{"id":"d"},{"id":"e"}]})",
                          5, 0},
        ChangedBlocksCase{"edit_in_the_middle",
                          R"({"schema":2,"revision":2,"blocks_from":1,"blocks":[{"id":"b","rev":"1"},{"id":"c","text":"x"},{"id":"d"},{"id":"e"}]})",
                          2, 3},
        ChangedBlocksCase{"new_revision",
                          R"({"schema":2,"revision":2,"blocks_from":1,"blocks":[{"id":"b","rev":"2"},{"id":"c"},{"id":"d"},{"id":"e"}]})",
                          1, 2},
        ChangedBlocksCase{"two_edits_apart",
                          R"({"schema":2,"revision":2,"blocks_from":1,"blocks":[{"id":"x"},{"id":"c"},{"id":"y"},{"id":"e"}]})",
                          1, 4},
        ChangedBlocksCase{"drop_the_tail", R"({"schema":2,"revision":2,"blocks_from":3,"blocks":[]})", 3, 5},
        ChangedBlocksCase{"fewer_blocks_resent",
                          R"({"schema":2,"revision":2,"blocks_from":2,"blocks":[{"id":"c"}]})", 3, 5},
        ChangedBlocksCase{"complete_snapshot", R"({"schema":1,"revision":2,"blocks":[{"id":"a"}]})", 0,
                          kAllBlocks}),
    [](const testing::TestParamInfo<ChangedBlocksCase>& info) { return info.param.name; });

struct RefusedCase {
  std::string name;
  std::string line;
  std::string error;
};

class Refused : public IntakeTest, public testing::WithParamInterface<RefusedCase> {};

// A line that every reconciliation step would act on; refused, it must change nothing.
TEST_P(Refused, ChangesNothing) {
  // Sets a state that every reconciliation step would touch if the refused line got through.
  apply(snap(R"("revision":5,"generation":1,"agent_page":"main","theme":"dark",)"
             R"("blocks":[{"id":"a"},{"id":"b"},{"id":"c"}],"history":["old"],)"
             R"("prompt":{"kind":"question","id":"q1","lines":[],"choices":[]},)"
             R"("form":{"id":"f1","body":"form body"},"voice_phase":"recording",)"
             R"("details_panel":{"tab":"Session"},"details_sidebar":true,)"
             R"("completion_query":"/mo","completions":["/model"])"));
  state.composer.insert("draft");
  state.answer.insert("answer");
  state.transcript_offset = 12;
  state.follow = false;
  state.details_offset = 4;
  state.selected_file = 2;
  state.selection = 3;
  state.panel_filter = "filter";
  state.target_mode = true;
  state.page_history.push_back({"earlier", 1, true, 2});
  state.pending_snapshot_start.reset();
  const bridge::Snapshot before_snapshot = state.snapshot;
  const std::string before_view = view(state);

  // A valid newer line follows the refused one, and it must not be applied either.
  const Intake result = feed({GetParam().line, snap(R"("revision":9,"title":"after")")});

  EXPECT_EQ(message(result), GetParam().error);
  EXPECT_FALSE(result.accepted);
  EXPECT_FALSE(result.theme_changed);
  EXPECT_EQ(state.snapshot, before_snapshot);
  EXPECT_EQ(view(state), before_view);
  EXPECT_TRUE(outbox.lines.empty());
}

// Changes every field a reconciliation step reads, and inserts with an automatic send.
const std::string kEverything =
    R"("revision":6,"generation":2,"agent_page":"sub","theme":"orvane-light",)"
    R"("panel_title":"Models","prompt":null,"form":{"id":"f2","body":"new"},)"
    R"("restore":"restored","insert":"go","auto_send_insert":true,)"
    R"("details_panel":{"tab":"Logs"},"details_sidebar":true,)"
    R"("completion_prefix":"/e","completions":["/effort"],"last_opened":"details")";

INSTANTIATE_TEST_SUITE_P(
    Intake, Refused,
    testing::Values(
        RefusedCase{"patch_past_the_end", R"({"schema":2,"blocks_from":4,)" + kEverything + "}",
                    std::string(bridge::kInvalidPatchOffset)},
        RefusedCase{"patch_across_the_generation",
                    R"({"schema":2,"blocks_from":3,)" + kEverything + "}",
                    std::string(bridge::kPatchCrossesSessionPage)},
        RefusedCase{
            "patch_across_the_page",
            R"({"schema":2,"revision":6,"blocks_from":3,"generation":1,"agent_page":"other"})",
            std::string(bridge::kPatchCrossesSessionPage)},
        RefusedCase{"unsupported_schema", R"({"schema":3,)" + kEverything + "}",
                    "unsupported bridge schema"}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

TEST_F(IntakeTest, FirstLineMayNotPatchPastTheDefaultTranscript) {
  // The default transcript is empty, so only blocks_from 0 is in range on the first line. The
  // snapshot and snapshot_seen stay untouched.
  const Intake result = feed({R"({"schema":2,"blocks_from":1,"blocks":[{"id":"a"}]})"});
  EXPECT_EQ(message(result), "invalid transcript patch offset");
  EXPECT_EQ(state.snapshot, bridge::Snapshot{});
  EXPECT_FALSE(state.snapshot_seen);

  ASSERT_FALSE(feed({R"({"schema":2,"blocks_from":0,"blocks":[{"id":"a"}]})"}).error);
  EXPECT_EQ(block_ids(state.snapshot), std::vector<std::string>{"a"});
}

TEST_F(IntakeTest, PatchFromZeroMayCrossPageAndGeneration) {
  apply(
      R"({"schema":1,"generation":1,"agent_page":"A","blocks":[{"id":"a"},{"id":"b"},{"id":"c"}]})");
  // From 3 on another page is refused even at the same generation.
  const Intake crossing =
      feed({R"({"schema":2,"generation":1,"agent_page":"B","blocks_from":3,"blocks":[]})"});
  EXPECT_EQ(message(crossing), "transcript patch crosses session/page");

  // A patch from 0 replaces the whole transcript, so it may move to a new generation and page.
  apply(R"({"schema":2,"generation":2,"agent_page":"B","blocks_from":0,"blocks":[{"id":"x"}]})");
  EXPECT_EQ(block_ids(state.snapshot), std::vector<std::string>{"x"});
}

TEST_F(IntakeTest, FailingLineKeepsEarlierLinesOfTheBatchAndDropsLaterOnes) {
  // The first line stays applied, so accepted is true and its restore is in the composer. The
  // schema-4 line fails, and the line after it is dropped.
  const Intake result = feed({snap(R"("restore":"x","title":"first")"), R"({"schema":4})",
                              snap(R"("restore":"y","title":"third")")});
  EXPECT_EQ(message(result), "unsupported bridge schema");
  EXPECT_TRUE(result.accepted);
  EXPECT_EQ(state.snapshot.title, "first");
  EXPECT_EQ(state.composer.text, "x");
}

TEST_F(IntakeTest, FailedAutomaticSendChangesNothing) {
  apply(snap(R"("generation":3,"title":"before")"));
  state.composer.insert("draft ");
  const std::string before = view(state);
  outbox.failure = std::make_error_code(std::errc::broken_pipe);

  // The automatic send fails, so the whole line is left unapplied and the title and view stay as
  // before.
  const Intake result =
      feed({snap(R"("generation":3,"insert":"go","auto_send_insert":true,"title":"after")")});

  // A failed write is reported with this prefix before the system message.
  EXPECT_EQ(message(result), "cannot write to the bridge: " +
                                 std::make_error_code(std::errc::broken_pipe).message());
  EXPECT_EQ(state.snapshot.title, "before");
  EXPECT_EQ(view(state), before);
}

// ---------------------------------------------------------------------------------------
// Reconciliation

TEST_F(IntakeTest, NewGenerationResetsComposerViewAndCompletions) {
  apply(
      snap(R"("generation":1,"history":["old"],"completion_query":"/m","completions":["/model"])"));
  state.composer.insert("draft");
  state.transcript_offset = 30;
  state.follow = false;
  state.details_offset = 5;
  state.target_mode = true;
  state.page_history.push_back({"A", 1, false, 1});

  // The new generation's history is not loaded, because history is read only from the first
  // snapshot.
  apply(snap(R"("generation":2,"history":["new"])"));

  EXPECT_EQ(state.composer.text, "");
  EXPECT_TRUE(state.composer.sent.empty()) << "the new conversation has no history yet";
  EXPECT_TRUE(state.composer.undo_stack.empty());
  EXPECT_EQ(state.transcript_offset, 0u);
  EXPECT_TRUE(state.follow);
  EXPECT_EQ(state.details_offset, 0u);
  EXPECT_FALSE(state.target_mode);
  EXPECT_TRUE(state.page_history.empty());
  EXPECT_TRUE(state.completion_cache.empty());
}

// At the same generation the composer and the view are left as they are.
TEST_F(IntakeTest, SameGenerationKeepsComposerAndView) {
  apply(snap(R"("generation":1)"));
  state.composer.insert("draft");
  state.transcript_offset = 30;
  state.follow = false;
  const std::string before = view(state);
  apply(snap(R"("generation":1,"title":"other")"));
  EXPECT_EQ(view(state), before);
}

struct PageCase {
  std::string name;
  // The start page is applied first and the page history is cleared, so only the moves made in the
  // test are recorded.
  std::vector<std::string> pages;  // the first is where the client starts
  std::size_t offset;
  bool follow;
  std::size_t details_offset;
  std::vector<std::string> history;
};

class Pages : public IntakeTest, public testing::WithParamInterface<PageCase> {};

// Leaving a page pushes its offset, follow flag and details offset. Returning to the page most
// recently left restores that view and pops it. Any other page starts at offset 0 with follow off,
// and every page change ends target mode.
TEST_P(Pages, ReturningRestoresWhereOneWasElseStartsAtTheTop) {
  const PageCase& c = GetParam();
  apply(snap(R"("agent_page":)" + json_string(c.pages[0])));
  state.page_history.clear();  // the client starts out on the first page
  for (std::size_t i = 1; i < c.pages.size(); ++i) {
    // Where the user is on the page they are about to leave.
    state.transcript_offset = 100 + i;
    state.follow = i % 2 == 1;
    state.details_offset = 200 + i;
    state.target_mode = true;
    apply(snap(R"("agent_page":)" + json_string(c.pages[i])));
    EXPECT_FALSE(state.target_mode);
  }
  EXPECT_EQ(state.transcript_offset, c.offset);
  EXPECT_EQ(state.follow, c.follow);
  EXPECT_EQ(state.details_offset, c.details_offset);
  std::vector<std::string> history;
  for (const PageEntry& e : state.page_history) history.push_back(e.page);
  EXPECT_EQ(history, c.history);
}

// a_b_a: leaving A saves 101, true, 201, and returning pops it. a_b_c_b: returning to B gives back
// 102, false, 202, leaving A in history. a_b_a_b: returning to A pops B's entry, so B then starts
// fresh. With nine changes the history keeps the newest 8 and drops P0.
INSTANTIATE_TEST_SUITE_P(
    Intake, Pages,
    testing::Values(PageCase{"a_b_a", {"A", "B", "A"}, 101, true, 201, {}},
                    PageCase{"a_b_c_b", {"A", "B", "C", "B"}, 102, false, 202, {"A"}},
                    PageCase{"a_b_c", {"A", "B", "C"}, 0, false, 0, {"A", "B"}},
                    PageCase{"a_b_a_b", {"A", "B", "A", "B"}, 0, false, 0, {"A"}},
                    PageCase{"to_conversation_and_back", {"", "sub", ""}, 101, true, 201, {}},
                    PageCase{"nine_changes_keep_eight",
                             {"P0", "P1", "P2", "P3", "P4", "P5", "P6", "P7", "P8", "P9"},
                             0,
                             false,
                             0,
                             {"P1", "P2", "P3", "P4", "P5", "P6", "P7", "P8"}}),
    [](const testing::TestParamInfo<PageCase>& info) { return info.param.name; });

TEST_F(IntakeTest, ThemeChangeIsReportedOnlyForAnAcceptedChange) {
  apply(snap(R"("revision":2,"theme":"dark")"));
  // theme_changed is set only when an accepted line changes the theme. An equal revision with the
  // same theme is no change, and a stale revision is dropped before any change is noticed.
  EXPECT_FALSE(feed({snap(R"("revision":2,"theme":"dark")")}).theme_changed);
  EXPECT_FALSE(feed({snap(R"("revision":1,"theme":"orvane-light")")}).theme_changed)
      << "a stale line is dropped";
  EXPECT_TRUE(feed({snap(R"("revision":2,"theme":"orvane-light")")}).theme_changed);
  // A change to dark anywhere in the batch is reported, even though only the last line is decoded.
  EXPECT_TRUE(feed({snap(R"("revision":3,"theme":"dark")"), snap(R"("revision":3,"theme":"dark")")})
                  .theme_changed)
      << "a change anywhere in the batch";
}

TEST_F(IntakeTest, NewPanelTitleResetsThePanel) {
  const auto set_panel = [&] {
    state.panel_scroll = 4;
    state.selection = 2;
    state.panel_text_focus = true;
    state.panel_filter = "mod";
  };
  apply(snap(R"("panel_title":"Models")"));
  set_panel();
  // With the same title, new panel lines keep the filter and the selection.
  apply(snap(R"("panel_title":"Models","panel_lines":["x"])"));
  EXPECT_EQ(state.panel_filter, "mod");
  EXPECT_EQ(state.selection, 2u);

  // A new title resets the scroll, the selection, the text focus and the filter.
  apply(snap(R"("panel_title":"Agents")"));
  EXPECT_EQ(state.panel_scroll, 0u);
  EXPECT_EQ(state.selection, 0u);
  EXPECT_FALSE(state.panel_text_focus);
  EXPECT_EQ(state.panel_filter, "");
}

std::string prompt_line(std::string_view id) {
  return snap(R"("prompt":{"kind":"question","id":)" + json_string(id) +
              R"(,"lines":[],"choices":[]})");
}

TEST_F(IntakeTest, NewPromptClearsTheAnswer) {
  apply(prompt_line("q1"));
  EXPECT_EQ(state.prompt_key, "q1");
  state.answer.insert("typed");
  state.selection = 1;
  state.panel_scroll = 2;

  // The same prompt id keeps the typed answer and the selection.
  apply(prompt_line("q1"));
  EXPECT_EQ(state.answer.text, "typed");
  EXPECT_EQ(state.selection, 1u);

  // A new id clears the answer and resets the selection and the panel scroll.
  apply(prompt_line("q2"));
  EXPECT_EQ(state.answer.text, "");
  EXPECT_EQ(state.prompt_key, "q2");
  EXPECT_EQ(state.selection, 0u);
  EXPECT_EQ(state.panel_scroll, 0u);

  state.answer.insert("typed");
  // A snapshot with no prompt clears the key and the answer.
  apply(snap(""));
  EXPECT_EQ(state.prompt_key, "");
  EXPECT_EQ(state.answer.text, "");
}

TEST_F(IntakeTest, NewFormLoadsItsBody) {
  apply(snap(R"("form":{"id":"f1","body":"first body"})"));
  EXPECT_EQ(state.form_editor.text, "first body");
  EXPECT_EQ(state.form_key, "f1");
  state.form_editor.insert(" edited");
  state.form_edits = 3;
  state.form_last_edit = kStart;

  // The same form id ignores the bridge's copy of the body and keeps the local edits and their
  // count.
  apply(snap(R"("form":{"id":"f1","body":"bridge copy"})"));
  EXPECT_EQ(state.form_editor.text, "first body edited") << "the same form keeps the edits";
  EXPECT_EQ(state.form_edits, 3u);

  // A new form id loads its body and clears the edit count and the edit time.
  apply(snap(R"("form":{"id":"f2","body":"second"})"));
  EXPECT_EQ(state.form_editor.text, "second");
  EXPECT_EQ(state.form_edits, 0u);
  EXPECT_FALSE(state.form_last_edit);

  apply(snap(""));
  EXPECT_EQ(state.form_editor.text, "");
  EXPECT_EQ(state.form_key, "");
}

struct ComposerCase {
  std::string name;
  std::string text;
  std::size_t cursor;
  std::optional<std::size_t> selection_anchor;
  std::string fields;
  std::string expected;
  std::size_t expected_cursor;
};

class ComposerText : public IntakeTest, public testing::WithParamInterface<ComposerCase> {};

// Applying a bare snapshot first means the case's own line is not the first, so the first-snapshot
// handling does not come into play.
TEST_P(ComposerText, RestoreAndInsert) {
  const ComposerCase& c = GetParam();
  apply(snap(""));
  state.composer.text = c.text;
  state.composer.cursor = c.cursor;
  state.composer.anchor = c.selection_anchor;
  apply(snap(c.fields));
  EXPECT_EQ(state.composer.text, c.expected);
  EXPECT_EQ(state.composer.cursor, c.expected_cursor);
  EXPECT_TRUE(outbox.lines.empty());
}

// restore goes before the existing text with a blank line between them: "back\n\nother" with the
// cursor at 4+2 = 6. insert goes in at the cursor, so 1 in "ab" gives "aXb" with the cursor at 2.
// Restore then insert puts "!" at 3 in "r\n\nother". An insert that is blank, or a Unicode blank
// after a tab, is not sent; the cursor 1+3 = 4 is in bytes.
INSTANTIATE_TEST_SUITE_P(
    Intake, ComposerText,
    testing::Values(
        ComposerCase{"restore_into_empty", "", 0, {}, R"("restore":"back")", "back", 4},
        ComposerCase{
            "restore_before_other_text", "other", 3, {}, R"("restore":"back")", "back\n\nother", 6},
        ComposerCase{"restore_keeps_a_selection", "other", 5, 0, R"("restore":"back")",
                     "back\n\nother", 6},
        ComposerCase{"insert_at_cursor", "ab", 1, {}, R"("insert":"X")", "aXb", 2},
        ComposerCase{"insert_keeps_a_selection", "abc", 1, 3, R"("insert":"X")", "aXbc", 2},
        ComposerCase{"restore_then_insert",
                     "other",
                     5,
                     {},
                     R"("restore":"r","insert":"!")",
                     "r\n\n!other",
                     4},
        ComposerCase{"send_without_insert_does_nothing",
                     "hello",
                     5,
                     {},
                     R"("auto_send_insert":true)",
                     "hello",
                     5},
        ComposerCase{"blank_composer_is_not_sent",
                     "",
                     0,
                     {},
                     R"("insert":"   ","auto_send_insert":true)",
                     "   ",
                     3},
        ComposerCase{"unicode_blank_is_not_sent",
                     "\t",
                     1,
                     {},
                     "\"insert\":\"\xE3\x80\x80\",\"auto_send_insert\":true",
                     "\t\xE3\x80\x80",
                     4}),
    [](const testing::TestParamInfo<ComposerCase>& info) { return info.param.name; });

// The automatic send submits the whole composer text, draft included, in queue mode at the current
// generation. The composer is emptied and the text goes into the sent history.
TEST_F(IntakeTest, AutomaticSendSubmitsTheWholeComposer) {
  apply(snap(R"("generation":7)"));
  state.composer.insert("draft ");
  apply(snap(R"("generation":7,"insert":"go","auto_send_insert":true)"));
  EXPECT_EQ(outbox.lines, std::vector<std::string>{
                              R"({"generation":7,"mode":"queue","text":"draft go","type":"submit"})"
                              "\n"});
  EXPECT_EQ(state.composer.text, "");
  EXPECT_EQ(state.composer.sent.back(), "draft go");
}

TEST_F(IntakeTest, AutomaticSendIntoEmptyComposerCarriesTheNewGeneration) {
  apply(snap(R"("generation":1)"));
  state.composer.insert("old conversation");
  // The new generation clears the old draft before inserting, so only "go" is sent, stamped with
  // generation 8.
  apply(snap(R"("generation":8,"insert":"go","auto_send_insert":true)"));
  EXPECT_EQ(outbox.lines, std::vector<std::string>{
                              R"({"generation":8,"mode":"queue","text":"go","type":"submit"})"
                              "\n"});
  EXPECT_EQ(state.composer.text, "");
}

TEST_F(IntakeTest, HistoryComesOnlyFromTheFirstSnapshot) {
  apply(snap(R"("history":["one","two"])"));
  EXPECT_EQ(state.composer.sent, (std::vector<std::string>{"one", "two"}));
  // recall starts one past the last history entry, here 2.
  EXPECT_EQ(state.composer.recall, 2u);

  state.composer.insert("three");
  state.composer.take();
  // take() adds "three" to the sent list, and a later history field is ignored.
  apply(snap(R"("history":["other"])"));
  EXPECT_EQ(state.composer.sent, (std::vector<std::string>{"one", "two", "three"}));
}

struct VoicePhaseCase {
  std::string name;
  std::string current;
  std::string next;
  std::optional<std::size_t> anchor;
  std::optional<std::size_t> expected;
};

class VoicePhase : public IntakeTest, public testing::WithParamInterface<VoicePhaseCase> {};

// The anchor is set at the cursor, 3, when recording starts, and kept while recording or
// transcribing. It is reset to the cursor when recording starts again after transcribing, and
// cleared when idle or for an unknown phase.
TEST_P(VoicePhase, SetsOrKeepsOrClearsTheAnchor) {
  const VoicePhaseCase& c = GetParam();
  apply(snap(R"("voice_phase":)" + json_string(c.current)));
  state.composer.insert("hello");
  state.composer.cursor = 3;
  state.voice_anchor = c.anchor;
  apply(snap(R"("voice_phase":)" + json_string(c.next)));
  EXPECT_EQ(state.voice_anchor, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Intake, VoicePhase,
    testing::Values(VoicePhaseCase{"recording_starts", "", "recording", {}, 3},
                    VoicePhaseCase{"recording_goes_on", "recording", "recording", 1, 1},
                    VoicePhaseCase{"transcribing_keeps", "recording", "transcribing", 1, 1},
                    VoicePhaseCase{"transcribing_keeps_none", "", "transcribing", {}, {}},
                    VoicePhaseCase{"recording_again_after_transcribing", "transcribing",
                                   "recording", 1, 3},
                    VoicePhaseCase{"idle_clears", "transcribing", "", 1, {}},
                    VoicePhaseCase{"unknown_clears", "recording", "paused", 1, {}}),
    [](const testing::TestParamInfo<VoicePhaseCase>& info) { return info.param.name; });

struct VoiceCase {
  std::string name;
  std::string text;
  std::size_t cursor;
  std::optional<std::size_t> anchor;
  std::string words;
  std::string expected;
  std::size_t expected_cursor;
};

class VoiceInsert : public IntakeTest, public testing::WithParamInterface<VoiceCase> {};

TEST_P(VoiceInsert, SpacesTheWordsApart) {
  const VoiceCase& c = GetParam();
  apply(snap(""));
  state.composer.text = c.text;
  state.composer.cursor = c.cursor;
  state.voice_anchor = c.anchor;
  // Still transcribing, which keeps an anchor: the insertion itself must use it up.
  apply(snap(R"("insert":)" + json_string(c.words) +
             R"(,"insert_kind":"voice","voice_phase":"transcribing")"));
  EXPECT_EQ(state.composer.text, c.expected);
  EXPECT_EQ(state.composer.cursor, c.expected_cursor);
  EXPECT_EQ(state.voice_anchor, std::nullopt);
}

// A space is added only where the text on that side is not already a break. That gives "hello
// world" after a word and "a x b" at 2 in "a b". No space goes after a line feed or a no-break
// space, but one does after a wide character. The words go in at the anchor when there is one: at
// 5 in "hello world" the cursor moves from 11 to 15. An anchor past the end, or one inside a
// grapheme, lands at the end of the text or grapheme.
INSTANTIATE_TEST_SUITE_P(
    Intake, VoiceInsert,
    testing::Values(
        VoiceCase{"empty_composer", "", 0, {}, "hi", "hi", 2},
        VoiceCase{"after_a_word", "hello", 5, {}, "world", "hello world", 11},
        VoiceCase{"before_a_word", "world", 0, {}, "hello", "hello world", 6},
        VoiceCase{"between_space_and_word", "a b", 2, {}, "x", "a x b", 4},
        VoiceCase{"after_a_line_feed", "a\n", 2, {}, "x", "a\nx", 3},
        VoiceCase{"after_no_break_space", "a\xC2\xA0", 3, {}, "x", "a\xC2\xA0x", 4},
        VoiceCase{"after_a_wide_character", "\xE6\x97\xA5", 3, {}, "x", "\xE6\x97\xA5 x", 5},
        VoiceCase{"at_the_anchor_while_typing_on", "hello world", 11, 5, "big", "hello big world",
                  15},
        VoiceCase{"anchor_after_the_cursor", "hello", 0, 5, "x", "hello x", 7},
        VoiceCase{"anchor_past_the_end", "hi", 2, 9, "x", "hi x", 4},
        VoiceCase{"anchor_inside_a_grapheme", "e\xCC\x81", 3, 1, "x", "e\xCC\x81 x", 5}),
    [](const testing::TestParamInfo<VoiceCase>& info) { return info.param.name; });

TEST_F(IntakeTest, CompletionsAreCachedByPrefixOrQuery) {
  // A prefix is the key when there is one, otherwise the query. Completions with neither are not
  // cached.
  apply(snap(R"("completion_query":"/m","completions":["/model"])"));
  apply(snap(R"("completion_prefix":"@src/","completion_query":"@s","completions":["@src/a"])"));
  apply(snap(R"("completions":["ignored"])"));
  // Caching /m again replaces its candidates and makes it the newest, so it now sits after @src/.
  apply(snap(R"("completion_query":"/m","completions":["/model","/mcp"])"));

  ASSERT_EQ(state.completion_cache.size(), 2u);
  EXPECT_EQ(state.completion_cache[0].key, "@src/");
  EXPECT_EQ(state.completion_cache[1].key, "/m");
  EXPECT_EQ(state.completion_cache[1].candidates, (std::vector<std::string>{"/model", "/mcp"}));
}

TEST_F(IntakeTest, CompletionCacheKeepsTheNewest32) {
  // 33 keys from k0 to k32 go in; the oldest, k0, is evicted at the limit of 32.
  for (int i = 0; i < 33; ++i) {
    apply(snap(R"("completion_query":"k)" + std::to_string(i) + R"(","completions":[])"));
  }
  ASSERT_EQ(state.completion_cache.size(), 32u);
  EXPECT_EQ(state.completion_cache.front().key, "k1");
  EXPECT_EQ(state.completion_cache.back().key, "k32");
}

TEST_F(IntakeTest, NewGenerationStillCachesItsOwnCompletions) {
  apply(snap(R"("generation":1,"completion_query":"a","completions":[])"));
  // The new generation clears the cache and then caches its own completions, so only b is left.
  apply(snap(R"("generation":2,"completion_query":"b","completions":[])"));
  ASSERT_EQ(state.completion_cache.size(), 1u);
  EXPECT_EQ(state.completion_cache[0].key, "b");
}

// ---------------------------------------------------------------------------------------
// Details tab

struct DetailsCase {
  std::string name;
  std::string current_tab;
  std::string fields;
  bool logs_view;
  std::size_t details_offset;
};

class DetailsTab : public IntakeTest, public testing::WithParamInterface<DetailsCase> {};

TEST_P(DetailsTab, SetsTheLogsViewAndResetsOnATabChange) {
  const DetailsCase& c = GetParam();
  // The state starts on the current tab with logs_view, details_offset and selected_file all set
  // by hand, so each case shows which of them the new line changes.
  apply(
      snap(R"("details_sidebar":true,"details_panel":{"tab":)" + json_string(c.current_tab) + "}"));
  state.logs_view = true;
  state.details_offset = 6;
  state.selected_file = 6;
  apply(snap(c.fields));
  EXPECT_EQ(state.logs_view, c.logs_view);
  EXPECT_EQ(state.details_offset, c.details_offset);
  EXPECT_EQ(state.selected_file, c.details_offset);
}

// logs_view holds only when the sidebar is open and the tab is exactly "Logs". A different tab
// resets details_offset and selected_file to 0, and the same tab keeps both at 6.
INSTANTIATE_TEST_SUITE_P(
    Intake, DetailsTab,
    testing::Values(
        DetailsCase{"logs_with_sidebar_closed", "Logs",
                    R"("details_sidebar":false,"details_panel":{"tab":"Logs"})", false, 6},
        DetailsCase{"logs_with_sidebar_open", "Logs",
                    R"("details_sidebar":true,"details_panel":{"tab":"Logs"})", true, 6},
        DetailsCase{"session_to_files", "Session",
                    R"("details_sidebar":true,"details_panel":{"tab":"Files"})", false, 0},
        DetailsCase{"same_tab", "Files",
                    R"("details_sidebar":true,"details_panel":{"tab":"Files"})", false, 6},
        DetailsCase{"logs_spelled_otherwise", "logs",
                    R"("details_sidebar":true,"details_panel":{"tab":"logs"})", false, 6}),
    [](const testing::TestParamInfo<DetailsCase>& info) { return info.param.name; });

// ---------------------------------------------------------------------------------------
// Form autosave

struct AutosaveCase {
  std::string name;
  std::string form;  // JSON of the current form, "" for none
  std::optional<milliseconds> last_edit;
  milliseconds now;
  bool saved;
};

class Autosave : public IntakeTest, public testing::WithParamInterface<AutosaveCase> {};

TEST_P(Autosave, SavesOnceTheEditsRest) {
  const AutosaveCase& c = GetParam();
  // Autosave is off unless the form says so; an empty form field means no form is set at all.
  apply(snap(R"("generation":4)" + (c.form.empty() ? "" : R"(,"form":)" + c.form)));
  state.form_editor.insert(" more");
  state.form_edits = 3;
  if (c.last_edit) state.form_last_edit = kStart + *c.last_edit;

  // The save line carries the editor text, the form id, the generation and, as revision, the
  // form_edits count of 3 set above.
  ASSERT_FALSE(autosave(state, outbox, kStart + c.now));

  if (c.saved) {
    EXPECT_EQ(outbox.lines,
              std::vector<std::string>{
                  R"({"body":"text more","form":"f1","generation":4,"revision":3,"type":"save"})"
                  "\n"});
    EXPECT_FALSE(state.form_last_edit);
    // A save clears the edit time, so a call 5 s later has no rest to save and writes nothing.
    ASSERT_FALSE(autosave(state, outbox, kStart + c.now + milliseconds(5000)));
    EXPECT_EQ(outbox.lines.size(), 1u) << "one save per rest";
  } else {
    EXPECT_TRUE(outbox.lines.empty());
    EXPECT_EQ(state.form_last_edit.has_value(), c.last_edit.has_value());
  }
}

const std::string kAutosaveForm = R"({"id":"f1","body":"text","autosave":true})";

// Saves only when the last edit lies strictly more than 700 ms before now: 1701-1000 = 701 saves,
// 700 does not. There is no save without an edit time, without autosave or without a form.
INSTANTIATE_TEST_SUITE_P(
    Intake, Autosave,
    testing::Values(
        AutosaveCase{"just_over_700ms", kAutosaveForm, milliseconds(1000), milliseconds(1701),
                     true},
        AutosaveCase{"exactly_700ms", kAutosaveForm, milliseconds(1000), milliseconds(1700), false},
        AutosaveCase{"long_after", kAutosaveForm, milliseconds(0), milliseconds(60000), true},
        AutosaveCase{"no_edit", kAutosaveForm, std::nullopt, milliseconds(60000), false},
        AutosaveCase{"without_autosave", R"({"id":"f1","body":"text"})", milliseconds(0),
                     milliseconds(60000), false},
        AutosaveCase{"without_form", "", milliseconds(0), milliseconds(60000), false}),
    [](const testing::TestParamInfo<AutosaveCase>& info) { return info.param.name; });

TEST_F(IntakeTest, FailedAutosaveIsReportedAndKeepsTheEdit) {
  apply(snap(R"("form":)" + kAutosaveForm));
  state.form_last_edit = kStart;
  outbox.failure = std::make_error_code(std::errc::broken_pipe);
  // The write's error code is returned, and the edit time is kept so that a later call can try
  // again.
  EXPECT_EQ(autosave(state, outbox, kStart + milliseconds(800)),
            std::make_error_code(std::errc::broken_pipe));
  EXPECT_TRUE(state.form_last_edit);
}

}  // namespace
}  // namespace orvane::app
