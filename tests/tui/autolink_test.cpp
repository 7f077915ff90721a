/*
 * Checks `bare_urls`, which returns the byte extent of each bare URL found in a text. The cases
 * show a case-insensitive scheme, a host that must start with a letter or digit, and bracketed
 * IPv6 hosts. A URL ends at white space, control characters, angle brackets, quotes and braces,
 * and a trailing ellipsis or unmatched bracket is dropped.
 */
#include "tui/autolink.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane::tui {
namespace {

struct UrlsCase {
  const char* name;
  std::string text;
  std::vector<std::string> urls;
};

TEST(BareUrls, FindsWhereEachUrlStartsAndEnds) {
  const UrlsCase cases[] = {
      {"none", "no links: a://b, http:/x", {}},
      {"two, scheme in any case",
       "HTTPS://A.io/x and http://b.io",
       {"HTTPS://A.io/x", "http://b.io"}},
      {"ends at a character a URL cannot hold",
       "<https://a.io/x>\"https://b.io\"{x}",
       {"https://a.io/x", "https://b.io"}},
      {"an ellipsis after it", "https://a.io/x...", {"https://a.io/x"}},
      {"an unmatched square bracket", "[https://a.io/x]", {"https://a.io/x"}},
      {"IPv6 host", "http://[::1]:8080/p", {"http://[::1]:8080/p"}},
      {"the host must start with a letter or digit", "https://-x https:///y", {}},
      // Cut short, it would open another page; whole, it is drawn without a link.
      {"non-ASCII stays in", "https://a.io/\u65E5\u672C x", {"https://a.io/\u65E5\u672C"}},
      {"Unicode white space ends it", "https://a.io/x\u3000y", {"https://a.io/x"}},
      {"a control character ends it", "https://a.io/x\x1b[31m", {"https://a.io/x"}},
  };
  for (const UrlsCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> found;
    for (const Extent& url : bare_urls(c.text)) {
      // An extent is a byte range with an exclusive end, so its length is `end - begin`.
      found.push_back(c.text.substr(url.begin, url.end - url.begin));
    }
    EXPECT_EQ(found, c.urls);
  }
}

}  // namespace
}  // namespace orvane::tui
