#include "tui/link.hpp"

#include <utility>

namespace orvane::tui {

Link::Link(std::string url) : shared_(new Shared{{1}, std::move(url)}) {}

Link::Link(const Link& other) noexcept : shared_(other.shared_) {
  if (shared_) shared_->users.fetch_add(1, std::memory_order_relaxed);
}

Link::Link(Link&& other) noexcept : shared_(std::exchange(other.shared_, nullptr)) {}

Link& Link::operator=(Link other) noexcept {
  std::swap(shared_, other.shared_);
  return *this;
}

Link::~Link() {
  // The last user frees the URL; the others' releases must be seen by then.
  if (shared_ && shared_->users.fetch_sub(1, std::memory_order_acq_rel) == 1) delete shared_;
}

}  // namespace orvane::tui
