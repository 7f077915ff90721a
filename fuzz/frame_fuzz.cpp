// A whole frame of a fuzzed snapshot at a fuzzed size and view (a 12-byte header, the
// composer text, then the snapshot line): drawn twice with one
// render cache, as the loop does, into a buffer larger than the frame. No cell of the
// frame may hold a control character, nothing may change outside the frame, and every
// region and the cursor lie inside it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

#include "bridge/decode.hpp"
#include "checks.hpp"
#include "editor/editor.hpp"
#include "reader.hpp"
#include "render/cache.hpp"
#include "render/frame/draw.hpp"
#include "render/regions.hpp"
#include "tui/buffer.hpp"
#include "tui/frame.hpp"

using namespace orvane;

namespace {

// What the cells around the frame hold, so that a write there shows.
constexpr std::string_view kOutside = "\xe2\x96\x92";  // U+2592
constexpr std::uint16_t kMargin = 2;

bool inside(const tui::Rect& inner, const tui::Rect& outer) {
  return inner.width == 0 || inner.height == 0 ||
         (inner.x >= outer.x && inner.y >= outer.y && inner.right() <= outer.right() &&
          inner.bottom() <= outer.bottom());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Reader input(data, size);
  const auto width = static_cast<std::uint16_t>(1 + input.u16() % 320);
  const auto height = static_cast<std::uint16_t>(1 + input.byte() % 120);
  const std::uint8_t flags = input.byte();
  editor::Editor composer, form, answer;
  const std::size_t selection = input.byte();
  const std::size_t transcript_offset = input.u16();
  const std::size_t panel_scroll = input.byte();
  const std::size_t sidebar_offset = input.byte();
  const std::size_t logs_offset = input.byte();
  const std::size_t details_offset = input.byte();
  composer.insert(input.bytes(input.byte()));
  render::View view{composer, form, answer, (flags & 4) != 0 ? "a" : ""};
  view.selection = selection;
  view.transcript_offset = transcript_offset;
  view.panel_scroll = panel_scroll;
  view.follow = (flags & 1) != 0;
  view.panel_text_focus = (flags & 2) != 0;
  view.sidebar_offset = sidebar_offset;
  view.logs_offset = logs_offset;
  view.details_offset = details_offset;

  const auto decoded = bridge::decode_snapshot(std::string(input.rest()));
  const auto* snapshot = std::get_if<bridge::Snapshot>(&decoded);
  if (!snapshot) return 0;
  // The form editor holds the form's text, as intake leaves it.
  if (snapshot->form) form.insert(snapshot->form->body);

  const tui::Rect area{kMargin, kMargin, width, height};
  tui::Buffer buffer({0, 0, static_cast<std::uint16_t>(width + 2 * kMargin),
                      static_cast<std::uint16_t>(height + 2 * kMargin)});
  const tui::Cell outside_cell{.symbol = std::string(kOutside)};
  for (std::uint16_t y = 0; y < buffer.area().height; ++y) {
    for (std::uint16_t x = 0; x < buffer.area().width; ++x) buffer.at(x, y) = outside_cell;
  }

  render::Cache cache;
  for (int pass = 0; pass < 2; ++pass) {
    tui::Frame frame{buffer, area, {}};
    const render::Regions regions = render::frame::draw(frame, *snapshot, view, cache);
    for (const tui::Rect& region : {regions.transcript, regions.composer, regions.sessions, regions.details, regions.top}) {
      fuzz::require(inside(region, area), "a region lies outside the frame");
    }
    if (frame.cursor) {
      fuzz::require(frame.cursor->x >= area.x && frame.cursor->x < area.right() && frame.cursor->y >= area.y &&
                        frame.cursor->y < area.bottom(),
                    "the cursor lies outside the frame");
    }
    for (std::uint16_t y = 0; y < buffer.area().height; ++y) {
      for (std::uint16_t x = 0; x < buffer.area().width; ++x) {
        const tui::Cell& cell = buffer.at(x, y);
        const bool in_frame = x >= area.x && x < area.right() && y >= area.y && y < area.bottom();
        if (in_frame) {
          fuzz::require(!fuzz::has_control(cell.symbol), "a cell holds a control character");
        } else {
          fuzz::require(cell == outside_cell, "a cell outside the frame changed");
        }
      }
    }
  }
  return 0;
}
