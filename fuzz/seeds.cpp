// fuzz_seeds OUT RECORDING...: makes the fuzz targets' seed corpora from the demo bridge's
// recordings (orvane-demo --record), so fuzzing starts from the snapshots, patches,
// markdown and screens a real session produces. Each target's seeds go to OUT/<target>/.
// The terminal input target has no recording to draw on: its seeds are the sequences
// terminals send.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "bridge/decode.hpp"
#include "bridge/snapshot.hpp"
#include "recording.hpp"

namespace {

using namespace orvane;
using namespace std::string_literals;
namespace fs = std::filesystem;

// Seeds per target: enough to reach every kind of line, few enough to start quickly.
constexpr std::size_t kMaxSeeds = 96;

class Corpus {
 public:
  explicit Corpus(fs::path dir) : dir_(std::move(dir)) { fs::create_directories(dir_); }

  void add(const std::string& seed) {
    if (seed.empty() || !seen_.insert(seed).second) return;
    std::ofstream(dir_ / ("seed-" + std::to_string(seen_.size())), std::ios::binary) << seed;
  }

 private:
  fs::path dir_;
  std::set<std::string> seen_;
};

std::string u16(std::uint16_t value) {
  return {static_cast<char>(value & 0xff), static_cast<char>(value >> 8)};
}

// Every `step`-th index below `count`, so that seeds spread over the whole session.
std::vector<std::size_t> spread(std::size_t count, std::size_t wanted) {
  std::vector<std::size_t> picked;
  const std::size_t step = count > wanted ? count / wanted : 1;
  for (std::size_t i = 0; i < count && picked.size() < wanted; i += step) picked.push_back(i);
  return picked;
}

void snapshot_seeds(const fs::path& out, const std::vector<std::string>& lines) {
  Corpus corpus(out / "snapshot_decode_fuzz");
  for (std::size_t i : spread(lines.size(), kMaxSeeds)) corpus.add(lines[i]);
}

// Runs of lines from a complete snapshot on, in batches of one to three lines.
void intake_seeds(const fs::path& out, const std::vector<std::string>& lines) {
  std::vector<std::size_t> complete;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].starts_with(R"({"schema":1,)")) complete.push_back(i);
  }
  Corpus corpus(out / "intake_fuzz");
  for (std::size_t pick : spread(complete.size(), kMaxSeeds)) {
    std::string seed;
    const std::size_t first = complete[pick];
    for (std::size_t i = first; i < lines.size() && i < first + 8; ++i) {
      seed += lines[i] + "\n";
      if ((i - first) % 3 != 1) seed += "\n";
    }
    corpus.add(seed);
  }
}

void markdown_seeds(const fs::path& out, const std::vector<bridge::Snapshot>& snapshots) {
  constexpr std::uint16_t kWidths[] = {12, 40, 80, 132};
  Corpus corpus(out / "markdown_fuzz");
  std::size_t n = 0;
  const auto add = [&](const std::string& text) {
    corpus.add(u16(static_cast<std::uint16_t>(kWidths[n % 4] - 8)) + static_cast<char>(n % 2) + text);
    ++n;
  };
  for (const bridge::Snapshot& s : snapshots) {
    for (const bridge::Content& block : s.blocks) {
      if (block.kind == "markdown") add(block.text);
    }
    if (s.panel_format == "markdown") {
      std::string text;
      for (const std::string& line : s.panel_lines) text += line + "\n";
      add(text);
    }
  }
}

// Snapshot lines behind the frame header: sizes from a narrow terminal to a wide one.
void frame_seeds(const fs::path& out, const std::vector<std::string>& lines) {
  struct Size {
    std::uint16_t width;
    std::uint8_t height;
  };
  constexpr Size kSizes[] = {{120, 40}, {80, 24}, {200, 50}, {100, 30}, {40, 12}, {150, 20}};
  Corpus corpus(out / "frame_fuzz");
  std::size_t n = 0;
  for (std::size_t i : spread(lines.size(), kMaxSeeds)) {
    const Size size = kSizes[n % std::size(kSizes)];
    std::string header = u16(static_cast<std::uint16_t>(size.width - 1));
    header += static_cast<char>(size.height - 1);
    header += static_cast<char>(n % 2 == 0 ? 1 : 0);  // follow the end
    header += std::string(7, '\0');                     // selection and offsets
    header += static_cast<char>(n % 3 == 0 ? 5 : 0);    // composer text length
    if (n % 3 == 0) header += "hello";
    corpus.add(header + lines[i]);
    ++n;
  }
}

void input_seeds(const fs::path& out) {
  static constexpr std::string_view kSequences[] = {
      "hello",                       // text
      "\r\x7f\t\x1b",                // Enter, Backspace, Tab, Esc
      "\x1b[A\x1b[B\x1b[C\x1b[D",    // arrows
      "\x1b[1;5C\x1b[1;2A",          // Ctrl+Right, Shift+Up
      "\x1bOP\x1b[15~\x1b[[A",       // F1 (SS3), F5, Linux console F1
      "\x1b[3~\x1b[5;5~\x1b[2^",     // Delete, Ctrl+PageUp, rxvt Ctrl+Insert
      "\x1bx\x1b\x1b",               // Alt+x, Esc Esc
      "\x11\x18m",                   // Ctrl+q, Ctrl+x m
      "\x1b[27;5;13~",               // modifyOtherKeys Ctrl+Enter
      "\x1b[97;5u\x1b[13;2:3u",      // CSI u Ctrl+a, a Shift+Enter release
      "\x1b[<0;10;5M\x1b[<0;12;5m",  // SGR mouse press and release
      "\x1b[<64;3;3M\x1b[<32;4;4M",  // wheel, drag
      "\x1b[200~pasted\r\ntext\x1b[201~",
      "\x1b[200~no end marker",
      "\x1b[I\x1b[O",                // focus in and out
      "\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80",  // é € 😀
      "\xff\xc3(\x1b[999999999999A",
  };
  Corpus corpus(out / "input_decode_fuzz");
  for (std::string_view sequence : kSequences) {
    corpus.add("\0"s + std::string(sequence));
    corpus.add("\x02\x01\x00\x03\x00"s + std::string(sequence));  // also cut after bytes 1 and 4
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: fuzz_seeds OUT RECORDING...\n");
    return 2;
  }
  const fs::path out = argv[1];
  std::vector<std::string> lines;
  std::vector<bridge::Snapshot> snapshots;
  for (int i = 2; i < argc; ++i) {
    const demo::Recording recording = demo::read_recording(argv[i]);
    if (!recording.error.empty()) {
      std::fprintf(stderr, "fuzz_seeds: %s\n", recording.error.c_str());
      return 1;
    }
    for (const demo::RecordedLine& line : recording.lines) {
      lines.push_back(line.text);
      auto decoded = bridge::decode_snapshot(line.text);
      if (auto* snapshot = std::get_if<bridge::Snapshot>(&decoded)) snapshots.push_back(std::move(*snapshot));
    }
  }
  snapshot_seeds(out, lines);
  intake_seeds(out, lines);
  markdown_seeds(out, snapshots);
  frame_seeds(out, lines);
  input_seeds(out);
  std::printf("fuzz_seeds: seeds from %zu recorded lines in %s\n", lines.size(), out.c_str());
  return 0;
}
