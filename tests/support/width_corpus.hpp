#pragma once
// Text on which terminals and the client have disagreed about widths: every kind of cluster
// whose width depends on the terminal, with plain text around it.
#include <string>
#include <vector>

namespace orvane::test {

inline const std::vector<std::string>& width_corpus() {
  static const std::vector<std::string> corpus = {
      "plain ascii",
      "CJK \u4E2D\u6587\u5B57",
      "hangul \uD55C\uAD6D\uC5B4 jamo \u1100\u1161\u11A8\u1102\u1165",
      "combining e\u0301 a\u0308\u0304 n\u0303",
      "family \U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466 dev \U0001F469\U0001F3FD\u200D\U0001F4BB",
      "VS15 \u231A\uFE0E \u2600\uFE0E VS16 \u2764\uFE0F \u26A0\uFE0F \u2714\uFE0F \u2139\uFE0F",
      "skin \U0001F44D\U0001F3FD \U0001F44B\U0001F3FF",
      "flags \U0001F1FA\U0001F1F8\U0001F1EF\U0001F1F5 lone \U0001F1FA x",
      "keycaps 1\uFE0F\u20E3 #\uFE0F\u20E3",
      "devanagari \u0928\u092E\u0938\u094D\u0924\u0947 \u0939\u093F\u0928\u094D\u0926\u0940",
      "thai \u0E01\u0E33 \u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35",
      "arabic \u0645\u0631\u062D\u0628\u0627",
      "zero\u200Bwidth\u200D joiner \u2060word",
      "fullwidth \uFF21\uFF22\uFF23\uFF01",
      "tab\there",
      "new \U0001F972 \U0001FAE0 \U0001FAE8 emoji",
      "box \u2502\u2500\u256D\u2590 \u00E9\u00E8",
  };
  return corpus;
}

}  // namespace orvane::test
