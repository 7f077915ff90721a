// Markdown text from the bridge at a width the input chooses (two bytes, then a byte whose
// low bit picks the light theme, then the text): turned into rows, and laid
// out as a transcript block, where no line may be wider than the pane. (Control
// characters are the cell writer's to stop; the frame target checks the cells.)
#include <cstddef>
#include <cstdint>
#include <string>

#include "bridge/snapshot.hpp"
#include "checks.hpp"
#include "markdown/lines.hpp"
#include "reader.hpp"
#include "render/palette.hpp"
#include "transcript/build.hpp"
#include "unicode/width.hpp"

using namespace orvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Reader input(data, size);
  // The transcript pane is at least 8 columns wide.
  const auto width = static_cast<std::uint16_t>(8 + input.u16() % 393);
  const render::Palette palette = render::Palette::make((input.byte() & 1) != 0);
  bridge::Content block;
  block.id = "m";
  block.kind = "markdown";
  block.text = input.rest();

  markdown::lines(block.text, palette, width);
  for (const transcript::TranscriptLine& line : transcript::build(block, width, palette)) {
    std::size_t columns = 0;
    for (const tui::Span& span : line.line.spans) {
      columns += unicode::text_width(span.content);
    }
    fuzz::require(columns <= width, "a markdown line is wider than the pane");
  }
  return 0;
}
