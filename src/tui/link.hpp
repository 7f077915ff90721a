#pragma once
#include <atomic>
#include <cstdint>
#include <string>

namespace orvane::tui {

// Where a span's text links to. A link cut into many spans and cells shares one copy of its
// URL, and an unset link costs one pointer, since spans are kept by the hundred thousand.
// Links with equal URLs are equal.
class Link {
 public:
  Link() = default;
  explicit Link(std::string url);
  Link(const Link& other) noexcept;
  Link(Link&& other) noexcept;
  Link& operator=(Link other) noexcept;
  ~Link();

  explicit operator bool() const { return shared_ != nullptr; }
  // The URL of a set link.
  const std::string& url() const { return shared_->url; }

  friend bool operator==(const Link& a, const Link& b) {
    return a.shared_ == b.shared_ || (a && b && a.url() == b.url());
  }

 private:
  struct Shared {
    std::atomic<std::uint32_t> users;
    std::string url;
  };
  Shared* shared_ = nullptr;
};

}  // namespace orvane::tui
