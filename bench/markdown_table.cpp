// Laying out one markdown block that holds a table, against the table's size: wide tables
// (20 rows, as many display columns as the argument, of short cells or of long ones), tall
// tables (as many rows as the argument, 8 short cells each) and square ones (as many rows
// as cells a row). Each step of the argument holds four times the cells of the one before.
// "per_cell" is the time per cell: linear layout keeps it flat, so its ratio between one
// size and the next stays near 1.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "bridge/snapshot.hpp"
#include "render/palette.hpp"
#include "transcript/build.hpp"

namespace {

constexpr std::uint16_t kWidth = 200;

// A table of `rows` body rows and `cells` cells a row, each cell `letters` letters long.
orvane::bridge::Content table(std::size_t rows, std::size_t cells, std::size_t letters) {
  std::string text = "Results:\n\n";
  for (std::size_t row = 0; row < rows + 2; ++row) {
    text += '|';
    for (std::size_t c = 0; c < cells; ++c) {
      text += row == 1 ? std::string(letters, '-')
                       : std::string(letters, static_cast<char>('a' + (row + c) % 26));
      text += '|';
    }
    text += '\n';
  }
  orvane::bridge::Content block;
  block.kind = "markdown";
  block.text = std::move(text);
  return block;
}

void lay_out(benchmark::State& state, std::size_t rows, std::size_t cells, std::size_t letters) {
  const orvane::bridge::Content block = table(rows, cells, letters);
  const orvane::render::Palette palette = orvane::render::Palette::make(false);
  for (auto _ : state) benchmark::DoNotOptimize(orvane::transcript::build(block, kWidth, palette));
  const auto total = static_cast<double>((rows + 1) * cells);
  state.SetComplexityN(state.range(0));
  state.counters["cells"] = total;
  state.counters["per_cell"] = benchmark::Counter(
      total, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// A table about `columns` display columns wide, cut into cells of `letters` letters.
void BM_WideTable(benchmark::State& state, std::size_t letters) {
  const auto columns = static_cast<std::size_t>(state.range(0));
  lay_out(state, 20, columns / (letters + 3) + 1, letters);
}
BENCHMARK_CAPTURE(BM_WideTable, short_cells, 3)
    ->Arg(250)->Arg(1'000)->Arg(4'000)->Arg(16'000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK_CAPTURE(BM_WideTable, long_cells, 400)
    ->Arg(1'000)->Arg(4'000)->Arg(16'000)->Arg(64'000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_TallTable(benchmark::State& state) {
  lay_out(state, static_cast<std::size_t>(state.range(0)), 8, 3);
}
BENCHMARK(BM_TallTable)->Arg(250)->Arg(1'000)->Arg(4'000)->Arg(16'000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_SquareTable(benchmark::State& state) {
  const auto side = static_cast<std::size_t>(state.range(0));
  lay_out(state, side, side, 3);
}
BENCHMARK(BM_SquareTable)->Arg(32)->Arg(64)->Arg(128)->Arg(256)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
