#include "render/editor_view.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "unicode/grapheme.hpp"
#include "unicode/properties.hpp"
#include "unicode/utf8.hpp"
#include "unicode/width.hpp"

namespace orvane::render {

namespace {

constexpr std::string_view kCursorGlyph = "\u258F";

bool has_control(std::string_view grapheme) {
  for (std::size_t offset = 0; offset < grapheme.size();) {
    const unicode::Decoded decoded = unicode::decode(grapheme, offset);
    if (unicode::is_control(decoded.code_point)) return true;
    offset += decoded.length;
  }
  return false;
}

// Every character as a printable escape ("\t", "\u{1b}"), so no control byte typed or
// inserted by the bridge reaches the terminal.
std::string escaped(std::string_view grapheme) {
  std::string out;
  for (std::size_t offset = 0; offset < grapheme.size();) {
    const unicode::Decoded decoded = unicode::decode(grapheme, offset);
    offset += decoded.length;
    const char32_t c = decoded.code_point;
    switch (c) {
      case U'\t':
        out += "\\t";
        continue;
      case U'\r':
        out += "\\r";
        continue;
      case U'\n':
        out += "\\n";
        continue;
      case U'\'':
        out += "\\'";
        continue;
      case U'"':
        out += "\\\"";
        continue;
      case U'\\':
        out += "\\\\";
        continue;
      default:
        break;
    }
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
      continue;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string digits;
    for (char32_t rest = c; rest != 0 || digits.empty(); rest >>= 4)
      digits.insert(digits.begin(), kHex[rest & 0xF]);
    out += "\\u{" + digits + "}";
  }
  return out;
}

// Builds the rows one grapheme at a time, starting a new row when the next piece would
// overflow a non-empty one, and merging neighbours of equal style into one span.
struct RowBuilder {
  std::size_t width;
  std::vector<tui::Line> rows{tui::Line{}};
  std::size_t used = 0;
  bool row_empty = true;

  void new_row() {
    rows.emplace_back();
    used = 0;
    row_empty = true;
  }

  void push(std::string_view text, std::size_t text_width, const tui::Style& style) {
    if (!row_empty && used + text_width > width) new_row();
    auto& spans = rows.back().spans;
    if (!spans.empty() && spans.back().style == style) {
      spans.back().content += text;
    } else {
      spans.emplace_back(std::string(text), style);
    }
    used += text_width;
    row_empty = false;
  }
};

// Whether the "\n" at `at` ends a row: one after "\r" belongs to the "\r\n" grapheme, which
// is shown as an escape on the same row.
bool breaks_row(std::string_view text, std::size_t at) {
  return at == 0 || text[at - 1] != '\r';
}

// Start of the row-breaking line holding `offset`: one past the last breaking "\n" before it.
std::size_t line_begin(std::string_view text, std::size_t offset) {
  for (std::size_t at = offset; at > 0;) {
    at = text.rfind('\n', at - 1);
    if (at == std::string_view::npos) return 0;
    if (breaks_row(text, at)) return at + 1;
  }
  return 0;
}

// End of the row-breaking line holding `offset`: the next breaking "\n" at or after it, or
// the end of the text.
std::size_t line_stop(std::string_view text, std::size_t offset) {
  for (std::size_t at = offset;; ++at) {
    at = text.find('\n', at);
    if (at == std::string_view::npos) return text.size();
    if (breaks_row(text, at)) return at;
  }
}

// Whether the byte at `at` is a printable ASCII character that is a grapheme of its own: one
// column wide, with a boundary after it since the next byte is ASCII too or the line ends.
bool lone_ascii(std::string_view line, std::size_t at) {
  const auto c = static_cast<unsigned char>(line[at]);
  return c >= 0x20 && c < 0x7F &&
         (at + 1 == line.size() || static_cast<unsigned char>(line[at + 1]) < 0x80);
}

// The end of the run of lone ASCII characters from `at`, at most `limit`. Eight bytes are
// tested at a time, since a pasted line may be a mebibyte long.
std::size_t lone_ascii_end(std::string_view line, std::size_t at, std::size_t limit) {
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  constexpr std::uint64_t kHigh = 0x8080808080808080;
  while (at + 8 < limit) {
    std::uint64_t word = 0;
    std::memcpy(&word, line.data() + at, 8);
    const std::uint64_t below_space = (word - 0x20 * kOnes) & ~word;
    const std::uint64_t delete_char = ((word ^ 0x7F * kOnes) - kOnes) & ~(word ^ 0x7F * kOnes);
    // The byte after the eight must be ASCII for the eighth to end its cluster.
    if (((word | below_space | delete_char) & kHigh) != 0 ||
        static_cast<unsigned char>(line[at + 8]) >= 0x80) {
      break;
    }
    at += 8;
  }
  while (at < limit && lone_ascii(line, at)) ++at;
  return at;
}

// The rows of one line and, when the cursor is on it, the row that holds the cursor.
struct LineRows {
  std::vector<tui::Line> rows;
  std::size_t cursor_row = 0;
};

// Lays out the lines of the editor one at a time: a row-breaking "\n" always starts a new
// row, so each line wraps on its own and only the lines around the cursor need laying out.
struct LineLayout {
  const editor::Editor& editor;
  bool secret;
  std::size_t width;
  std::size_t select_from = 0, select_to = 0;
  tui::Style cursor_style, plain_style, selected_style;

  // Hands `put` what the view shows for one grapheme and its width in columns.
  template <class Put>
  void show(std::string_view grapheme, Put&& put) const {
    if (secret) {
      put("\u2022", 1);
    } else if (has_control(grapheme)) {
      const std::string shown = escaped(grapheme);
      put(shown, unicode::text_width(shown));
    } else {
      put(grapheme, unicode::cluster_width(grapheme));
    }
  }

  // Where the rows of text[from, to) that start before `stop` begin, first row first: the
  // same wrapping as `line_rows` with the cursor beyond `stop`, without building any row.
  // Runs of plain ASCII are stepped over a row at a time, so a huge line costs little.
  std::vector<std::size_t> row_starts(std::size_t from, std::size_t to, std::size_t stop) const {
    const std::string_view line = std::string_view(editor.text).substr(from, to - from);
    std::vector<std::size_t> starts{from};
    // The same rule as RowBuilder::push.
    std::size_t used = 0;
    bool row_empty = true;
    const auto put = [&](std::size_t at, std::size_t piece_width) {
      if (!row_empty && used + piece_width > width) {
        starts.push_back(from + at);
        used = 0;
      }
      used += piece_width;
      row_empty = false;
    };
    for (std::size_t at = 0; at < stop - from;) {
      if (lone_ascii(line, at)) {
        const std::size_t end = lone_ascii_end(line, at, stop - from);
        // One column each: the first goes through the rule, the rest fill rows whole.
        put(at, 1);
        for (std::size_t next = at + 1; next < end;) {
          if (used >= width) {
            starts.push_back(from + next);
            used = 0;
          }
          const std::size_t fits = std::min(end - next, width - used);
          used += fits;
          next += fits;
        }
        at = end;
        continue;
      }
      const std::size_t end = unicode::next_boundary(line, at);
      show(line.substr(at, end - at), [&](std::string_view, std::size_t w) { put(at, w); });
      at = end;
    }
    return starts;
  }

  // The rows of text[from, to), where `from` starts a row of a line and `to` ends the line;
  // laying out stops once `enough` rows are built and the cursor, if on the line, is placed.
  LineRows line_rows(std::size_t from, std::size_t to,
                     std::size_t enough = std::numeric_limits<std::size_t>::max()) const {
    RowBuilder rows{width};
    std::size_t cursor_row = 0;
    const auto put_cursor = [&] {
      rows.push(kCursorGlyph, 1, cursor_style);
      cursor_row = rows.rows.size() - 1;
    };
    const std::string_view line = std::string_view(editor.text).substr(from, to - from);
    const bool cursor_here = editor.cursor >= from && editor.cursor <= to;
    const unicode::Graphemes graphemes(line);
    for (auto it = graphemes.begin(); it != graphemes.end(); ++it) {
      const std::size_t offset = from + it.offset();
      if (rows.rows.size() > enough && (!cursor_here || offset > editor.cursor)) {
        rows.rows.pop_back();  // the row being built, which may not be complete
        return {std::move(rows.rows), cursor_row};
      }
      const std::string_view grapheme = *it;
      if (offset == editor.cursor) put_cursor();
      const tui::Style& style =
          offset >= select_from && offset < select_to ? selected_style : plain_style;
      show(grapheme, [&](std::string_view text, std::size_t w) { rows.push(text, w, style); });
    }
    // The cursor at the line's end, before its "\n" or at the end of the text.
    if (editor.cursor == to) put_cursor();
    return {std::move(rows.rows), cursor_row};
  }

  // The last `count` rows of a whole line.
  std::vector<tui::Line> last_rows(std::size_t from, std::size_t to, std::size_t count) const {
    const std::vector<std::size_t> starts = row_starts(from, to, to);
    const std::size_t first = starts.size() > count ? starts[starts.size() - count] : from;
    return line_rows(first, to).rows;
  }

  // The rows of the cursor's line from `height` rows above the cursor row on, and at most
  // `height` rows after it: the view never shows more.
  LineRows cursor_line_rows(std::size_t from, std::size_t to, std::size_t height) const {
    // A cursor outside the text is on no line: the line is laid out from its start.
    const std::size_t stop = editor.cursor >= from && editor.cursor <= to ? editor.cursor : from;
    const std::vector<std::size_t> starts = row_starts(from, to, stop);
    const std::size_t first = starts.size() > height + 1 ? starts[starts.size() - height - 1] : from;
    return line_rows(first, to, 2 * height + 1);
  }
};

}  // namespace

std::vector<tui::Line> editor_view(const editor::Editor& editor, bool secret,
                                   const Palette& palette, std::uint16_t width,
                                   std::uint16_t height) {
  if (height == 0) return {};
  const std::string_view text = editor.text;
  LineLayout layout{editor,
                    secret,
                    width < 2 ? std::size_t{1} : std::size_t{width},
                    0,
                    0,
                    tui::Style().with_fg(palette.accent),
                    tui::Style().with_fg(palette.text),
                    tui::Style().with_fg(palette.background).with_bg(palette.accent)};
  if (editor.anchor && *editor.anchor != editor.cursor) {
    layout.select_from = std::min(*editor.anchor, editor.cursor);
    layout.select_to = std::max(*editor.anchor, editor.cursor);
  }

  // The cursor's line, then the lines above it until the cursor is `height` rows down or
  // the text starts: the rows scroll so the cursor row is the last one once it is that far.
  // A cursor outside the text is drawn nowhere and the view shows the first rows.
  const std::size_t from = editor.cursor <= text.size() ? line_begin(text, editor.cursor) : 0;
  std::size_t to = line_stop(text, from);
  LineRows cursor_line = layout.cursor_line_rows(from, to, height);
  std::vector<std::vector<tui::Line>> above;  // nearest line first
  std::size_t cursor_row = cursor_line.cursor_row;
  for (std::size_t begin = from; begin > 0 && cursor_row < height;) {
    const std::size_t end = begin - 1;
    begin = line_begin(text, end);
    above.push_back(layout.last_rows(begin, end, height - cursor_row));
    cursor_row += above.back().size();
  }

  std::vector<tui::Line> rows;
  for (auto line = above.rbegin(); line != above.rend(); ++line) {
    std::move(line->begin(), line->end(), std::back_inserter(rows));
  }
  std::move(cursor_line.rows.begin(), cursor_line.rows.end(), std::back_inserter(rows));
  // Near the start of the text the view shows the first rows, those below the cursor too.
  while (cursor_row < height && rows.size() < height && to < text.size()) {
    const std::size_t begin = to + 1;
    to = line_stop(text, begin);
    std::vector<tui::Line> line = layout.line_rows(begin, to, height).rows;
    std::move(line.begin(), line.end(), std::back_inserter(rows));
  }

  const std::size_t first = cursor_row >= height ? cursor_row - (height - 1) : 0;
  const std::size_t last = std::min(rows.size(), first + height);
  return {std::make_move_iterator(rows.begin() + static_cast<std::ptrdiff_t>(first)),
          std::make_move_iterator(rows.begin() + static_cast<std::ptrdiff_t>(last))};
}

}  // namespace orvane::render
