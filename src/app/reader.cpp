#include "app/reader.hpp"

#include <simdjson.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "app/error.hpp"
#include "unicode/utf8.hpp"

namespace orvane::app {

namespace {

constexpr std::size_t kChunk = 1 << 16;

// How reading goes on after a line: on, or stopped, with an error when the reason is one.
struct Step {
  bool go_on = true;
  std::optional<Error> error;
};

Error too_long(std::size_t bytes) {
  return {"input line exceeds 16 MiB (" + std::to_string(bytes) + " bytes)"};
}

std::size_t first_invalid_byte(std::string_view line) {
  std::size_t at = 0;
  while (at < line.size()) {
    const std::size_t length = unicode::sequence_length(line, at);
    if (length == 0) break;
    at += length;
  }
  return at;
}

Step deliver(std::string& line, Channel& channel) {
  if (line.size() > kMaxLineBytes) return {false, too_long(line.size())};
  if (!simdjson::validate_utf8(line.data(), line.size())) {
    return {false, Error{"input line is not valid UTF-8 (byte offset " +
                         std::to_string(first_invalid_byte(line)) + ")"}};
  }
  const auto now = std::chrono::steady_clock::now();
  return {channel.send({std::move(line), now}), {}};
}

// Reads the rest of a line that is already over the limit, counting its bytes without
// keeping them, so that the error can say how long the line was.
Error rest_too_long(int fd, std::string& pending, char* chunk) {
  std::size_t length = pending.size();
  char last = pending.back();
  pending = std::string();
  while (true) {
    const ssize_t count = ::read(fd, chunk, kChunk);
    if (count < 0 && errno == EINTR) continue;
    // The last line may end without a line feed, and keeps a '\r' at its end then.
    if (count <= 0) return too_long(length);
    const auto size = static_cast<std::size_t>(count);
    const void* found = std::memchr(chunk, '\n', size);
    const std::size_t used =
        found ? static_cast<std::size_t>(static_cast<const char*>(found) - chunk) : size;
    if (used > 0) last = chunk[used - 1];
    length += used;
    if (found != nullptr) return too_long(last == '\r' ? length - 1 : length);
  }
}

std::optional<Error> read_until_stop(int fd, Channel& channel) {
  std::string pending;  // bytes of the line being read
  char chunk[kChunk];
  while (true) {
    const ssize_t count = ::read(fd, chunk, sizeof chunk);
    if (count < 0 && errno == EINTR) continue;
    // A failed read is no end of input: the bridge must not take it for the user quitting.
    if (count < 0) {
      return error_from(std::error_code(errno, std::generic_category()),
                        "cannot read from the bridge");
    }
    if (count == 0) break;
    std::size_t start = 0;
    const auto size = static_cast<std::size_t>(count);
    while (start < size) {
      const void* found = std::memchr(chunk + start, '\n', size - start);
      if (found == nullptr) {
        pending.append(chunk + start, size - start);
        // One more byte than the limit may still be a '\r' that the line feed removes.
        if (pending.size() > kMaxLineBytes + 1) return rest_too_long(fd, pending, chunk);
        break;
      }
      const auto end = static_cast<std::size_t>(static_cast<const char*>(found) - chunk);
      pending.append(chunk + start, end - start);
      start = end + 1;
      if (!pending.empty() && pending.back() == '\r') pending.pop_back();
      std::string line;
      line.swap(pending);
      Step step = deliver(line, channel);
      if (!step.go_on) return std::move(step.error);
    }
  }
  // The last line may end without a line feed.
  if (!pending.empty()) return deliver(pending, channel).error;
  return std::nullopt;
}

}  // namespace

void read_lines(int fd, Channel& channel) {
  channel.close(read_until_stop(fd, channel));
}

}  // namespace orvane::app
