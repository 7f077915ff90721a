// Any bytes as one line from the bridge: decoding returns a snapshot or an error, never
// crashes, parses the same in place as from a copy, and an error quotes the line escaped,
// since the client prints it on the terminal as it ends.
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

#include "bridge/decode.hpp"
#include "checks.hpp"

using namespace orvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string copied(reinterpret_cast<const char*>(data), size);
  std::string in_place = copied;
  in_place.reserve(size + bridge::kLinePadding);

  const auto from_copy = bridge::decode_snapshot(copied);
  const auto from_place = bridge::decode_snapshot(in_place);
  fuzz::require(from_copy.index() == from_place.index(), "in-place and copied parses disagree");
  if (const auto* error = std::get_if<bridge::DecodeError>(&from_copy)) {
    fuzz::require(!error->message.empty(), "an error without a message");
    fuzz::require(!fuzz::has_control(error->message), "an error message holds a control character");
    fuzz::require(error->message == std::get<bridge::DecodeError>(from_place).message,
                  "in-place and copied parses give different errors");
  } else {
    fuzz::require(std::get<bridge::Snapshot>(from_copy) == std::get<bridge::Snapshot>(from_place),
                  "in-place and copied parses give different snapshots");
  }
  return 0;
}
