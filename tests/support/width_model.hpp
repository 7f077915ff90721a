#pragma once
// Measures text under another width model for the life of a test scope.
#include "unicode/width.hpp"

namespace orvane::test {

class ScopedWidthModel {
 public:
  explicit ScopedWidthModel(const unicode::WidthModel& model) : saved_(unicode::width_model()) {
    unicode::use_width_model(model);
  }
  ~ScopedWidthModel() { unicode::use_width_model(saved_); }
  ScopedWidthModel(const ScopedWidthModel&) = delete;
  ScopedWidthModel& operator=(const ScopedWidthModel&) = delete;

 private:
  unicode::WidthModel saved_;
};

// What the terminals of the test suite draw: libvterm 0.1.4 knows Unicode 9 and draws newer
// code points 1 column wide; tmux 3.3 knows Unicode 14, drops newer code points and joins
// ZWJ sequences into their first cell.
inline constexpr unicode::WidthModel kLibvtermModel{unicode::WidthModel::Rule::Sums, false, 9, 1};
inline constexpr unicode::WidthModel kTmuxModel{unicode::WidthModel::Rule::Sums, true, 14, 0};

}  // namespace orvane::test
