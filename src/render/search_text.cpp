#include "render/search_text.hpp"

#include <algorithm>

#include "unicode/case.hpp"
#include "unicode/utf8.hpp"

namespace orvane::render {

namespace {

constexpr std::size_t kNone = std::string_view::npos;

bool is_ascii_lower(char c) { return c >= 'a' && c <= 'z'; }

char ascii_upper(char c) { return static_cast<char>(c - ('a' - 'A')); }

// The code point at `at` and its length, ASCII without decoding.
unicode::Decoded code_point_at(std::string_view text, std::size_t at) {
  const auto byte = static_cast<unsigned char>(text[at]);
  if (byte < 0x80) return {byte, 1};
  return unicode::decode(text, at);
}

}  // namespace

SearchQuery search_query(std::string_view typed) {
  std::string lowered = unicode::to_lower(typed);
  const bool exact = lowered != typed;
  return {exact ? std::string(typed) : std::move(lowered), exact};
}

Matches::Matches(std::string_view text, const SearchQuery& query) : text_(text), query_(query) {
  if (query_.text.empty()) {
    from_ = kNone;
    return;
  }
  const char first = query_.text.front();
  next_lower_ = text_.find(first);
  next_upper_ = is_ascii_lower(first) ? text_.find(ascii_upper(first)) : kNone;
}

std::size_t Matches::candidate() {
  const char first = query_.text.front();
  if (query_.exact) return text_.find(first, from_);
  if (static_cast<unsigned char>(first) >= 0x80) {
    // Any code point may lower-case to the query's first one: each is a candidate.
    while (from_ < text_.size() && unicode::is_continuation(text_[from_])) ++from_;
    return from_ < text_.size() ? from_ : kNone;
  }
  // The few letters beyond ASCII that lower-case to an ASCII one (the Kelvin sign) are not
  // looked for.
  if (next_lower_ < from_) next_lower_ = text_.find(first, from_);
  if (next_upper_ < from_) next_upper_ = text_.find(ascii_upper(first), from_);
  return std::min(next_lower_, next_upper_);
}

std::optional<std::size_t> Matches::match_at(std::size_t at) const {
  if (query_.exact) {
    if (text_.compare(at, query_.text.size(), query_.text) != 0) return std::nullopt;
    return at + query_.text.size();
  }
  std::size_t q = 0;
  while (q < query_.text.size()) {
    if (at >= text_.size()) return std::nullopt;
    const unicode::Decoded wanted = code_point_at(query_.text, q);
    const unicode::Decoded found = code_point_at(text_, at);
    if (unicode::to_lower(found.code_point) != wanted.code_point) return std::nullopt;
    q += wanted.length;
    at += found.length;
  }
  return at;
}

std::optional<TextMatch> Matches::next() {
  while (from_ < text_.size()) {
    const std::size_t at = candidate();
    if (at == kNone) break;
    if (const std::optional<std::size_t> end = match_at(at)) {
      from_ = *end;
      return TextMatch{at, *end};
    }
    from_ = at + 1;
  }
  from_ = kNone;
  return std::nullopt;
}

std::size_t count_matches(std::string_view text, const SearchQuery& query) {
  std::size_t count = 0;
  for (Matches matches(text, query); matches.next();) ++count;
  return count;
}

}  // namespace orvane::render
