// Memory and start-up of the real client under a huge transcript: a Release client in a
// 200x60 pseudo-terminal is fed 100 000 mixed blocks (about 72 MB of JSON, in lines of
// 10 000 blocks). Counters:
// - peak_MB: the client's VmHWM once it has laid everything out and idles;
// - resident_MB: its VmRSS then;
// - read_to_frame_max_ms: the longest wait from a line being read to the frame that shows
//   it, by the client's own trace;
// - parse_max_ms: the longest decoding of a line, by the same trace.

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>
#include <thread>

#include "support/pty_client.hpp"
#include "trace_report.hpp"
#include "transcript_blocks.hpp"

namespace {

constexpr std::size_t kLineBlocks = 10'000;

using orvane::bridge::Content;
using orvane::bridge::DiffRow;
using orvane::bridge::JsonValue;
using namespace orvane::bench;

void append_string(std::string& out, std::string_view text) {
  out += '"';
  for (const char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      default: out += c; break;
    }
  }
  out += '"';
}

// Writes `"name":value` after a comma, for the fields the mixed blocks use.
struct Fields {
  std::string& out;

  void text(std::string_view name, std::string_view value) {
    if (value.empty()) return;
    key(name);
    append_string(out, value);
  }
  void number(std::string_view name, std::uint64_t value) {
    if (value == 0) return;
    key(name);
    out += std::to_string(value);
  }
  void raw(std::string_view name, const std::optional<JsonValue>& value) {
    if (!value) return;
    key(name);
    out += value->text;
  }
  template <typename T, typename Write>
  void list(std::string_view name, const std::vector<T>& items, Write write) {
    if (items.empty()) return;
    key(name);
    out += '[';
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (i) out += ',';
      write(items[i]);
    }
    out += ']';
  }
  void key(std::string_view name) {
    if (out.back() != '{') out += ',';
    append_string(out, name);
    out += ':';
  }
};

void append_block(std::string& out, const Content& block) {
  out += '{';
  Fields fields{out};
  fields.text("id", block.id);
  fields.text("rev", block.rev);
  fields.text("kind", block.kind);
  fields.text("title", block.title);
  fields.text("text", block.text);
  fields.text("detail", block.detail);
  fields.text("status", block.status);
  fields.number("gap", block.gap);
  fields.number("number", block.number);
  fields.number("count", block.count);
  fields.number("added", block.added);
  fields.number("removed", block.removed);
  fields.raw("operation", block.operation);
  fields.list("chips", block.chips, [&](const std::string& chip) { append_string(out, chip); });
  fields.list("diff_rows", block.diff_rows, [&](const DiffRow& row) {
    out += '[';
    out += std::to_string(row.left_number);
    out += ',';
    append_string(out, row.left_text);
    out += ',';
    out += std::to_string(row.right_number);
    out += ',';
    append_string(out, row.right_text);
    out += ',';
    append_string(out, row.kind);
    out += ']';
  });
  fields.list("members", block.members, [&](const Content& member) { append_block(out, member); });
  out += '}';
}

// The transcript as the bridge grows it, in schema-2 patches that each append the next
// `kLineBlocks` blocks, since no line may pass 16 MiB.
std::vector<std::string> snapshot_lines(std::size_t blocks) {
  Words words;
  std::vector<std::string> lines;
  for (std::size_t first = 0; first < blocks; first += kLineBlocks) {
    const std::size_t revision = lines.size() + 1;
    std::string line = R"({"schema":2,"blocks_from":)";
    line += std::to_string(first);
    line += R"(,"revision":)";
    line += std::to_string(revision);
    line += R"(,"generation":1,"restore":"","insert":"","agent":"build","model":"claude",)"
            R"("provider":"anthropic","blocks":[)";
    for (std::size_t i = first; i < std::min(blocks, first + kLineBlocks); ++i) {
      if (i > first) line += ',';
      append_block(line, mixed_block(words, i, true));
    }
    line += "]}\n";
    lines.push_back(std::move(line));
  }
  return lines;
}

// A field of /proc/<pid>/status in MB, such as "VmHWM".
double status_mb(pid_t pid, std::string_view field) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.starts_with(field) && line[field.size()] == ':') {
      return std::stod(line.substr(field.size() + 1)) / 1024.0;
    }
  }
  return 0;
}

// User and system processor time of the process so far, in clock ticks.
long processor_ticks(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The fields after the command name, which may hold spaces, start past its ')'.
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string skip;
  for (int i = 0; i < 11; ++i) fields >> skip;
  long user = 0, system = 0;
  fields >> user >> system;
  return user + system;
}

// Waits until the client spends under 50 ms of processor time in a second: it is idle.
void wait_idle(orvane::testing::PtyClient& client) {
  for (long before = processor_ticks(client.pid());;) {
    client.wait_for([](const std::string&, const std::string&) { return false; },
                    std::chrono::milliseconds(1000));
    const long after = processor_ticks(client.pid());
    if ((after - before) * 1000 / sysconf(_SC_CLK_TCK) < 50) return;
    before = after;
  }
}

void BM_PeakMemory(benchmark::State& state) {
  const std::vector<std::string> lines = snapshot_lines(static_cast<std::size_t>(state.range(0)));
  const TraceReport report;
  if (!report.ready()) {
    state.SkipWithError("cannot make a directory for the trace report");
    return;
  }
  for (auto _ : state) {
    orvane::testing::PtyClient client(
        {}, {{"ORVANE_TUI_TRACE", "1"}, {"ORVANE_TUI_TRACE_FILE", report.path()}}, 200, 60);
    // The terminal is read meanwhile, so that the client never waits to draw.
    std::atomic<bool> written = false;
    std::thread writer([&] {
      for (const std::string& line : lines) client.send_stdin(line);
      written = true;
    });
    // A frame after a snapshot shows the model, which no frame before it names.
    const bool drawn = client.wait_for(
        [&](const std::string& terminal, const std::string&) {
          return written && terminal.find("claude") != std::string::npos;
        },
        std::chrono::seconds(300));
    if (!drawn) {
      client.close_stdin();
      writer.join();
      state.SkipWithError("the client drew no frame with the transcript");
      return;
    }
    writer.join();
    wait_idle(client);
    state.counters["peak_MB"] = status_mb(client.pid(), "VmHWM");
    state.counters["resident_MB"] = status_mb(client.pid(), "VmRSS");
    client.close_stdin();
    client.wait_exit(std::chrono::milliseconds(60000));
  }
  const std::string traced = report.text();
  const auto to_frame = traced_ms(traced, "snapshot\u2192frame", "max");
  const auto parse = traced_ms(traced, "parse", "max");
  if (!to_frame || !parse) {
    state.SkipWithError(("no snapshot\u2192frame line in the trace report: " + traced).c_str());
    return;
  }
  state.counters["read_to_frame_max_ms"] = *to_frame;
  state.counters["parse_max_ms"] = *parse;
  state.counters["lines"] = static_cast<double>(lines.size());
  state.counters["line_MB"] = static_cast<double>(lines.front().size()) / 1e6;
}
BENCHMARK(BM_PeakMemory)->ArgName("blocks")->Arg(100'000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
