// Whole frames of the client, with hard text in every place it draws text (markdown, tool
// output, diffs, user messages, tab labels, both sidebars, a dialog and the composer), written
// by the terminal object into an emulated terminal while the user scrolls and types. Every
// cell shown must be the cell drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/frame/draw.hpp"
#include "support/cluster_screen.hpp"
#include "support/corpus_snapshot.hpp"
#include "support/screen_differences.hpp"
#include "support/vterm_screen.hpp"
#include "support/width_corpus.hpp"
#include "support/width_model.hpp"
#include "tui/terminal.hpp"

namespace orvane::render {
namespace {

const std::vector<std::string>& corpus() { return test::width_corpus(); }

template <class Screen>
void type_and_scroll(Screen& screen) {
  constexpr std::uint16_t kWidth = 140, kHeight = 40;
  tui::Terminal terminal(
      [&](std::string_view bytes) {
        screen.feed(bytes);
        return std::error_code{};
      },
      kWidth, kHeight);
  bridge::Snapshot snapshot = test::corpus_snapshot();
  editor::Editor composer, form, answer;
  Cache cache;
  std::size_t differing = 0;
  const auto frame = [&](std::size_t offset, bool follow, const std::string& step) {
    tui::Buffer drawn;
    ASSERT_EQ(terminal.draw([&](tui::Frame& f) {
      render::frame::draw(f, snapshot,
                   View{.composer = composer, .form = form, .answer = answer, .panel_filter = "",
                        .transcript_offset = offset, .follow = follow},
                   cache);
      drawn = f.buffer;
    }),
              std::error_code{});
    const std::string diff = test::screen_differences(drawn, screen);
    if (!diff.empty() && differing++ < 3) ADD_FAILURE() << step << ":\n" << diff;
  };

  frame(0, true, "first frame");
  // Scroll the transcript from the top to the end, a few lines at a time.
  for (std::size_t offset = 0; offset <= cache.max_top + 3; offset += 3) {
    frame(offset, false, "scrolled to " + std::to_string(offset));
  }
  // Type the corpus into the composer, then take it back a piece at a time.
  for (const std::string& line : corpus()) {
    composer.text += line + "\n";
    composer.cursor = composer.text.size();
    frame(0, true, "typed " + line);
  }
  while (!composer.text.empty()) {
    composer.text.resize(composer.text.rfind('\n', composer.text.size() - 2) == std::string::npos
                             ? 0
                             : composer.text.rfind('\n', composer.text.size() - 2) + 1);
    composer.cursor = composer.text.size();
    frame(0, true, "deleted to " + std::to_string(composer.text.size()));
  }
  // A dialog over the transcript, with its choices.
  bridge::Prompt prompt;
  prompt.kind = "permission";
  prompt.id = "p";
  prompt.lines = corpus();
  for (const std::string& line : corpus()) prompt.choices.push_back({line, line, ""});
  snapshot.prompt = prompt;
  frame(0, true, "prompt open");
  snapshot.prompt.reset();
  frame(0, true, "prompt closed");
  EXPECT_EQ(differing, 0u) << "frames with differing cells";
}

TEST(CorpusFrames, InLibvterm) {
  test::ScopedWidthModel model(test::kLibvtermModel);
  test::VtermScreen screen(140, 40);
  type_and_scroll(screen);
}

TEST(CorpusFrames, InATerminalThatClustersGraphemes) {
  test::ScopedWidthModel model(unicode::kClusteringModel);
  test::ClusterScreen screen(140, 40);
  type_and_scroll(screen);
}

}  // namespace
}  // namespace orvane::render
