#include "term/input_stream.hpp"

#include <utility>
#include <variant>

#include "term/decode.hpp"

namespace orvane::term {
namespace {

constexpr std::string_view kLoneEsc = "\x1b";
constexpr std::size_t kMaxReplies = 64;

}  // namespace

void InputStream::feed(std::string_view bytes, Instant now) {
  if (bytes.empty()) return;
  buffer_.append(bytes);
  last_input_ = now;
  decode_buffered();
}

void InputStream::decode_buffered() {
  while (head_ < buffer_.size()) {
    const std::string_view pending = std::string_view(buffer_).substr(head_);
    if (paste_ != Paste::kNone) {
      if (!finish_paste(pending)) break;
      continue;
    }
    if (pending.starts_with(kPasteStart)) {
      head_ += kPasteStart.size();
      paste_ = Paste::kKept;
      paste_scanned_ = 0;
      continue;
    }
    const Decoding decoding = decode(pending, positions_expected_ > 0);
    if (std::holds_alternative<NeedMore>(decoding)) break;
    if (const auto* invalid = std::get_if<Invalid>(&decoding)) {
      head_ += invalid->length;
    } else if (const auto* replied = std::get_if<Replied>(&decoding)) {
      take_reply(replied->reply);
      head_ += replied->length;
    } else {
      const auto& decoded = std::get<Decoded>(decoding);
      events_.push_back(decoded.event);
      head_ += decoded.length;
    }
  }
  compact();
}

bool InputStream::finish_paste(std::string_view pending) {
  const std::size_t end = pending.find(kPasteEnd, paste_scanned_);
  if (end == std::string_view::npos) {
    // The marker may already have begun in the last few bytes.
    paste_scanned_ = pending.size() >= kPasteEnd.size() ? pending.size() - kPasteEnd.size() + 1 : 0;
    // Past the limit the text is not kept: the bytes scanned so far are let go at once, and
    // the rest of the paste as it comes, so that its tail is never typed as keys.
    if (paste_ == Paste::kDropped || paste_scanned_ > kPasteLimit) {
      paste_ = Paste::kDropped;
      head_ += paste_scanned_;
      paste_scanned_ = 0;
    }
    return false;
  }
  if (paste_ == Paste::kKept && end <= kPasteLimit) {
    events_.push_back(PasteEvent{paste_text(pending.substr(0, end))});
  }
  head_ += end + kPasteEnd.size();
  paste_ = Paste::kNone;
  return true;
}

void InputStream::take_reply(const Reply& reply) {
  if (std::holds_alternative<PositionReport>(reply) && positions_expected_ > 0) {
    --positions_expected_;
  }
  // The attributes answer the last query: whatever is still unanswered never will be.
  if (std::holds_alternative<DeviceAttributes>(reply)) positions_expected_ = 0;
  // Replies that arrive after start-up stopped reading them are only ever a handful; the
  // bound keeps a terminal that keeps answering from growing the queue.
  if (replies_.size() == kMaxReplies) replies_.pop_front();
  replies_.push_back(reply);
}

void InputStream::compact() {
  if (head_ == buffer_.size()) {
    buffer_.clear();
    head_ = 0;
  } else if (head_ > buffer_.size() / 2) {
    // Erasing only once half the buffer is consumed keeps the copying linear overall.
    buffer_.erase(0, head_);
    head_ = 0;
  }
}

void InputStream::expire(Instant now) {
  const std::optional<Instant> due = deadline();
  if (!due || now < *due) return;
  const std::string_view pending = std::string_view(buffer_).substr(head_);
  if (paste_ == Paste::kKept && pending.size() <= kPasteLimit) {
    events_.push_back(PasteEvent{paste_text(pending)});
  } else if (paste_ == Paste::kNone && pending == kLoneEsc) {
    events_.push_back(KeyEvent{{Key::Esc}});
  }
  paste_ = Paste::kNone;
  buffer_.clear();
  head_ = 0;
}

std::optional<InputStream::Instant> InputStream::deadline() const {
  const std::string_view pending = std::string_view(buffer_).substr(head_);
  if (paste_ == Paste::kNone && pending.empty()) return std::nullopt;
  if (paste_ == Paste::kNone && pending == kLoneEsc) return last_input_ + kEscTimeout;
  return last_input_ + kSequenceTimeout;
}

std::optional<Reply> InputStream::next_reply() {
  if (replies_.empty()) return std::nullopt;
  const Reply reply = replies_.front();
  replies_.pop_front();
  return reply;
}

std::optional<Event> InputStream::next() {
  if (events_.empty()) return std::nullopt;
  Event event = std::move(events_.front());
  events_.pop_front();
  return event;
}

}  // namespace orvane::term
