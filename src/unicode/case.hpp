#pragma once
#include <string>
#include <string_view>

namespace orvane::unicode {

// Simple Unicode lower-casing, code point by code point (no length-changing special
// cases), so that a case-insensitive match means the same thing everywhere.
std::string to_lower(std::string_view text);

// The simple lower and upper case of one code point; `to_lower` maps text by the first.
char32_t to_lower(char32_t c);
char32_t to_upper(char32_t c);

}  // namespace orvane::unicode
