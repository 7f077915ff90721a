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

// A test one byte of the text must pass for a match to be possible there:
// (byte | set) & keep == value.
struct ByteTest {
  unsigned char set = 0;
  unsigned char keep = 0;
  unsigned char value = 0;
};

// The matches of a query in one text, in order and without overlap; an empty query has
// none. Ignoring case compares code point by code point under simple lower-casing, so a
// match may be longer or shorter in bytes than the query. Of the letters that lower-case
// to a query's first letter only its own upper case is looked for: the few others (the
// Kelvin sign for "k", the Ohm sign for "ω") are not found at the start of a match.
class Matches {
 public:
  Matches(std::string_view text, const SearchQuery& query);
  std::optional<TextMatch> next();

 private:
  // The next place at or after `from_` whose bytes pass the tests of the query's first
  // and last byte, or npos; sixteen places are tested at once.
  std::size_t candidate() const;
  // Narrows the tests of a query that ignores case and starts beyond ASCII with `first`.
  void lead_tests(char32_t first);
  // The end of a match of the query starting at `at`, or nothing.
  std::optional<std::size_t> match_at(std::size_t at) const;

  std::string_view text_;
  const SearchQuery& query_;
  std::size_t from_ = 0;
  ByteTest first_;
  ByteTest last_;
  // Where the last byte tested lies after the first one.
  std::size_t last_offset_ = 0;
};

std::size_t count_matches(std::string_view text, const SearchQuery& query);

}  // namespace orvane::render
