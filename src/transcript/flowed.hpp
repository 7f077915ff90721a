#pragma once
#include <string>
#include <string_view>

namespace orvane::transcript {

// `text` as one line, for fields drawn or flowed as a single paragraph: its line
// breaks become spaces, which the wrapper may break at, and its tabs spaces up to
// the next tab stop. Left in place either would be a zero-width control, and the
// words on either side would be drawn run together.
std::string flowed(std::string_view text);

}  // namespace orvane::transcript
