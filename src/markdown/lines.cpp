#include "markdown/lines.hpp"

#include <cmark-gfm-core-extensions.h>
#include <cmark-gfm-extension_api.h>
#include <cmark-gfm.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "markdown/table_row.hpp"
#include "markdown/walker.hpp"
#include "markdown/wide_tables.hpp"

namespace orvane::markdown {

namespace {

struct Extensions {
  cmark_syntax_extension* table;
  cmark_syntax_extension* strikethrough;
  cmark_syntax_extension* tasklist;
};

const Extensions& extensions() {
  static const Extensions found = [] {
    cmark_gfm_core_extensions_ensure_registered();
    return Extensions{cmark_find_syntax_extension("table"),
                      cmark_find_syntax_extension("strikethrough"),
                      cmark_find_syntax_extension("tasklist")};
  }();
  return found;
}

std::string_view literal(cmark_node* node) {
  const char* text = cmark_node_get_literal(node);
  return text != nullptr ? std::string_view(text) : std::string_view();
}

// The table extension's nodes share one extension; their type names tell them apart.
// The head is a row of its own kind, not a group of rows.
void enter_table_node(Walker& walker, cmark_node* node) {
  const std::string_view type = cmark_node_get_type_string(node);
  if (type == "table") {
    walker.start_table();
  } else if (type == "table_header") {
    walker.start_table_head();
  } else if (type == "table_row") {
    walker.start_table_row();
  }
}

void exit_table_node(Walker& walker, cmark_node* node) {
  const std::string_view type = cmark_node_get_type_string(node);
  if (type == "table") {
    walker.end_table();
  } else if (type == "table_header") {
    walker.end_table_head();
  } else if (type == "table_cell") {
    walker.end_table_cell();
  }
}

void enter(Walker& walker, cmark_node* node) {
  switch (cmark_node_get_type(node)) {
    case CMARK_NODE_HEADING:
      walker.start_heading(cmark_node_get_heading_level(node));
      return;
    case CMARK_NODE_BLOCK_QUOTE:
      walker.start_quote();
      return;
    case CMARK_NODE_LIST:
      walker.start_list(cmark_node_get_list_type(node) == CMARK_ORDERED_LIST
                            ? std::optional<std::uint64_t>(
                                  static_cast<std::uint64_t>(cmark_node_get_list_start(node)))
                            : std::nullopt);
      return;
    case CMARK_NODE_ITEM:
      walker.start_item();
      // A task item is an item the task-list extension claimed; its box is a property
      // of the item, not a node of its own.
      if (cmark_node_get_syntax_extension(node) == extensions().tasklist) {
        walker.task_marker(cmark_gfm_extensions_get_tasklist_item_checked(node));
      }
      return;
    case CMARK_NODE_CODE_BLOCK: {
      // A leaf: the whole block arrives as one enter event.
      // The library writes through all three out-parameters.
      int length = 0;
      int offset = 0;
      char character = 0;
      const bool fenced = cmark_node_get_fenced(node, &length, &offset, &character) != 0;
      const char* info = cmark_node_get_fence_info(node);
      walker.start_code(fenced && info != nullptr ? info : "");
      walker.add_text(literal(node));
      walker.end_code();
      return;
    }
    case CMARK_NODE_HTML_BLOCK:
    case CMARK_NODE_HTML_INLINE:
      walker.html(literal(node));
      return;
    case CMARK_NODE_THEMATIC_BREAK:
      walker.thematic_break();
      return;
    case CMARK_NODE_TEXT:
      walker.add_text(literal(node));
      return;
    case CMARK_NODE_SOFTBREAK:
    case CMARK_NODE_LINEBREAK:
      walker.line_break();
      return;
    case CMARK_NODE_CODE:
      walker.inline_code(literal(node));
      return;
    case CMARK_NODE_EMPH:
      walker.start_emphasis();
      return;
    case CMARK_NODE_STRONG:
      walker.start_strong();
      return;
    case CMARK_NODE_LINK:
    case CMARK_NODE_IMAGE: {
      const char* url = cmark_node_get_url(node);
      walker.start_link(url != nullptr ? url : "");
      return;
    }
    default:
      break;
  }
  const cmark_syntax_extension* extension = cmark_node_get_syntax_extension(node);
  if (extension == extensions().strikethrough) {
    walker.start_strikethrough();
  } else if (extension == extensions().table) {
    enter_table_node(walker, node);
  }
}

void leave(Walker& walker, cmark_node* node) {
  switch (cmark_node_get_type(node)) {
    case CMARK_NODE_HEADING:
      walker.end_heading();
      return;
    case CMARK_NODE_BLOCK_QUOTE:
      walker.end_quote();
      return;
    case CMARK_NODE_PARAGRAPH:
      walker.end_paragraph();
      return;
    case CMARK_NODE_LIST:
      walker.end_list();
      return;
    case CMARK_NODE_ITEM:
      walker.end_item();
      return;
    case CMARK_NODE_EMPH:
      walker.end_emphasis();
      return;
    case CMARK_NODE_STRONG:
      walker.end_strong();
      return;
    case CMARK_NODE_LINK:
    case CMARK_NODE_IMAGE:
      walker.end_link();
      return;
    default:
      break;
  }
  const cmark_syntax_extension* extension = cmark_node_get_syntax_extension(node);
  if (extension == extensions().strikethrough) {
    walker.end_strikethrough();
  } else if (extension == extensions().table) {
    exit_table_node(walker, node);
  }
}

struct ParserFree {
  void operator()(cmark_parser* parser) const { cmark_parser_free(parser); }
};
struct NodeFree {
  void operator()(cmark_node* node) const { cmark_node_free(node); }
};
struct IterFree {
  void operator()(cmark_iter* iter) const { cmark_iter_free(iter); }
};

using Document = std::unique_ptr<cmark_node, NodeFree>;

Document parsed(std::string_view text) {
  const Extensions& extension = extensions();
  // Only the three extensions, and no smart punctuation. Raw HTML stays in the tree
  // whatever the options (they only govern the HTML renderer). Malformed UTF-8
  // becomes U+FFFD so no stray byte reaches the screen.
  std::unique_ptr<cmark_parser, ParserFree> parser(cmark_parser_new(CMARK_OPT_VALIDATE_UTF8));
  cmark_parser_attach_syntax_extension(parser.get(), extension.table);
  cmark_parser_attach_syntax_extension(parser.get(), extension.strikethrough);
  cmark_parser_attach_syntax_extension(parser.get(), extension.tasklist);
  cmark_parser_feed(parser.get(), text.data(), text.size());
  Document document(cmark_parser_finish(parser.get()));
  // The parser splits text at characters that might have been markup; a bare URL must reach
  // the walker whole to be found.
  cmark_consolidate_text_nodes(document.get());
  return document;
}

void walk(cmark_node* document, Walker& walker) {
  std::unique_ptr<cmark_iter, IterFree> iter(cmark_iter_new(document));
  for (cmark_event_type event = cmark_iter_next(iter.get()); event != CMARK_EVENT_DONE;
       event = cmark_iter_next(iter.get())) {
    cmark_node* node = cmark_iter_get_node(iter.get());
    if (event == CMARK_EVENT_ENTER) {
      enter(walker, node);
    } else {
      leave(walker, node);
    }
  }
}

std::vector<TableCells> table_cells(cmark_node* document, const render::Palette& palette) {
  Walker walker(palette, 0);
  walker.keep_cells();
  walk(document, walker);
  return walker.finish_cells();
}

// How many list items the parser opened on source line `line` around `node`: the list item
// markers that start that line, and not text of a paragraph it continues.
std::size_t items_opened_on(cmark_node* node, std::size_t line) {
  std::size_t items = 0;
  for (cmark_node* parent = cmark_node_parent(node); parent != nullptr;
       parent = cmark_node_parent(parent)) {
    if (cmark_node_get_type(parent) == CMARK_NODE_ITEM &&
        static_cast<std::size_t>(std::max(cmark_node_get_start_line(parent) - 1, 0)) == line) {
      ++items;
    }
  }
  return items;
}

// Where the parser placed each table's rows, in document order. The rows follow one another
// line by line, and the table ends with its last row (or its delimiter row). The head row
// is found from there: when a paragraph runs into it, the parser gives it the paragraph's
// position, and its text starts after the list item markers that open items there. A body
// row's position is where its container's text starts, which may be past the start of a
// lazy line: its text starts at the earlier of that and the line's own guess.
std::vector<TableLines> table_lines(cmark_node* document, std::string_view text,
                                    const std::vector<SourceLine>& source) {
  std::vector<TableLines> tables;
  std::unique_ptr<cmark_iter, IterFree> iter(cmark_iter_new(document));
  std::size_t last_line = 0;
  const auto line_at = [&](std::size_t index) {
    return index < source.size()
               ? text.substr(source[index].begin, source[index].end - source[index].begin)
               : std::string_view();
  };
  const auto place_head = [&](cmark_node* table_node) {
    TableLines& table = tables.back();
    const std::size_t body_rows = table.lines.size();
    const std::size_t head = last_line >= body_rows + 1 ? last_line - body_rows - 1 : 0;
    const std::vector<std::size_t> starts = row_starts(line_at(head));
    table.lines.insert(table.lines.begin(), head);
    table.starts.insert(table.starts.begin(),
                        starts[std::min(items_opened_on(table_node, head), starts.size() - 1)]);
  };
  for (cmark_event_type event = cmark_iter_next(iter.get()); event != CMARK_EVENT_DONE;
       event = cmark_iter_next(iter.get())) {
    cmark_node* node = cmark_iter_get_node(iter.get());
    if (cmark_node_get_syntax_extension(node) != extensions().table) continue;
    const std::string_view type = cmark_node_get_type_string(node);
    if (type == "table" && event == CMARK_EVENT_ENTER) {
      tables.emplace_back();
      last_line = static_cast<std::size_t>(std::max(cmark_node_get_end_line(node) - 1, 0));
    } else if (type == "table" && !tables.empty()) {
      place_head(node);
    } else if (type == "table_row" && event == CMARK_EVENT_ENTER && !tables.empty()) {
      const auto line = static_cast<std::size_t>(std::max(cmark_node_get_start_line(node) - 1, 0));
      const auto column =
          static_cast<std::size_t>(std::max(cmark_node_get_start_column(node) - 1, 0));
      tables.back().lines.push_back(line);
      tables.back().starts.push_back(std::min(column, row_start(line_at(line))));
    }
  }
  return tables;
}

// Whether the parser's rows of `table` sit where the source lines say they may: a guard
// against reading cells from lines that are not the rows.
bool placed(const TableLines& table, const std::vector<SourceLine>& lines) {
  if (table.lines.empty() || table.lines.front() + 1 >= lines.size()) return false;
  for (std::size_t r = 0; r < table.lines.size(); ++r) {
    const std::size_t line = table.lines[r];
    if (line >= lines.size() || table.starts[r] > lines[line].end - lines[line].begin) return false;
  }
  return true;
}

// The cells of each table wider than `piece`, in document order; no cells for the others.
// Each wide table's cells come a piece at a time from a parse of its own, in which that
// table's rows hold only the piece: the document's own rows of it may be cut anywhere.
std::vector<TableCells> wide_table_cells(std::string_view text, const std::vector<SourceLine>& source,
                                         const LineTexts& base, const std::vector<TableLines>& tables,
                                         std::size_t piece, const render::Palette& palette) {
  std::vector<TableCells> cells(tables.size());
  std::vector<std::size_t> columns(tables.size());
  std::size_t pieces = 0;
  for (std::size_t t = 0; t < tables.size(); ++t) {
    if (!placed(tables[t], source)) continue;
    columns[t] = table_columns(text, source, tables[t]);
    if (columns[t] <= piece) continue;
    pieces = std::max(pieces, (columns[t] + piece - 1) / piece);
    cells[t].resize(tables[t].lines.size());
  }
  for (std::size_t index = 0; index < pieces; ++index) {
    LineTexts texts = base;
    for (std::size_t t = 0; t < tables.size(); ++t) {
      if (columns[t] > piece && columns[t] > index * piece) {
        piece_lines(text, source, tables[t], index, piece, texts);
      }
    }
    const std::vector<TableCells> piece_cells = table_cells(parsed(assembled(text, source, texts)).get(), palette);
    // A piece parsed unlike the whole would misplace cells: the document's own are kept.
    if (piece_cells.size() != tables.size()) return std::vector<TableCells>(tables.size());
    for (std::size_t t = 0; t < tables.size(); ++t) {
      if (columns[t] <= piece || columns[t] <= index * piece) continue;
      if (piece_cells[t].size() != cells[t].size()) {
        columns[t] = 0;
        continue;
      }
      for (std::size_t r = 0; r < cells[t].size(); ++r) {
        auto& row = cells[t][r];
        const auto& more = piece_cells[t][r];
        // Past the lead cell each row of a piece starts with.
        if (!more.empty()) row.insert(row.end(), more.begin() + 1, more.end());
      }
    }
  }
  for (std::size_t t = 0; t < tables.size(); ++t) {
    if (columns[t] <= piece) cells[t].clear();
  }
  return cells;
}

}  // namespace

std::vector<Row> lines(std::string_view text, const render::Palette& palette, std::uint16_t width,
                       std::size_t piece) {
  Walker walker(palette, width);
  const std::vector<SourceLine> source =
      may_hold_wide_rows(text, piece) ? source_lines(text) : std::vector<SourceLine>();
  const LineTexts narrow = narrowed_lines(text, source, piece);
  if (narrow.empty()) {
    walk(parsed(text).get(), walker);
    return walker.finish();
  }

  // The cut text shows where the tables are. Cut lines that are no table's rows are put
  // back whole, since their text shows.
  const std::string cut_text = assembled(text, source, narrow);
  Document document = parsed(cut_text);
  std::vector<TableLines> tables = table_lines(document.get(), text, source);
  std::vector<bool> row_line(source.size());
  for (const TableLines& table : tables) {
    if (!placed(table, source)) continue;
    for (const std::size_t line : table.lines) row_line[line] = true;
    row_line[table.lines.front() + 1] = true;
  }
  LineTexts base = narrow;
  bool restored = false;
  for (std::size_t i = 0; i < base.size(); ++i) {
    if (base[i] && !row_line[i]) {
      base[i].reset();
      restored = true;
    }
  }
  if (restored) {
    document = parsed(assembled(text, source, base));
    tables = table_lines(document.get(), text, source);
  }

  walker.use_cells(wide_table_cells(text, source, base, tables, piece, palette));
  walk(document.get(), walker);
  return walker.finish();
}

}  // namespace orvane::markdown
