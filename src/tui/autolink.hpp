#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

#include "tui/style.hpp"
#include "tui/text.hpp"

namespace orvane::tui {

// Where a bare URL stands in a text: bytes [begin, end).
struct Extent {
  std::size_t begin = 0;
  std::size_t end = 0;
  friend bool operator==(const Extent&, const Extent&) = default;
};

// The bare http:// and https:// URLs in plain text, in order. A URL starts at its scheme, not
// in the middle of a word, and runs to the first white space or character a URL cannot
// hold unescaped (< > " ` { } | \ ^); the punctuation a sentence puts after a URL (. , : ; !
// ? ' " * _ ~) and closing brackets without an opening one inside it are left out.
std::vector<Extent> bare_urls(std::string_view text);

// Appends `text` in `style`, linked to `link`, to the last span when it has the same style
// and link, else as a span of its own.
void append_text(std::vector<Span>& spans, std::string_view text, const Style& style,
                 const Link& link);

// Appends `text` in `style` with each of its bare URLs linked to itself.
void append_autolinked(std::vector<Span>& spans, std::string_view text, const Style& style);

// `text` in `style` as spans, each of its bare URLs linked to itself.
std::vector<Span> autolinked(std::string_view text, const Style& style);

}  // namespace orvane::tui
