#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tui/link.hpp"
#include "tui/style.hpp"

namespace orvane::tui {

struct Span {
  std::string content;
  Style style;
  // Not part of the text: the terminal is told to open it on a click on the text.
  Link link;

  Span() = default;
  Span(std::string text, Style s = {}, Link l = {})
      : content(std::move(text)), style(s), link(std::move(l)) {}
  friend bool operator==(const Span&, const Span&) = default;
};

// Spans are cached by the hundred thousand.
static_assert(sizeof(Span) <= 64);

// Marks a row that a longer line was wrapped onto: its first `decoration` columns only
// decorate (a gutter or hanging indent), and the wrap dropped `dropped` blanks at the break
// before it. Copying joins such a row to the one above into the text as written.
struct Continuation {
  std::uint16_t decoration = 0;
  std::uint16_t dropped = 0;
  friend bool operator==(const Continuation&, const Continuation&) = default;
};

// One row of styled text; `style` is laid under every span.
struct Line {
  std::vector<Span> spans;
  Style style;
  std::optional<Continuation> continuation;

  Line() = default;
  Line(std::vector<Span> s, Style line_style = {}) : spans(std::move(s)), style(line_style) {}
  friend bool operator==(const Line&, const Line&) = default;
};

// So are lines.
static_assert(sizeof(Line) <= 48);

}  // namespace orvane::tui
