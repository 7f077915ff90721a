/*
 * Lower-cases text and single code points through utf8proc's simple case mappings. ASCII is folded
 * inline; any other sequence is decoded, mapped and encoded again, so the output's byte length can
 * differ from the input's.
 */
#include "unicode/case.hpp"

#include <utf8proc.h>

#include "unicode/utf8.hpp"

namespace orvane::unicode {

std::string to_lower(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // A byte below 0x80 is never part of a multi-byte sequence, so it is folded here without
    // decoding.
    if (byte < 0x80) {
      out += static_cast<char>(byte >= 'A' && byte <= 'Z' ? byte + ('a' - 'A') : byte);
      ++i;
      continue;
    }
    const Decoded d = decode(text, i);
    append_utf8(out, to_lower(d.code_point));
    i += d.length;
  }
  return out;
}

char32_t to_lower(char32_t c) {
  return static_cast<char32_t>(utf8proc_tolower(static_cast<utf8proc_int32_t>(c)));
}

char32_t to_upper(char32_t c) {
  return static_cast<char32_t>(utf8proc_toupper(static_cast<utf8proc_int32_t>(c)));
}

}  // namespace orvane::unicode
