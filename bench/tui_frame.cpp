// Diffing and encoding a 200×60 frame of coloured text: when nothing changed, when one cell
// changed (at most 80 bytes, synchronized-output brackets included) and a full repaint, also
// with every word a hyperlink; and a full repaint of mixed emoji text under both width models,
// where the cursor is placed after every symbol terminals may measure otherwise.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <system_error>
#include <vector>

#include "tui/buffer.hpp"
#include "tui/terminal.hpp"
#include "tui/text.hpp"
#include "unicode/width.hpp"

namespace {

using orvane::tui::Buffer;
using orvane::tui::Frame;
using orvane::tui::Link;
using orvane::tui::Modifier;
using orvane::tui::Rect;
using orvane::tui::Style;
using orvane::tui::Terminal;

constexpr std::uint16_t kWidth = 200;
constexpr std::uint16_t kHeight = 60;

// Sixteen URLs of a typical length, for frames whose words all link somewhere.
const Link& url(unsigned i) {
  static const std::vector<Link> urls = [] {
    std::vector<Link> made;
    for (unsigned n = 0; n < 16; ++n) {
      made.emplace_back("https://example.com/docs/reference/page-" + std::to_string(n) +
                        "#section");
    }
    return made;
  }();
  return urls[i % urls.size()];
}

// Rows of words in changing colours, some bold, on a dark background; `seed` shifts
// words and colours so that two seeds differ in every cell. With `linked`, every word
// links to one of sixteen URLs.
Buffer coloured_text(unsigned seed, bool linked = false) {
  const char* const words[] = {"const", "auto", "value", "=",   "compute(",
                               "index", ");",   "//",    "note"};
  Buffer buffer(Rect{0, 0, kWidth, kHeight});
  buffer.set_style(buffer.area(), Style{}.with_bg(orvane::tui::rgb(16, 16, 20)));
  for (std::uint16_t y = 0; y < kHeight; ++y) {
    std::uint16_t x = 0;
    for (unsigned i = seed; x < kWidth; ++i) {
      Style style = Style{}.with_fg(orvane::tui::rgb(static_cast<std::uint8_t>(40 + i * 37 + y),
                                                     static_cast<std::uint8_t>(90 + i * 11),
                                                     static_cast<std::uint8_t>(200 - i * 5)));
      if (i % 4 == 0) style.with_add(Modifier::Bold);
      const orvane::tui::Span word(words[(i + y) % std::size(words)], style,
                                   linked ? url(i + y) : Link{});
      x = buffer.set_span(x, y, word, kWidth).x;
      x = buffer.set_string(x, y, seed % 2 ? "." : " ", {}).x;
    }
  }
  return buffer;
}

// Draws `frames[k % 2]` on iteration k and reports the bytes written per frame, the mean of
// the last two so that the figure does not depend on which frame came last.
void draw_alternating(benchmark::State& state, const Buffer (&frames)[2]) {
  std::size_t sizes[2] = {0, 0};
  std::size_t written = 0;
  Terminal terminal(
      [&](std::string_view frame) {
        sizes[written++ % 2] = frame.size();
        benchmark::DoNotOptimize(frame.data());
        return std::error_code{};
      },
      kWidth, kHeight);
  terminal.draw([&](Frame& f) { f.buffer = frames[1]; });
  std::size_t k = 0;
  for (auto _ : state) {
    const Buffer& next = frames[k++ % 2];
    terminal.draw([&](Frame& f) { f.buffer = next; });
  }
  state.counters["bytes"] = static_cast<double>(sizes[0] + sizes[1]) / 2;
}

void BM_FrameUnchanged(benchmark::State& state) {
  const Buffer frame = coloured_text(0);
  const Buffer frames[2] = {frame, frame};
  draw_alternating(state, frames);
}
BENCHMARK(BM_FrameUnchanged)->Unit(benchmark::kMicrosecond);

void BM_FrameOneCellChanged(benchmark::State& state) {
  Buffer changed = coloured_text(0);
  changed.set_string(123, 37, "#",
                     Style{}.with_fg(orvane::tui::rgb(255, 128, 0)).with_add(Modifier::Italic));
  const Buffer frames[2] = {coloured_text(0), changed};
  draw_alternating(state, frames);
}
BENCHMARK(BM_FrameOneCellChanged)->Unit(benchmark::kMicrosecond);

void BM_FrameFullRepaint(benchmark::State& state) {
  const Buffer frames[2] = {coloured_text(0), coloured_text(1)};
  draw_alternating(state, frames);
}
BENCHMARK(BM_FrameFullRepaint)->Unit(benchmark::kMicrosecond);

void BM_LinkedFrameOneCellChanged(benchmark::State& state) {
  Buffer changed = coloured_text(0, true);
  changed.set_string(123, 37, "#",
                     Style{}.with_fg(orvane::tui::rgb(255, 128, 0)).with_add(Modifier::Italic));
  const Buffer frames[2] = {coloured_text(0, true), changed};
  draw_alternating(state, frames);
}
BENCHMARK(BM_LinkedFrameOneCellChanged)->Unit(benchmark::kMicrosecond);

void BM_LinkedFrameFullRepaint(benchmark::State& state) {
  const Buffer frames[2] = {coloured_text(0, true), coloured_text(1, true)};
  draw_alternating(state, frames);
}
BENCHMARK(BM_LinkedFrameFullRepaint)->Unit(benchmark::kMicrosecond);

// Prose with emoji of every disputed kind between the words.
Buffer emoji_text(unsigned seed) {
  const char* const words[] = {"build",       "\u2764\uFE0F", "passed", "\u26A0\uFE0F",
                               "\U0001F44D\U0001F3FD", "tests",  "\u2714\uFE0F", "\u4E2D\u6587",
                               "\U0001F468\u200D\U0001F469\u200D\U0001F467", "\u2139\uFE0F", "done"};
  Buffer buffer(Rect{0, 0, kWidth, kHeight});
  for (std::uint16_t y = 0; y < kHeight; ++y) {
    std::uint16_t x = 0;
    for (unsigned i = seed + y; x < kWidth - 1; ++i) {
      const orvane::tui::Position end = buffer.set_string(x, y, words[i % std::size(words)], {});
      if (end.x == x) break;
      x = buffer.set_string(end.x, y, " ", {}).x;
    }
  }
  return buffer;
}

void BM_FrameMixedEmojiRepaint(benchmark::State& state) {
  const orvane::unicode::WidthModel saved = orvane::unicode::width_model();
  orvane::unicode::use_width_model(state.range(0) ? orvane::unicode::kSummingModel
                                                  : orvane::unicode::kClusteringModel);
  const Buffer frames[2] = {emoji_text(0), emoji_text(1)};
  draw_alternating(state, frames);
  orvane::unicode::use_width_model(saved);
}
// 0: clusters, 1: summed code points.
BENCHMARK(BM_FrameMixedEmojiRepaint)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
