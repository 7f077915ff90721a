#include "bridge/coalesce.hpp"

#include <algorithm>
#include <cstddef>

namespace orvane::bridge {

namespace {

constexpr std::size_t kNone = std::string_view::npos;

// What the top-level members read so far say about the line.
struct Keys {
  // Whether `restore` and `insert` must be empty too, or only the schema counts.
  bool blank_composer_needed = true;
  bool schema = false;
  bool restore = false;
  bool insert = false;
  bool refused = false;  // one of the needed keys has another value

  void note(std::string_view key, std::string_view value) {
    if (key == "schema") {
      (value == "1" ? schema : refused) = true;
    } else if (!blank_composer_needed) {
      return;
    } else if (key == "restore") {
      (value == "\"\"" ? restore : refused) = true;
    } else if (key == "insert") {
      (value == "\"\"" ? insert : refused) = true;
    }
  }
  bool decided() const {
    return refused || (schema && (!blank_composer_needed || (restore && insert)));
  }
};

// The number of backslashes right before `at`: a quote after an odd number is escaped.
std::size_t backslashes_before(std::string_view text, std::size_t at, std::size_t floor) {
  std::size_t count = 0;
  while (at > floor && text[at - 1] == '\\') --at, ++count;
  return count;
}

// One past the quote that closes the string opening at `open`, or kNone.
std::size_t string_end(std::string_view text, std::size_t open) {
  for (std::size_t at = open + 1;; ++at) {
    at = text.find('"', at);
    if (at == kNone) return kNone;
    if (backslashes_before(text, at, open + 1) % 2 == 0) return at + 1;
  }
}

// The quote that opens the string closing at `close`, or kNone. Reading backwards is exact
// for JSON: inside a string every quote is escaped, and the opening one never is.
std::size_t string_start(std::string_view text, std::size_t close, std::size_t floor) {
  for (std::size_t at = close; at > floor;) {
    at = text.rfind('"', at - 1);
    if (at == kNone || at < floor) return kNone;
    if (backslashes_before(text, at, floor) % 2 == 0) return at;
  }
  return kNone;
}

// One past the bracket that closes the object or array opening at `open`, or kNone.
std::size_t container_end(std::string_view text, std::size_t open) {
  std::size_t depth = 0;
  for (std::size_t at = open; at < text.size();) {
    const char c = text[at];
    if (c == '"') {
      at = string_end(text, at);
      if (at == kNone) return kNone;
      continue;
    }
    if (c == '{' || c == '[') ++depth;
    if ((c == '}' || c == ']') && --depth == 0) return at + 1;
    ++at;
  }
  return kNone;
}

// The bracket that opens the object or array closing at `close`, or kNone.
std::size_t container_start(std::string_view text, std::size_t close, std::size_t floor) {
  std::size_t depth = 0;
  for (std::size_t at = close + 1; at > floor;) {
    const char c = text[--at];
    if (c == '"') {
      at = string_start(text, at, floor);
      if (at == kNone) return kNone;
      continue;
    }
    if (c == '}' || c == ']') ++depth;
    if ((c == '{' || c == '[') && --depth == 0) return at;
  }
  return kNone;
}

bool ends_literal(char c) {
  return c == ',' || c == '}' || c == ']' || c == ':' || c == '"' || c == '{' || c == '[';
}

enum class Progress { kDecided, kMore, kAllRead, kBroken };

// Reads members from the front: `at` sits after the opening brace or a comma.
Progress read_front(std::string_view line, std::size_t& at, std::size_t limit, Keys& keys) {
  const std::string_view text = line.substr(0, limit);
  const Progress cut = limit < line.size() ? Progress::kMore : Progress::kBroken;
  while (true) {
    if (at >= text.size() || text[at] != '"') return at >= text.size() ? cut : Progress::kBroken;
    const std::size_t key_end = string_end(text, at);
    if (key_end == kNone || key_end >= text.size()) return cut;
    if (text[key_end] != ':') return Progress::kBroken;
    const std::size_t value = key_end + 1;
    if (value >= text.size()) return cut;
    std::size_t value_end = value;
    if (text[value] == '"') {
      value_end = string_end(text, value);
    } else if (text[value] == '{' || text[value] == '[') {
      value_end = container_end(text, value);
    } else {
      while (value_end < text.size() && !ends_literal(text[value_end])) ++value_end;
    }
    if (value_end == kNone || value_end >= text.size()) return cut;
    keys.note(text.substr(at + 1, key_end - at - 2), text.substr(value, value_end - value));
    if (keys.decided()) return Progress::kDecided;
    if (text[value_end] == '}') return Progress::kAllRead;
    if (text[value_end] != ',') return Progress::kBroken;
    at = value_end + 1;
  }
}

// Reads members from the back: `at` is the closing brace or a comma after the member.
Progress read_back(std::string_view text, std::size_t& at, std::size_t floor, Keys& keys) {
  const Progress cut = floor > 0 ? Progress::kMore : Progress::kBroken;
  while (true) {
    if (at <= floor + 1) return cut;
    const std::size_t last = at - 1;
    std::size_t value = last;
    const char c = text[last];
    if (c == '"') {
      value = string_start(text, last, floor);
    } else if (c == '}' || c == ']') {
      value = container_start(text, last, floor);
    } else {
      while (value > floor && !ends_literal(text[value - 1])) --value;
      if (value == floor) value = kNone;
    }
    if (value == kNone || value <= floor + 1) return cut;
    if (text[value - 1] != ':' || text[value - 2] != '"') return Progress::kBroken;
    const std::size_t key = string_start(text, value - 2, floor);
    if (key == kNone || key == floor) return cut;
    keys.note(text.substr(key + 1, value - key - 3), text.substr(value, at - value));
    if (keys.decided()) return Progress::kDecided;
    if (text[key - 1] == '{' && key - 1 == 0) return Progress::kAllRead;
    if (text[key - 1] != ',') return Progress::kBroken;
    at = key - 1;
  }
}

// Whether the line's top-level members hold what `keys` needs.
bool has_top_level_keys(std::string_view line, Keys keys) {
  if (line.empty() || line.front() != '{') return false;
  // A line cut short may still be decided from its front.
  const bool closed = line.size() > 1 && line.back() == '}';
  std::size_t front = 1;
  std::size_t back = line.size() - 1;
  // The transcript fills the middle of a line and the keys sit nearer its ends, so both
  // ends are read in windows of doubling size; a member cut by a window is read again in
  // the next one.
  for (std::size_t window = 4096;; window *= 2) {
    const Progress ahead = read_front(line, front, std::min(window, line.size()), keys);
    if (ahead != Progress::kMore) return ahead == Progress::kDecided && !keys.refused;
    if (!closed) return false;
    const Progress behind = read_back(line, back, line.size() - std::min(window, line.size()), keys);
    if (behind != Progress::kMore) return behind == Progress::kDecided && !keys.refused;
  }
}

}  // namespace

bool coalescable(std::string_view line) { return has_top_level_keys(line, Keys{}); }

bool superseded(std::string_view line, std::string_view next) {
  return coalescable(line) && has_top_level_keys(next, Keys{.blank_composer_needed = false});
}

}  // namespace orvane::bridge
