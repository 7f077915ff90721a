#include "tui/autolink.hpp"

#include <algorithm>
#include <string>

#include "unicode/properties.hpp"
#include "unicode/utf8.hpp"

namespace orvane::tui {

namespace {

bool is_ascii_alnum(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool equal_ignoring_case(std::string_view text, std::string_view lower) {
  if (text.size() != lower.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] + 32) : text[i];
    if (c != lower[i]) return false;
  }
  return true;
}

// Where the scheme of a URL whose "://" stands at `separator` begins, or npos.
std::size_t scheme_start(std::string_view text, std::size_t separator) {
  for (const std::string_view scheme : {std::string_view("https"), std::string_view("http")}) {
    if (separator < scheme.size()) continue;
    const std::size_t start = separator - scheme.size();
    if (!equal_ignoring_case(text.substr(start, scheme.size()), scheme)) continue;
    // "xhttp://" is not a URL that starts at "http".
    if (start > 0 && is_ascii_alnum(text[start - 1])) return std::string_view::npos;
    return start;
  }
  return std::string_view::npos;
}

// Non-ASCII characters stay in the URL, so that a URL with one is not cut short (it is then
// written without a link, since only ASCII is sent as a link).
std::size_t url_end(std::string_view text, std::size_t at) {
  constexpr std::string_view kStops = "<>\"`{}|\\^";
  while (at < text.size()) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte >= 0x80) {
      const unicode::Decoded decoded = unicode::decode(text, at);
      if (unicode::is_white_space(decoded.code_point) || unicode::is_control(decoded.code_point)) {
        break;
      }
      at += decoded.length;
      continue;
    }
    if (byte <= 0x20 || byte == 0x7F || kStops.find(text[at]) != std::string_view::npos) break;
    ++at;
  }
  return at;
}

// `url` without the punctuation and unmatched closing brackets it ends in.
std::size_t trimmed_size(std::string_view url) {
  constexpr std::string_view kTrailing = ".,:;!?'\"*_~";
  while (!url.empty()) {
    const char last = url.back();
    const bool unmatched = (last == ')' && std::count(url.begin(), url.end(), '(') <
                                               std::count(url.begin(), url.end(), ')')) ||
                           (last == ']' && std::count(url.begin(), url.end(), '[') <
                                               std::count(url.begin(), url.end(), ']'));
    if (!unmatched && kTrailing.find(last) == std::string_view::npos) break;
    url.remove_suffix(1);
  }
  return url.size();
}

}  // namespace

std::vector<Extent> bare_urls(std::string_view text) {
  constexpr std::string_view kSeparator = "://";
  std::vector<Extent> urls;
  for (std::size_t from = 0;;) {
    const std::size_t separator = text.find(kSeparator, from);
    if (separator == std::string_view::npos) break;
    from = separator + kSeparator.size();
    const std::size_t start = scheme_start(text, separator);
    if (start == std::string_view::npos) continue;
    const std::size_t end = start + trimmed_size(text.substr(start, url_end(text, from) - start));
    // The host starts with a letter or digit, or '[' for an IPv6 address.
    if (end <= from || !(is_ascii_alnum(text[from]) || text[from] == '[')) continue;
    urls.push_back({start, end});
    from = end;
  }
  return urls;
}

void append_text(std::vector<Span>& spans, std::string_view text, const Style& style,
                 const Link& link) {
  if (text.empty()) return;
  if (!spans.empty() && spans.back().style == style && spans.back().link == link) {
    spans.back().content += text;
  } else {
    spans.emplace_back(std::string(text), style, link);
  }
}

void append_autolinked(std::vector<Span>& spans, std::string_view text, const Style& style) {
  std::size_t at = 0;
  for (const Extent& url : bare_urls(text)) {
    append_text(spans, text.substr(at, url.begin - at), style, {});
    const std::string_view shown = text.substr(url.begin, url.end - url.begin);
    append_text(spans, shown, style, Link(std::string(shown)));
    at = url.end;
  }
  append_text(spans, text.substr(at), style, {});
}

std::vector<Span> autolinked(std::string_view text, const Style& style) {
  std::vector<Span> spans;
  append_autolinked(spans, text, style);
  return spans;
}

}  // namespace orvane::tui
