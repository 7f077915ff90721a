// Which text links where: markdown links, autolinks and bare URLs, and what is left unlinked.
#include <gtest/gtest.h>

#include "row_text.hpp"

namespace orvane::markdown {
namespace {

using fixture::expect_rows;

// Link text is blue and underlined and links to its destination, followed by a faint "
// (destination)" that links there too. Email autolinks get a mailto: target. A relative
// destination gets no target, and its faint suffix stays one plain span. An image inside a link
// links its alt text to the image URL, and the image's suffix to the outer link.
TEST(MarkdownLinks, LinkTextAndTheShownDestinationLinkToTheDestination) {
  expect_rows(
      {
          {"inline link",
           "[docs](https://d.io/a_b)",
           {"|[docs]{blue,underlined}<https://d.io/a_b>[ (]{faint}[https://d.io/a_b]{faint}"
            "<https://d.io/a_b>[)]{faint}"}},
          {"autolink",
           "<http://x.y/?q=1&r=2>",
           {"|[http://x.y/?q=1&r=2]{blue,underlined}<http://x.y/?q=1&r=2>[ (]{faint}"
            "[http://x.y/?q=1&r=2]{faint}<http://x.y/?q=1&r=2>[)]{faint}"}},
          {"email autolink",
           "<a@b.io>",
           {"|[a@b.io]{blue,underlined}<mailto:a@b.io>[ (]{faint}[mailto:a@b.io]{faint}"
            "<mailto:a@b.io>[)]{faint}"}},
          {"styled text inside a link keeps the link",
           "[a *b*](https://d.io)",
           {"|[a ]{blue,underlined}<https://d.io>[b]{blue,italic,underlined}<https://d.io>"
            "[ (]{faint}[https://d.io]{faint}<https://d.io>[)]{faint}"}},
          {"a bare URL inside link text is the link's",
           "[see https://other.io](https://d.io)",
           {"|[see https://other.io]{blue,underlined}<https://d.io>[ (]{faint}"
            "[https://d.io]{faint}<https://d.io>[)]{faint}"}},
          {"relative destination: nothing to open",
           "[a](src/x.cpp)",
           {"|[a]{blue,underlined}[ (src/x.cpp)]{faint}"}},
          {"image inside a link: each text links to its own destination",
           "[![i](https://i.io/p.png)](https://d.io)",
           {"|[i]{blue,underlined}<https://i.io/p.png>[ (]{faint,underlined}<https://d.io>"
            "[https://i.io/p.png]{faint,underlined}<https://i.io/p.png>"
            "[)]{faint,underlined}<https://d.io>[ (]{faint}[https://d.io]{faint}<https://d.io>"
            "[)]{faint}"}},
      },
      true);
}

// Only http and https URLs that start a word are linked. Trailing ".", ",", ")" and "!" belong to
// the sentence unless a bracket is balanced inside the URL. Inline code and code blocks stay
// unlinked, and a scheme with nothing after it gives no link.
TEST(MarkdownLinks, BareUrlsInTextLinkToThemselves) {
  expect_rows(
      {
          {"in a sentence",
           "see https://d.io/a_b*c now",
           {"|[see ][https://d.io/a_b*c]<https://d.io/a_b*c>[ now]"}},
          {"trailing punctuation is the sentence's",
           "at https://d.io/x. Or http://e.io/y, or (https://f.io/z)!",
           {"|[at ][https://d.io/x]<https://d.io/x>[. Or ][http://e.io/y]<http://e.io/y>"
            "[, or (][https://f.io/z]<https://f.io/z>[)!]"}},
          {"balanced brackets stay",
           "https://w.org/A_(b)",
           {"|[https://w.org/A_(b)]<https://w.org/A_(b)>"}},
          {"in emphasis and a heading",
           "# *https://d.io*",
           {"|[https://d.io]{accent,bold,italic}<https://d.io>"}},
          {"in a quote",
           "> https://d.io",
           {"[▌ ]{accent,on surface}|[https://d.io]{on surface}<https://d.io> @surface"}},
          {"not inside inline code", "`https://d.io`", {"|[https://d.io]{warning,on focus}"}},
          {"not inside a code block",
           "```\ncurl https://d.io\n```",
           {"[ ]{on surface}|[curl https://d.io]{text,on surface} @surface"}},
          {"not in the middle of a word", "xhttps://d.io", {"|[xhttps://d.io]"}},
          {"a scheme alone", "https:// and http://.", {"|[https:// and http://.]"}},
          {"other schemes are not bare URLs", "ftp://d.io", {"|[ftp://d.io]"}},
      },
      true);
}

}  // namespace
}  // namespace orvane::markdown
