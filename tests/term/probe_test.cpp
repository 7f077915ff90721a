// The start-up round of queries, and the width model chosen from the answers.
#include "term/probe.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane::term {
namespace {

using unicode::WidthModel;

// The column each probe would reach when the terminal draws it `widths` wide.
ProbeAnswers answered(std::optional<std::uint32_t> mode, const std::vector<std::uint32_t>& widths) {
  ProbeAnswers answers;
  if (mode) answers.take(ModeReport{2027, *mode});
  for (std::uint32_t width : widths) answers.take(PositionReport{2, width + 1});
  answers.take(DeviceAttributes{});
  return answers;
}

// VS16, skin tone, family, spacing mark, then the emoji of Unicode 9 to 15.
const std::vector<std::uint32_t> kXterm = {1, 4, 8, 2, 2, 2, 2, 2, 2, 2, 2};
const std::vector<std::uint32_t> kLibvterm = {1, 4, 8, 2, 2, 1, 1, 1, 1, 1, 1};
const std::vector<std::uint32_t> kTmux = {1, 4, 2, 2, 2, 2, 2, 2, 2, 2, 0};
const std::vector<std::uint32_t> kClustering = {2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 2};

TEST(Probe, ModelChosenFromTheAnswers) {
  struct Case {
    const char* name;
    ProbeAnswers answers;
    WidthModel model;
    bool switch_on;
  };
  ProbeAnswers unfinished = answered(std::nullopt, kTmux);
  unfinished.complete = false;
  const Case cases[] = {
      {"mode 2027 reset: switched on", answered(2, kXterm), unicode::kClusteringModel, true},
      {"mode 2027 already set", answered(1, kXterm), unicode::kClusteringModel, false},
      {"mode 2027 permanently set", answered(3, kXterm), unicode::kClusteringModel, false},
      {"mode 2027 permanently reset", answered(4, kXterm), unicode::kSummingModel, false},
      {"mode 2027 unknown, xterm widths", answered(0, kXterm), unicode::kSummingModel, false},
      {"libvterm widths", answered(std::nullopt, kLibvterm), {WidthModel::Rule::Sums, false, 9, 1}, false},
      {"tmux widths", answered(std::nullopt, kTmux), {WidthModel::Rule::Sums, true, 14, 0}, false},
      {"clusters without the mode", answered(std::nullopt, kClustering), unicode::kClusteringModel, false},
      {"no position reports", answered(std::nullopt, {}), unicode::kSummingModel, false},
      {"no answers in time", unfinished, unicode::kSummingModel, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(width_model_from(c.answers), c.model) << c.name;
    EXPECT_EQ(grapheme_mode_to_switch_on(c.answers), c.switch_on) << c.name;
  }
}

// The probes are drawn and erased again inside one synchronized update, on the second row so
// that no position report can be taken for F3, and device attributes are asked last.
TEST(Probe, RequestAsksEverythingInOneRound) {
  const std::string request = probe_request();
  EXPECT_TRUE(request.starts_with("\x1b[?2027$p\x1b[?2026h"));
  EXPECT_TRUE(request.ends_with("\x1b[2;1H\x1b[2K\x1b[?2026l\x1b[c"));
  std::size_t reports = 0;
  for (std::size_t at = request.find("\x1b[6n"); at != std::string::npos;
       at = request.find("\x1b[6n", at + 1)) {
    ++reports;
  }
  EXPECT_EQ(reports, kWidthProbes.size());
  for (const WidthProbe& probe : kWidthProbes) {
    EXPECT_NE(request.find("\x1b[2;1H" + std::string(probe.cluster) + "\x1b[6n"), std::string::npos);
  }
}

}  // namespace
}  // namespace orvane::term
