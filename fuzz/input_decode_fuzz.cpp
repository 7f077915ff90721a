// Terminal input bytes, decoded whole and again split into pieces chosen by the input (a
// count of cuts below 16, two bytes per cut, then the bytes):
// both give the same events, since a terminal's writes may reach the client in any pieces.
// The stateless decoder consumes at least one byte of whatever it does not wait on, and a
// paste always arrives as UTF-8.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "checks.hpp"
#include "reader.hpp"
#include "term/decode.hpp"
#include "term/event.hpp"
#include "term/input_stream.hpp"

using namespace orvane;

namespace {

using Instant = term::InputStream::Instant;

// Everything the stream makes of `pieces`, fed at one instant, then the lone-Esc wait run out.
std::vector<term::Event> events_of(const std::vector<std::string_view>& pieces) {
  const Instant now{};
  term::InputStream stream;
  for (std::string_view piece : pieces) stream.feed(piece, now);
  stream.expire(now + std::chrono::seconds(1));
  std::vector<term::Event> events;
  while (auto event = stream.next()) events.push_back(std::move(*event));
  return events;
}

void check_decoder(std::string_view bytes) {
  while (!bytes.empty()) {
    const term::Decoding decoding = term::decode(bytes);
    std::size_t used = 0;
    if (std::holds_alternative<term::NeedMore>(decoding)) return;
    if (const auto* invalid = std::get_if<term::Invalid>(&decoding)) used = invalid->length;
    if (const auto* decoded = std::get_if<term::Decoded>(&decoding)) used = decoded->length;
    if (const auto* replied = std::get_if<term::Replied>(&decoding)) used = replied->length;
    fuzz::require(used >= 1 && used <= bytes.size(), "the decoder used no bytes or more than it had");
    bytes.remove_prefix(used);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Reader input(data, size);
  std::vector<std::size_t> cuts(input.byte() % 16);
  for (std::size_t& cut : cuts) cut = input.u16();
  const std::string_view bytes = input.rest();

  check_decoder(bytes);

  std::vector<std::string_view> pieces;
  std::string_view rest = bytes;
  for (std::size_t cut : cuts) {
    const std::size_t length = rest.empty() ? 0 : cut % (rest.size() + 1);
    pieces.push_back(rest.substr(0, length));
    rest.remove_prefix(length);
  }
  pieces.push_back(rest);

  const std::vector<term::Event> whole = events_of({bytes});
  fuzz::require(whole == events_of(pieces), "split input decodes to other events");
  for (const term::Event& event : whole) {
    if (const auto* paste = std::get_if<term::PasteEvent>(&event)) {
      fuzz::require(fuzz::is_utf8(paste->text), "a paste is not UTF-8");
    }
  }
  return 0;
}
