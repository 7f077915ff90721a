// The client asks the terminal how it measures text, then draws frame after frame of hard text.
// Every cell the terminal shows must be the cell the toolkit drew: same text in the same
// columns, under the summing model of libvterm and under a terminal that clusters graphemes.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/cluster_screen.hpp"
#include "support/screen_differences.hpp"
#include "support/vterm_screen.hpp"
#include "support/width_corpus.hpp"
#include "support/width_model.hpp"
#include "term/input_stream.hpp"
#include "term/probe.hpp"
#include "tui/buffer.hpp"
#include "tui/terminal.hpp"
#include "unicode/width.hpp"

namespace orvane::tui {
namespace {

// Sends the start-up queries to `screen` and returns the model its answers call for.
template <class Screen>
unicode::WidthModel probe(Screen& screen) {
  screen.feed(term::probe_request());
  term::InputStream input;
  input.expect_positions(term::kWidthProbes.size());
  input.feed(screen.take_answers(), {});
  term::ProbeAnswers answers;
  while (auto reply = input.next_reply()) answers.take(*reply);
  EXPECT_FALSE(input.next().has_value()) << "a reply was taken for a key";
  return term::width_model_from(answers);
}

template <class Screen>
std::vector<std::string> visible_rows(const Screen& screen) {
  std::vector<std::string> rows;
  for (std::uint16_t y = 0; y < screen.height(); ++y) {
    std::string row;
    for (std::uint16_t x = 0; x < screen.width(); ++x) row += screen.cell(x, y).text;
    rows.push_back(row);
  }
  return rows;
}

// Frames built from a scene of corpus texts that changes a little each time, so that most
// frames are diffs.
template <class Screen>
void draw_many_frames(Screen& screen, std::uint16_t width, std::uint16_t height) {
  Terminal terminal(
      [&](std::string_view bytes) {
        screen.feed(bytes);
        return std::error_code{};
      },
      width, height);
  std::mt19937 random(20261213);
  const auto pick = [&](std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
  };
  const std::vector<std::string>& corpus = test::width_corpus();
  const Color colors[] = {Reset{}, Named::Red, rgb(10, 200, 30)};
  struct Text {
    Position at;
    std::string text;
    Style style;
  };
  std::vector<Text> scene;
  std::size_t differing = 0;
  for (int frame = 0; frame < 400; ++frame) {
    if (pick(40) == 0) {
      width = static_cast<std::uint16_t>(20 + pick(40));
      height = static_cast<std::uint16_t>(4 + pick(8));
      terminal.resize(width, height);
      screen.resize(width, height);
    }
    for (std::size_t edits = pick(4); edits > 0; --edits) {
      if (pick(3) == 0 && !scene.empty()) {
        scene.erase(scene.begin() + static_cast<std::ptrdiff_t>(pick(scene.size())));
        continue;
      }
      // Whole corpus lines, and pieces of them that start in the middle of a cluster run.
      std::string text = corpus[pick(corpus.size())];
      if (pick(2) == 0) text = text.substr(text.find(' ') + 1);
      scene.push_back({{static_cast<std::uint16_t>(pick(width)), static_cast<std::uint16_t>(pick(height))},
                       text,
                       Style{}.with_fg(colors[pick(std::size(colors))])});
    }
    if (scene.size() > 30) scene.erase(scene.begin());
    Buffer drawn;
    ASSERT_EQ(terminal.draw([&](Frame& f) {
      for (const Text& t : scene) f.buffer.set_string(t.at.x, t.at.y, t.text, t.style);
      drawn = f.buffer;
    }),
              std::error_code{});
    const std::string diff = test::screen_differences(drawn, screen);
    if (!diff.empty() && differing++ < 3) ADD_FAILURE() << "frame " << frame << ":\n" << diff;
  }
  EXPECT_EQ(differing, 0u) << "frames with differing cells";
}

TEST(WidthAgreement, LibvtermAddsUpCodePoints) {
  test::VtermScreen screen(40, 8);
  const unicode::WidthModel model = probe(screen);
  EXPECT_EQ(model, test::kLibvtermModel);
  EXPECT_EQ(visible_rows(screen), std::vector<std::string>(8, std::string(40, ' ')))
      << "the probes stay visible";
  test::ScopedWidthModel measured(model);
  draw_many_frames(screen, 40, 8);
}

TEST(WidthAgreement, ATerminalThatClustersGraphemes) {
  test::ClusterScreen screen(40, 8);
  const unicode::WidthModel model = probe(screen);
  EXPECT_EQ(model, unicode::kClusteringModel);
  EXPECT_EQ(visible_rows(screen), std::vector<std::string>(8, std::string(40, ' ')));
  test::ScopedWidthModel measured(model);
  draw_many_frames(screen, 40, 8);
}

// The old measure, clusters everywhere, is what the toolkit drew before the probe: libvterm
// shows other cells for it, which is what the test above would catch.
TEST(WidthAgreement, TheClusterRuleDisagreesWithLibvterm) {
  test::VtermScreen screen(40, 1);
  test::ScopedWidthModel clusters(unicode::kClusteringModel);
  Terminal terminal(
      [&](std::string_view bytes) {
        screen.feed(bytes);
        return std::error_code{};
      },
      40, 1);
  Buffer drawn;
  terminal.draw([&](Frame& f) {
    f.buffer.set_string(0, 0, "\u2764\uFE0F\U0001F44D\U0001F3FDx", {});
    drawn = f.buffer;
  });
  EXPECT_NE(test::screen_differences(drawn, screen), "");
}

}  // namespace
}  // namespace orvane::tui
