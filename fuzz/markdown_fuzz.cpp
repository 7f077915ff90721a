// Markdown text from the bridge at a width the input chooses (two bytes, then a byte whose
// low bit picks the light theme, then the text): turned into rows, and laid out as a
// transcript block, which the render cache may keep: the same input must give the same
// lines every time. (Lines may overflow a very narrow pane by design: the drawing clips
// them, and the frame target checks the cells.) Valid UTF-8 read with tables cut into
// pieces of two columns must give the same rows.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "bridge/snapshot.hpp"
#include "checks.hpp"
#include "markdown/lines.hpp"
#include "reader.hpp"
#include "render/palette.hpp"
#include "transcript/build.hpp"
#include "unicode/utf8.hpp"

using namespace orvane;

namespace {

std::vector<tui::Line> lines_of(const bridge::Content& block, std::uint16_t width, const render::Palette& palette) {
  std::vector<tui::Line> lines;
  for (transcript::TranscriptLine& line : transcript::build(block, width, palette)) lines.push_back(std::move(line.line));
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Reader input(data, size);
  // The transcript pane is at least 8 columns wide.
  const auto width = static_cast<std::uint16_t>(8 + input.u16() % 393);
  const render::Palette palette = render::Palette::make((input.byte() & 1) != 0);
  bridge::Content block;
  block.id = "m";
  block.kind = "markdown";
  block.text = input.rest();

  const std::vector<markdown::Row> rows = markdown::lines(block.text, palette, width);
  // Wide tables are read a few columns at a time; read so, every table must give the rows
  // it gives read whole. Text from the bridge is valid UTF-8, as JSON is: malformed bytes
  // may be replaced differently once a cell is cut out of its row.
  if (unicode::is_valid_utf8(block.text)) {
    fuzz::require(markdown::lines(block.text, palette, width, 2) == rows,
                  "tables read in pieces differ from the whole");
  }
  fuzz::require(lines_of(block, width, palette) == lines_of(block, width, palette),
                "the same markdown laid out twice differs");
  return 0;
}
