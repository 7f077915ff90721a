// Drawing whole frames over a long transcript: 1 000, 10 000 and 100 000 mixed blocks on a
// 200x60 screen.
// The figures that count are the frames the user waits for while working: nothing
// changed (a spinner tick), one block appended or edited (the bridge streaming), the
// first character typed into an empty composer, the frame after a resize, which lays out
// what it shows at the new width, the slices that lay out the rest, and the first frame of
// a transcript.
//
// Each case runs over blocks that carry revision tags, as the bridge sends them, and over
// untagged blocks, which are compared field by field. As in the client, drawing is told
// which blocks are the very ones of the last frame: all of them when no line arrived,
// those a transcript patch did not change.

#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "bridge/snapshot.hpp"
#include "editor/editor.hpp"
#include "render/cache.hpp"
#include "render/frame/draw.hpp"
#include "render/palette.hpp"
#include "render/transcript_update.hpp"
#include "tui/buffer.hpp"
#include "tui/frame.hpp"
#include "transcript_blocks.hpp"

namespace {

using orvane::bridge::Content;
using orvane::bridge::Snapshot;
using namespace orvane::bench;

constexpr std::uint16_t kWidth = 200;
constexpr std::uint16_t kHeight = 60;
constexpr auto kSlice = std::chrono::microseconds(1500);
// The width the resize cases alternate with; every block wraps differently at it.
constexpr std::uint16_t kNarrow = 150;

Snapshot transcript(bool tagged, std::size_t count) {
  Words words;
  Snapshot snapshot;
  snapshot.agent = "build";
  snapshot.model = "claude";
  snapshot.provider = "anthropic";
  snapshot.context_label = "12k tokens · 6%";
  snapshot.context_window = 200'000;
  snapshot.context_used = 12'000;
  snapshot.blocks.reserve(count + 10'000);
  for (std::size_t i = 0; i < count; ++i) snapshot.blocks.push_back(mixed_block(words, i, tagged));
  return snapshot;
}

// What drawing needs besides the snapshot and the cache.
struct Screen {
  orvane::editor::Editor composer, form, answer;
  orvane::tui::Buffer buffer{{0, 0, kWidth, kHeight}};
  orvane::render::Cache cache;

  void draw(const Snapshot& snapshot, std::size_t blocks_as_drawn, std::uint16_t width = kWidth,
            std::size_t blocks_changed_to = std::numeric_limits<std::size_t>::max()) {
    // A new width is a new screen, as after a resize; the same one is only cleared.
    if (buffer.area().width != width) {
      buffer.resize({0, 0, width, kHeight});
    } else {
      buffer.reset(buffer.area());
    }
    orvane::tui::Frame frame{buffer, buffer.area(), {}};
    orvane::render::View view{composer, form, answer, {}};
    view.blocks_as_drawn = blocks_as_drawn;
    view.blocks_changed_to = blocks_changed_to;
    benchmark::DoNotOptimize(orvane::render::frame::draw(frame, snapshot, view, cache));
  }

  // A frame and then the slices the loop lays out the rest of the transcript in.
  void draw_whole(const Snapshot& snapshot, std::size_t blocks_as_drawn,
                  std::uint16_t width = kWidth) {
    draw(snapshot, blocks_as_drawn, width);
    const auto palette = orvane::render::Palette::make(false);
    while (!orvane::render::lay_out_more(cache, snapshot.blocks, palette,
                                         std::chrono::steady_clock::now() + kSlice)) {
    }
  }
};

void report(benchmark::State& state, const Screen& screen) {
  state.counters["lines"] = static_cast<double>(screen.cache.lines.len);
}

void BM_Unchanged(benchmark::State& state, bool tagged) {
  const std::size_t blocks = static_cast<std::size_t>(state.range(0));
  const Snapshot snapshot = transcript(tagged, blocks);
  Screen screen;
  screen.draw_whole(snapshot, 0);
  for (auto _ : state) screen.draw(snapshot, blocks);
  report(state, screen);
}

// Every frame follows the arrival of one more block, as while an answer streams in.
void BM_Appended(benchmark::State& state, bool tagged) {
  const std::size_t blocks = static_cast<std::size_t>(state.range(0));
  Snapshot snapshot = transcript(tagged, blocks);
  Screen screen;
  screen.draw_whole(snapshot, 0);
  Words words;
  std::size_t next = blocks;
  for (auto _ : state) {
    state.PauseTiming();
    snapshot.blocks.push_back(mixed_block(words, next++, tagged));
    state.ResumeTiming();
    screen.draw(snapshot, snapshot.blocks.size() - 1);
  }
  report(state, screen);
}

// Every frame follows a change of the block in the middle of the transcript, which the
// client learns from the patch that resent it and the blocks after it unchanged.
void BM_Edited(benchmark::State& state, bool tagged) {
  const std::size_t blocks = static_cast<std::size_t>(state.range(0));
  Snapshot snapshot = transcript(tagged, blocks);
  Screen screen;
  screen.draw_whole(snapshot, 0);
  Content& block = snapshot.blocks[blocks / 2];
  std::size_t edits = 0;
  for (auto _ : state) {
    state.PauseTiming();
    block.text = "edited " + std::to_string(++edits);
    if (tagged) block.rev = std::to_string(edits + 1);
    state.ResumeTiming();
    screen.draw(snapshot, blocks / 2, kWidth, blocks / 2 + 1);
  }
  report(state, screen);
}

// The frame after the first key typed into an empty composer, which blanks the hints.
void BM_FirstCharacter(benchmark::State& state, bool tagged) {
  const std::size_t blocks = static_cast<std::size_t>(state.range(0));
  const Snapshot snapshot = transcript(tagged, blocks);
  Screen screen;
  for (auto _ : state) {
    state.PauseTiming();
    screen.composer.text.clear();
    screen.composer.cursor = 0;
    screen.draw_whole(snapshot, blocks);
    screen.composer.text.assign(1, 'h');
    screen.composer.cursor = 1;
    state.ResumeTiming();
    screen.draw(snapshot, blocks);
  }
  report(state, screen);
}

// The first frame after the terminal was resized: what it shows is laid out at the new
// width, the rest is left to the slices.
void BM_Resized(benchmark::State& state, bool tagged) {
  const std::size_t blocks = static_cast<std::size_t>(state.range(0));
  const Snapshot snapshot = transcript(tagged, blocks);
  Screen screen;
  screen.draw_whole(snapshot, 0);
  std::uint16_t width = kWidth;
  for (auto _ : state) {
    width = width == kWidth ? kNarrow : kWidth;
    screen.draw(snapshot, blocks, width);
    state.PauseTiming();
    screen.draw_whole(snapshot, blocks, width);
    state.ResumeTiming();
  }
  report(state, screen);
}

// Processor time, which other processes on a loaded machine do not inflate.
double thread_cpu_ms() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The slices of the layout after a resize, in processor time: how long a key typed
// meanwhile waits. A slice stops at its deadline after the block it is laying out, so a
// long one is either a costly block, which is long at every resize, or the machine
// stalling the thread, which hardly ever strikes twice. The figure that counts is
// therefore the median over several resizes of each one's longest slice; the 99th
// percentile of every slice and the longest of all are shown beside it.
void BM_ResizeSlice(benchmark::State& state) {
  const std::size_t blocks = static_cast<std::size_t>(state.range(0));
  const Snapshot snapshot = transcript(true, blocks);
  Screen screen;
  screen.draw_whole(snapshot, 0);
  const auto palette = orvane::render::Palette::make(false);
  std::uint16_t width = kWidth;
  std::vector<double> longest_per_resize;
  std::vector<double> slices;
  for (auto _ : state) {
    state.PauseTiming();
    width = width == kWidth ? kNarrow : kWidth;
    screen.draw(snapshot, blocks, width);
    state.counters["left_after_frame"] =
        static_cast<double>(screen.cache.blocks.size() - screen.cache.stale_from);
    state.ResumeTiming();
    double longest = 0;
    for (bool done = false; !done;) {
      const double start = thread_cpu_ms();
      done = orvane::render::lay_out_more(screen.cache, snapshot.blocks, palette,
                                          std::chrono::steady_clock::now() + kSlice);
      slices.push_back(thread_cpu_ms() - start);
      longest = std::max(longest, slices.back());
    }
    longest_per_resize.push_back(longest);
  }
  const auto at_fraction = [](std::vector<double> values, double fraction) {
    const auto nth = values.begin() +
                     static_cast<std::ptrdiff_t>(fraction * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), nth, values.end());
    return *nth;
  };
  state.counters["longest_slice_ms"] = at_fraction(longest_per_resize, 0.5);
  state.counters["p99_slice_ms"] = at_fraction(slices, 0.99);
  state.counters["longest_of_all_ms"] =
      *std::max_element(longest_per_resize.begin(), longest_per_resize.end());
  report(state, screen);
}

// The first frame of a transcript the client has not seen, as at start.
void BM_FirstFrame(benchmark::State& state) {
  const std::size_t blocks = static_cast<std::size_t>(state.range(0));
  const Snapshot snapshot = transcript(true, blocks);
  for (auto _ : state) {
    state.PauseTiming();
    auto screen = std::make_unique<Screen>();
    state.ResumeTiming();
    screen->draw(snapshot, 0);
    state.PauseTiming();
    screen.reset();
    state.ResumeTiming();
  }
}

void sizes(benchmark::internal::Benchmark* bench) {
  bench->ArgName("blocks")->Arg(1'000)->Arg(10'000)->Arg(100'000);
}

BENCHMARK_CAPTURE(BM_Unchanged, tagged, true)->Unit(benchmark::kMicrosecond)->Apply(sizes);
BENCHMARK_CAPTURE(BM_Unchanged, untagged, false)->Unit(benchmark::kMicrosecond)->Apply(sizes);
// A fixed count keeps the transcript near its starting length as it grows.
BENCHMARK_CAPTURE(BM_Appended, tagged, true)->Unit(benchmark::kMicrosecond)->Iterations(500)->Apply(sizes);
BENCHMARK_CAPTURE(BM_Appended, untagged, false)->Unit(benchmark::kMicrosecond)->Iterations(500)->Apply(sizes);
BENCHMARK_CAPTURE(BM_Edited, tagged, true)->Unit(benchmark::kMicrosecond)->Apply(sizes);
BENCHMARK_CAPTURE(BM_Edited, untagged, false)->Unit(benchmark::kMicrosecond)->Apply(sizes);
BENCHMARK_CAPTURE(BM_FirstCharacter, tagged, true)->Unit(benchmark::kMicrosecond)->Apply(sizes);
BENCHMARK_CAPTURE(BM_FirstCharacter, untagged, false)->Unit(benchmark::kMicrosecond)->Apply(sizes);
// Few iterations: the slices after each frame, outside the timing, take seconds at 100 000.
BENCHMARK_CAPTURE(BM_Resized, tagged, true)->Unit(benchmark::kMillisecond)->Apply(sizes)->Iterations(4);
BENCHMARK(BM_ResizeSlice)->Unit(benchmark::kMillisecond)->Apply(sizes)->Iterations(5);
BENCHMARK(BM_FirstFrame)->Unit(benchmark::kMillisecond)->Apply(sizes);

}  // namespace

BENCHMARK_MAIN();
