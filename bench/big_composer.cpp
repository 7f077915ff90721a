// A key typed into a composer holding 1 MiB of text, as after a large paste: the key goes
// through the composer's key handling and the completion check, then a 200x60 frame is
// drawn and encoded. Two texts: one of short lines, long lines that wrap many times and
// blank lines, and one single line without a break. The cursor sits in the middle, where
// the view shows it; the keys alternate a letter and Backspace, so the text stays one byte
// short of the 1 MiB at which typing stops. Each key is timed on its own, so that the slow
// keys show in the 95th percentile beside the mean: "p95_ms" in wall time, "p95_cpu_ms" in
// the thread's CPU time, which other processes on a busy machine do not inflate.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <time.h>

#include "app/completion.hpp"
#include "app/completion_request.hpp"
#include "app/dispatch.hpp"
#include "app/frame.hpp"
#include "app/state.hpp"
#include "input/outbox.hpp"
#include "term/event.hpp"
#include "tui/terminal.hpp"

namespace {

using orvane::app::Clock;
using orvane::app::LoopState;

constexpr std::uint16_t kWidth = 200;
constexpr std::uint16_t kHeight = 60;
constexpr std::size_t kText = 1024 * 1024;

class NullOutbox final : public orvane::input::Outbox {
 public:
  std::error_code write_line(std::string_view line) override {
    benchmark::DoNotOptimize(line.data());
    return {};
  }
};

// Code-like short lines, every seventh line a paragraph of about 900 bytes, every
// eleventh line blank.
std::string big_text() {
  std::string text;
  text.reserve(kText + 1024);
  for (std::size_t line = 0; text.size() < kText; ++line) {
    if (line % 11 == 0) {
      text += '\n';
    } else if (line % 7 == 0) {
      for (int word = 0; word < 150; ++word) text += "words ";
      text += '\n';
    } else {
      text += "  const auto value" + std::to_string(line) + " = compute(index, " +
              std::to_string(line % 97) + ");\n";
    }
  }
  text.resize(kText - 1);
  return text;
}

// Words without a line break, as when a minified file is pasted.
std::string one_line() {
  std::string text;
  text.reserve(kText + 16);
  while (text.size() < kText) text += "word ";
  text.resize(kText - 1);
  return text;
}

double milliseconds(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

double thread_cpu_milliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The time under which `share` of the samples lie.
double percentile(std::vector<double> samples, double share) {
  if (samples.empty()) return 0;
  const auto at = static_cast<std::size_t>(share * static_cast<double>(samples.size() - 1));
  std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(at), samples.end());
  return samples[at];
}

void BM_KeyInBigComposer(benchmark::State& state, std::string (*make_text)()) {
  const Clock::time_point start = Clock::now();
  LoopState loop(start);
  loop.composer.text = make_text();
  const std::size_t line = loop.composer.text.rfind('\n', kText / 2);
  loop.composer.cursor = line == std::string::npos ? kText / 2 : line + 1;
  NullOutbox outbox;
  const orvane::app::KeyContext context{outbox, start, [] {
                                          orvane::term::Result<orvane::term::Size> size;
                                          size.value = orvane::term::Size{kWidth, kHeight};
                                          return size;
                                        }};
  orvane::tui::Terminal terminal(
      [](std::string_view frame) {
        benchmark::DoNotOptimize(frame.data());
        return std::error_code{};
      },
      kWidth, kHeight);
  auto press = [&](orvane::term::KeyCode code) {
    loop.overlay = orvane::app::completion_overlay(loop);
    benchmark::DoNotOptimize(orvane::app::dispatch_key(loop, context, orvane::term::KeyEvent{code, {}}));
    static_cast<void>(terminal.draw([&](orvane::tui::Frame& frame) { orvane::app::draw_frame(frame, loop); }));
    benchmark::DoNotOptimize(orvane::app::check_completion_request(loop, outbox, Clock::now()));
  };
  std::size_t pressed = 0;
  const auto next_key = [&] {
    const std::size_t n = pressed++;
    return n % 2 == 0 ? orvane::term::KeyCode{orvane::term::Key::Char, static_cast<char32_t>(U'a' + n / 2 % 26)}
                      : orvane::term::KeyCode{orvane::term::Key::Backspace, 0};
  };
  press(next_key());
  press(next_key());
  std::vector<double> wall;
  std::vector<double> cpu;
  for (auto _ : state) {
    const orvane::term::KeyCode key = next_key();
    const Clock::time_point before = Clock::now();
    const double cpu_before = thread_cpu_milliseconds();
    press(key);
    cpu.push_back(thread_cpu_milliseconds() - cpu_before);
    wall.push_back(milliseconds(Clock::now() - before));
  }
  state.counters["bytes"] = static_cast<double>(loop.composer.text.size());
  state.counters["p95_ms"] = percentile(wall, 0.95);
  state.counters["p95_cpu_ms"] = percentile(cpu, 0.95);
}
BENCHMARK_CAPTURE(BM_KeyInBigComposer, short_lines, big_text)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KeyInBigComposer, one_line, one_line)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
