#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace orvane::render {

// A transcript search as matched: what was typed, lower-cased unless it holds a capital
// letter, in which case case matters (smart case).
struct SearchQuery {
  std::string text;
  bool exact = false;

  friend bool operator==(const SearchQuery&, const SearchQuery&) = default;
};

SearchQuery search_query(std::string_view typed);

// A match as byte offsets into the searched text: [begin, end).
struct TextMatch {
  std::size_t begin = 0;
  std::size_t end = 0;
};

// The matches of a query in one text, in order and without overlap; an empty query has
// none. Ignoring case compares code point by code point under simple lower-casing, so a
// match may be longer or shorter in bytes than the query.
class Matches {
 public:
  Matches(std::string_view text, const SearchQuery& query);
  std::optional<TextMatch> next();

 private:
  // The next place at or after `from_` that may start a match.
  std::size_t candidate();
  // The end of a match of the query starting at `at`, or nothing.
  std::optional<std::size_t> match_at(std::size_t at) const;

  std::string_view text_;
  const SearchQuery& query_;
  std::size_t from_ = 0;
  // Ignoring case, an ASCII letter that starts the query is looked for in both cases; each
  // one's next place is kept, so a rare case is not looked for again from every match.
  std::size_t next_lower_ = 0;
  std::size_t next_upper_ = 0;
};

std::size_t count_matches(std::string_view text, const SearchQuery& query);

}  // namespace orvane::render
