#include "transcript/tabs.hpp"

#include "unicode/grapheme.hpp"
#include "unicode/width.hpp"

namespace orvane::transcript {

std::string tabs_expanded(std::string_view line) {
  if (line.find('\t') == std::string_view::npos) return std::string(line);
  std::string out;
  out.reserve(line.size() + kTabStop);
  std::size_t column = 0;
  // A tab is a control, so it is always a cluster of its own.
  for (const std::string_view cluster : unicode::Graphemes(line)) {
    if (cluster == "\t") {
      const std::size_t spaces = kTabStop - column % kTabStop;
      out.append(spaces, ' ');
      column += spaces;
    } else {
      out += cluster;
      column += unicode::cluster_width(cluster);
    }
  }
  return out;
}

}  // namespace orvane::transcript
