#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "markdown/lines.hpp"
#include "render/palette.hpp"
#include "tui/style.hpp"
#include "tui/text.hpp"

namespace orvane::markdown {

// Cell texts of a table, row by row, head rows first.
using TableCells = std::vector<std::vector<std::string>>;

// The table being collected; it is laid out only at its end, when the column
// widths are known.
struct Table {
  TableCells rows;
  std::string cell;
  std::size_t header_rows = 0;
};

// Builds rows from a document's start and end events, given in document order.
// Knows nothing of the parser: the caller translates the parser's tree into these calls.
class Walker {
 public:
  Walker(const render::Palette& palette, std::uint16_t width);

  void start_heading(int level);
  void end_heading();
  void start_quote();
  void end_quote();
  void end_paragraph();
  // `start` is the first number of an ordered list; none for a bullet list.
  void start_list(std::optional<std::uint64_t> start);
  void end_list();
  void start_item();
  void end_item();
  void task_marker(bool checked);
  // `info` is a fenced block's info string; empty for an indented block.
  void start_code(std::string_view info);
  void end_code();
  void add_text(std::string_view text);
  void inline_code(std::string_view code);
  void html(std::string_view html);
  void line_break();
  void thematic_break();
  void start_link(std::string_view destination);
  void end_link();
  void start_emphasis() { ++emphasis_; }
  void end_emphasis() { decrement(emphasis_); }
  void start_strong() { ++strong_; }
  void end_strong() { decrement(strong_); }
  void start_strikethrough() { ++strikethrough_; }
  void end_strikethrough() { decrement(strikethrough_); }
  void start_table();
  void start_table_head();
  void end_table_head();
  void start_table_row();
  void end_table_cell();
  void end_table();

  // From now on the cells of each table are kept for `finish_cells` instead of being laid
  // out: a walk that reads one piece of a wide table.
  void keep_cells() { keep_cells_ = true; }
  // The cells to lay out the document's tables with, in their order in the document, in
  // place of those the events carried; an empty entry keeps the events' cells.
  void use_cells(std::vector<TableCells> cells) { given_cells_ = std::move(cells); }

  std::vector<Row> finish();
  std::vector<TableCells> finish_cells() { return std::move(kept_cells_); }

 private:
  struct CodeBlock {
    std::string language;
    std::string code;
  };

  struct OpenLink {
    std::string destination;
    // What its text links to: none for a destination without a scheme (a relative one),
    // which a terminal has nothing to resolve against.
    tui::Link target;
  };

  static void decrement(std::size_t& counter) {
    if (counter > 0) --counter;
  }

  std::vector<tui::Span> prefix();
  void flush();
  void fence_row();
  void separate();
  // Appends text in `style`, a row per line. It links to `link` when one is given; else to
  // the innermost open link's target; else, outside links, its bare URLs link to themselves.
  void text(std::string_view text, const tui::Style& style,
            const std::optional<tui::Link>& link = std::nullopt);
  tui::Style inline_style() const;

  render::Palette palette_;
  std::uint16_t width_;
  std::vector<Row> rows_;
  std::vector<tui::Span> spans_;
  std::vector<std::optional<std::uint64_t>> lists_;  // next number, none for bullets
  std::vector<OpenLink> links_;
  std::optional<std::string> pending_marker_;
  std::optional<CodeBlock> code_;
  std::optional<Table> table_;
  std::size_t tables_ended_ = 0;
  bool keep_cells_ = false;
  std::vector<TableCells> kept_cells_;
  std::vector<TableCells> given_cells_;
  std::size_t quote_depth_ = 0;
  std::size_t strong_ = 0;
  std::size_t emphasis_ = 0;
  std::size_t strikethrough_ = 0;
  std::size_t open_items_ = 0;
  int heading_level_ = 0;
};

}  // namespace orvane::markdown
