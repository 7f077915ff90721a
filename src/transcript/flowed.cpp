#include "transcript/flowed.hpp"

#include "transcript/tabs.hpp"

namespace orvane::transcript {

std::string flowed(std::string_view text) {
  // Two scans for one byte each are much quicker than one for either of two bytes.
  if (text.find('\n') == std::string_view::npos && text.find('\t') == std::string_view::npos) {
    return std::string(text);
  }
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out += text[i] == '\n' ? ' ' : text[i];
  }
  return out.find('\t') == std::string::npos ? out : tabs_expanded(out);
}

}  // namespace orvane::transcript
