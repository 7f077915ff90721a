#pragma once
// What every fuzz target asserts with: a failed check aborts, which libFuzzer reports as a
// crash with the input that caused it.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "unicode/properties.hpp"
#include "unicode/utf8.hpp"

namespace orvane::fuzz {

inline void require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

// Whether a code point of `text` is a C0 or C1 control or DEL.
inline bool has_control(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const unicode::Decoded decoded = unicode::decode(text, at);
    if (unicode::is_control(decoded.code_point)) return true;
    at += decoded.length;
  }
  return false;
}

// Whether `text` is well-formed UTF-8 throughout.
inline bool is_utf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = unicode::sequence_length(text, at);
    if (length == 0) return false;
    at += length;
  }
  return true;
}

}  // namespace orvane::fuzz
