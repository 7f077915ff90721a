#include "render/search_text.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "unicode/case.hpp"
#include "unicode/utf8.hpp"

namespace orvane::render {

namespace {

constexpr std::size_t kNone = std::string_view::npos;

// Sixteen bytes tested at once; GCC turns the operations into vector instructions.
using Bytes = unsigned char __attribute__((vector_size(16)));
constexpr std::size_t kLanes = sizeof(Bytes);
static_assert(std::endian::native == std::endian::little, "lanes are read low byte first");

bool is_ascii_lower(unsigned char c) { return c >= 'a' && c <= 'z'; }

// The byte test for one byte of the query. Ignoring case, an ASCII letter passes in either
// case (setting bit 5 lower-cases it), a byte beyond ASCII passes as any lead byte (its
// case forms may be encoded differently), and no test is made for a continuation byte.
ByteTest byte_test(unsigned char c, bool exact) {
  if (exact) return {0, 0xFF, c};
  if (is_ascii_lower(c)) return {0x20, 0xFF, c};
  if (c < 0x80) return {0, 0xFF, c};
  if (c >= 0xC0) return {0, 0xC0, 0xC0};
  return {0, 0, 0};
}

bool passes(unsigned char c, const ByteTest& test) {
  return static_cast<unsigned char>((c | test.set) & test.keep) == test.value;
}

Bytes lanes_at(std::string_view text, std::size_t at) {
  Bytes lanes;
  std::memcpy(&lanes, text.data() + at, kLanes);
  return lanes;
}

Bytes splat(unsigned char c) {
  Bytes lanes;
  for (std::size_t i = 0; i < kLanes; ++i) lanes[i] = c;
  return lanes;
}

char32_t lowered(char32_t c) {
  if (c >= 0x80) return unicode::to_lower(c);
  return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}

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
  const std::string& q = query_.text;
  if (q.empty()) {
    from_ = kNone;
    return;
  }
  first_ = byte_test(static_cast<unsigned char>(q.front()), query_.exact);
  // Ignoring case, only an ASCII query is as long in the text as it is typed.
  const bool same_length =
      query_.exact || std::all_of(q.begin(), q.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (same_length) {
    last_offset_ = q.size() - 1;
    last_ = byte_test(static_cast<unsigned char>(q.back()), query_.exact);
  } else if (static_cast<unsigned char>(q.front()) >= 0x80) {
    lead_tests(unicode::decode(q, 0).code_point);
  }
}

void Matches::lead_tests(char32_t first) {
  // A letter beyond ASCII whose two cases share their length and lead byte, as in most
  // alphabets, is looked for by that byte and the next one, which often differ between the
  // cases in bit 5 alone.
  std::string lower, upper;
  unicode::append_utf8(lower, first);
  unicode::append_utf8(upper, unicode::to_upper(first));
  if (lower.size() != upper.size() || lower[0] != upper[0]) return;
  first_ = {0, 0xFF, static_cast<unsigned char>(lower[0])};
  const auto a = static_cast<unsigned char>(lower[1]), b = static_cast<unsigned char>(upper[1]);
  if ((a | 0x20) != (b | 0x20)) return;
  last_offset_ = 1;
  last_ = {static_cast<unsigned char>(a ^ b), 0xFF, static_cast<unsigned char>(a | (a ^ b))};
}

std::size_t Matches::candidate() const {
  std::size_t at = from_;
  if (text_.size() >= kLanes + last_offset_) {
    const Bytes first_set = splat(first_.set), first_keep = splat(first_.keep),
                first_value = splat(first_.value);
    const Bytes last_set = splat(last_.set), last_keep = splat(last_.keep),
                last_value = splat(last_.value);
    for (; at + last_offset_ + kLanes <= text_.size(); at += kLanes) {
      const auto hits = (((lanes_at(text_, at) | first_set) & first_keep) == first_value) &
                        (((lanes_at(text_, at + last_offset_) | last_set) & last_keep) == last_value);
      std::uint64_t low, high;
      std::memcpy(&low, &hits, 8);
      std::memcpy(&high, reinterpret_cast<const char*>(&hits) + 8, 8);
      if (low) return at + static_cast<std::size_t>(std::countr_zero(low)) / 8;
      if (high) return at + 8 + static_cast<std::size_t>(std::countr_zero(high)) / 8;
    }
  }
  for (; at + last_offset_ < text_.size(); ++at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text_[i]); };
    if (passes(byte(at), first_) && passes(byte(at + last_offset_), last_)) return at;
  }
  return kNone;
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
    if (lowered(found.code_point) != wanted.code_point) return std::nullopt;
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
  // A query of one ASCII byte matches wherever that byte is, in either case when case is
  // ignored: counted sixteen bytes at a time without looking for each match.
  if (query.text.size() == 1 && static_cast<unsigned char>(query.text[0]) < 0x80) {
    const ByteTest test = byte_test(static_cast<unsigned char>(query.text[0]), query.exact);
    const Bytes set = splat(test.set), keep = splat(test.keep), value = splat(test.value);
    std::size_t count = 0;
    std::size_t at = 0;
    while (at + kLanes <= text.size()) {
      // A lane counts up to 255 before the lanes are added up.
      Bytes lanes{};
      for (int round = 0; round < 255 && at + kLanes <= text.size(); ++round, at += kLanes) {
        lanes -= reinterpret_cast<Bytes>(((lanes_at(text, at) | set) & keep) == value);
      }
      for (std::size_t i = 0; i < kLanes; ++i) count += lanes[i];
    }
    for (; at < text.size(); ++at) count += passes(static_cast<unsigned char>(text[at]), test);
    return count;
  }
  std::size_t count = 0;
  for (Matches matches(text, query); matches.next();) ++count;
  return count;
}

}  // namespace orvane::render
