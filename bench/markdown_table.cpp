// Laying out one markdown block that holds a wide table: time against the table's width
// in columns of text, for tables of many short cells and of a few long ones. Linear
// layout shows as a flat time per column across the sizes.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "bridge/snapshot.hpp"
#include "render/palette.hpp"
#include "transcript/build.hpp"

namespace {

constexpr std::size_t kRows = 20;
constexpr std::uint16_t kWidth = 200;

// A table about `columns` display columns wide, cut into cells of `cell` letters.
orvane::bridge::Content table(std::size_t columns, std::size_t cell) {
  const std::size_t cells = columns / (cell + 3) + 1;
  std::string text = "Results:\n\n";
  for (std::size_t row = 0; row < kRows + 2; ++row) {
    text += '|';
    for (std::size_t c = 0; c < cells; ++c) {
      text += row == 1 ? std::string(cell, '-') : std::string(cell, static_cast<char>('a' + (row + c) % 26));
      text += '|';
    }
    text += '\n';
  }
  orvane::bridge::Content block;
  block.kind = "markdown";
  block.text = std::move(text);
  return block;
}

void BM_Table(benchmark::State& state, std::size_t cell) {
  const std::size_t columns = static_cast<std::size_t>(state.range(0));
  const orvane::bridge::Content block = table(columns, cell);
  const orvane::render::Palette palette = orvane::render::Palette::make(false);
  for (auto _ : state) benchmark::DoNotOptimize(orvane::transcript::build(block, kWidth, palette));
  state.SetComplexityN(state.range(0));
  state.counters["columns"] = static_cast<double>(columns);
}
BENCHMARK_CAPTURE(BM_Table, short_cells, 3)
    ->Arg(250)->Arg(1'000)->Arg(4'000)->Arg(16'000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK_CAPTURE(BM_Table, long_cells, 400)
    ->Arg(250)->Arg(1'000)->Arg(4'000)->Arg(16'000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
