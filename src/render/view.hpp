#pragma once
#include <cstddef>
#include <limits>
#include <optional>
#include <string_view>

#include "editor/editor.hpp"
#include "render/new_lines.hpp"
#include "render/search_shown.hpp"

namespace orvane::render {

// The loop's view state a frame is drawn from.
struct View {
  const editor::Editor& composer;
  const editor::Editor& form;
  const editor::Editor& answer;
  std::string_view panel_filter;
  // The selected row of a list panel or the selected choice of a prompt.
  std::size_t selection = 0;
  // The requested top line of the transcript.
  std::size_t transcript_offset = 0;
  // The first line shown of a text panel or a prompt body.
  std::size_t panel_scroll = 0;
  // The transcript sticks to its end.
  bool follow = true;
  bool panel_text_focus = false;
  std::size_t sidebar_offset = 0;
  std::size_t logs_offset = 0;
  std::size_t details_offset = 0;
  // In target mode, the index of the focused target among the click targets of the
  // transcript as this frame lays it out.
  std::optional<std::size_t> focused_target = std::nullopt;
  // How many leading blocks of the snapshot are, as the loop knows, the very ones the last
  // frame was drawn from; comparing them again is spared.
  std::size_t blocks_as_drawn = 0;
  // Where the transcript ended when the view last showed its end: while the view is
  // above the end, the lines added since are announced at its bottom. None announces none.
  const StopPoint* stop = nullptr;
  // From this index on, the blocks that the snapshot and the last frame both have are, as
  // the loop knows, the very ones that frame was drawn from.
  std::size_t blocks_changed_to = std::numeric_limits<std::size_t>::max();
  // An open transcript search: its field takes the transcript's bottom row.
  std::optional<SearchShown> search = std::nullopt;
};

}  // namespace orvane::render
