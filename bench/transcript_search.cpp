// One key typed into the transcript search, and the frame after it, over 1 000, 10 000 and
// 100 000 mixed blocks on a 200x60 screen. The search counts hits in the blocks' own text,
// gathered into one string a slice at a time from when the search opens (its size is
// reported), so the blocks not laid out yet cost no layout; only the current hit's block is
// laid out. The keys are timed with all the text gathered, as after the loop's idle turns.
// A key that changes the query counts it in a first slice of the text; the loop counts the
// rest in its idle turns, and those slices are timed apart: the longest of them is
// reported as longest_slice_ms. Read the CPU column: on a loaded machine the wall time also
// counts other processes.
//
// - Open: the "/" after Ctrl+x, which gathers the first slice of the text.
// - Gathering: every later slice, as the loop gathers them between looks at the terminal,
//   beside how many there were.
// - FirstCharacter: the first character of a query.
// - FirstCharacterBeyondAscii: the same with a character outside ASCII, where every code
//   point of the transcript may start a match.
// - NarrowingCharacter: one more character.
// - PreviousHit: Enter, which moves to the previous hit and scrolls to it.
// The loop state, keys and frames are the client's own; messages would go to a sink.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "app/dispatch.hpp"
#include "app/frame.hpp"
#include "app/search.hpp"
#include "app/state.hpp"
#include "input/outbox.hpp"
#include "render/transcript_update.hpp"
#include "tui/buffer.hpp"
#include "tui/frame.hpp"
#include "transcript_blocks.hpp"

namespace {

using namespace orvane;
using namespace orvane::bench;

constexpr std::uint16_t kWidth = 200;
constexpr std::uint16_t kHeight = 60;

class NoOutbox final : public input::Outbox {
 public:
  std::error_code write_line(std::string_view) override { return {}; }
};

// Answers, tool groups, diffs and user messages in turn, three answers and three tool
// groups to every two diffs and two user messages.
bridge::Snapshot transcript(std::size_t count) {
  Words words;
  bridge::Snapshot snapshot;
  snapshot.blocks.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t kind = i % 10;
    bridge::Content block = kind < 3   ? markdown_answer(words)
                            : kind < 6 ? tool_group(words, i)
                            : kind < 8 ? diff(words)
                                       : user_message(words, i);
    block.id = "block-" + std::to_string(i);
    block.rev.assign(1, '1');
    snapshot.blocks.push_back(std::move(block));
  }
  return snapshot;
}

// The client's loop state over the transcript, drawn once and laid out whole, with the
// search field open.
struct Client {
  app::LoopState state{app::Clock::now()};
  NoOutbox outbox;
  tui::Buffer buffer{{0, 0, kWidth, kHeight}};

  explicit Client(std::size_t blocks) {
    state.snapshot = transcript(blocks);
    frame();
    const auto palette = render::Palette::make(false);
    while (!render::lay_out_more(state.cache, state.snapshot.blocks, palette,
                                 std::chrono::steady_clock::now() + std::chrono::milliseconds(100))) {
    }
    frame();
    press({{term::Key::Char, U'x'}, term::Modifiers::Ctrl});
    press({{term::Key::Char, U'/'}});
    while (app::search_gathering(state)) app::gather_search(state);
  }

  void frame() {
    buffer.reset(buffer.area());
    tui::Frame frame{buffer, buffer.area(), {}};
    app::draw_frame(frame, state);
  }

  // A key and the frame the loop draws after it.
  void press(const term::KeyEvent& key) {
    const app::KeyContext context{outbox, app::Clock::now(), [] {
                                    term::Result<term::Size> size;
                                    size.value = term::Size{kWidth, kHeight};
                                    return size;
                                  }};
    benchmark::DoNotOptimize(app::dispatch_key(state, context, key));
    frame();
  }

  void type(std::string_view text) {
    for (const char c : text) press({{term::Key::Char, static_cast<unsigned char>(c)}});
    finish_counting();
  }

  // Runs the loop's idle slices until every block is counted; gives the longest and how
  // many there were.
  std::pair<std::chrono::steady_clock::duration, std::size_t> finish_counting() {
    std::chrono::steady_clock::duration longest{};
    std::size_t slices = 0;
    while (app::search_gathering(state)) {
      const auto start = std::chrono::steady_clock::now();
      app::gather_search(state);
      longest = std::max(longest, std::chrono::steady_clock::now() - start);
      ++slices;
    }
    return {longest, slices};
  }
};

double milliseconds(std::chrono::steady_clock::duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

term::KeyEvent key(term::Key code) { return {{code}}; }

void report(benchmark::State& state, const Client& client) {
  state.counters["hits"] = static_cast<double>(client.state.search->counts.total);
  state.counters["text_MB"] = static_cast<double>(client.state.search->counts.corpus.size()) / 1e6;
}

// Types `query` and `last`, then times `last` typed again after a Backspace.
void time_last_character(benchmark::State& state, std::string_view query, char32_t last) {
  Client client(static_cast<std::size_t>(state.range(0)));
  client.type(query);
  client.press({{term::Key::Char, last}});
  client.finish_counting();
  std::chrono::steady_clock::duration longest{};
  for (auto _ : state) {
    state.PauseTiming();
    client.press(key(term::Key::Backspace));
    client.finish_counting();
    state.ResumeTiming();
    client.press({{term::Key::Char, last}});
    state.PauseTiming();
    longest = std::max(longest, client.finish_counting().first);
    state.ResumeTiming();
  }
  state.counters["longest_slice_ms"] = milliseconds(longest);
  report(state, client);
}

void BM_Open(benchmark::State& state) {
  Client client(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    client.press(key(term::Key::Esc));
    client.press({{term::Key::Char, U'x'}, term::Modifiers::Ctrl});
    state.ResumeTiming();
    client.press({{term::Key::Char, U'/'}});
  }
  report(state, client);
}

void BM_Gathering(benchmark::State& state) {
  Client client(static_cast<std::size_t>(state.range(0)));
  std::chrono::steady_clock::duration longest{};
  std::size_t slices = 0;
  for (auto _ : state) {
    state.PauseTiming();
    client.press(key(term::Key::Esc));
    client.press({{term::Key::Char, U'x'}, term::Modifiers::Ctrl});
    client.press({{term::Key::Char, U'/'}});
    state.ResumeTiming();
    const auto [slice, count] = client.finish_counting();
    longest = std::max(longest, slice);
    slices = count;
  }
  state.counters["longest_slice_ms"] = milliseconds(longest);
  state.counters["slices"] = static_cast<double>(slices);
  report(state, client);
}

void BM_FirstCharacter(benchmark::State& state) { time_last_character(state, "", U'e'); }

void BM_FirstCharacterBeyondAscii(benchmark::State& state) { time_last_character(state, "", U'ü'); }

void BM_NarrowingCharacter(benchmark::State& state) { time_last_character(state, "cach", U'e'); }

void BM_PreviousHit(benchmark::State& state) {
  Client client(static_cast<std::size_t>(state.range(0)));
  client.type("spinner");
  for (auto _ : state) client.press(key(term::Key::Enter));
  report(state, client);
}

void sizes(benchmark::internal::Benchmark* bench) {
  bench->ArgName("blocks")->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Open)->Apply(sizes);
BENCHMARK(BM_Gathering)->Apply(sizes);
BENCHMARK(BM_FirstCharacter)->Apply(sizes);
BENCHMARK(BM_FirstCharacterBeyondAscii)->Apply(sizes);
BENCHMARK(BM_NarrowingCharacter)->Apply(sizes);
BENCHMARK(BM_PreviousHit)->Apply(sizes);

}  // namespace

BENCHMARK_MAIN();
