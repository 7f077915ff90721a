// A key typed into a composer holding 1 MiB of text, as after a large paste: the key goes
// through the composer's key handling and the completion check, then a 200x60 frame is
// drawn and encoded. The text mixes short lines, long lines that wrap many times and
// blank lines; the cursor sits in the middle, where the view shows it.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>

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
  text.resize(kText);
  return text;
}

void BM_KeyInBigComposer(benchmark::State& state) {
  const Clock::time_point start = Clock::now();
  LoopState loop(start);
  loop.composer.text = big_text();
  loop.composer.cursor = loop.composer.text.rfind('\n', kText / 2) + 1;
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
  auto type = [&](char32_t c) {
    loop.overlay = orvane::app::completion_overlay(loop);
    benchmark::DoNotOptimize(orvane::app::dispatch_key(
        loop, context, orvane::term::KeyEvent{{orvane::term::Key::Char, c}, {}}));
    static_cast<void>(terminal.draw([&](orvane::tui::Frame& frame) { orvane::app::draw_frame(frame, loop); }));
    benchmark::DoNotOptimize(orvane::app::check_completion_request(loop, outbox, Clock::now()));
  };
  type(U'a');
  std::size_t typed = 0;
  for (auto _ : state) type(static_cast<char32_t>(U'a' + typed++ % 26));
  state.counters["bytes"] = static_cast<double>(loop.composer.text.size());
}
BENCHMARK(BM_KeyInBigComposer)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
