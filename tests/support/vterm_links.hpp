#pragma once
// A terminal emulator (libvterm) that keeps, for each cell, the hyperlink (OSC 8) it was last
// written under, as a terminal that supports hyperlinks would. It also notes the faults a
// writer of hyperlinks can make that the cells would not show: a cursor move while a link is
// open (the link would reach whatever is written after the move), and a link left open.
#include <vterm.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::test {

class VtermLinks {
 public:
  VtermLinks(std::uint16_t width, std::uint16_t height)
      : vt_(vterm_new(height, width)), width_(width), height_(height), urls_(width * height) {
    vterm_set_utf8(vt_, 1);
    VTermState* state = vterm_obtain_state(vt_);
    callbacks_.putglyph = &VtermLinks::on_glyph;
    vterm_state_set_callbacks(state, &callbacks_, this);
    fallbacks_.osc = &VtermLinks::on_osc;
    vterm_state_set_unrecognised_fallbacks(state, &fallbacks_, this);
    vterm_state_reset(state, 1);
  }
  ~VtermLinks() { vterm_free(vt_); }
  VtermLinks(const VtermLinks&) = delete;
  VtermLinks& operator=(const VtermLinks&) = delete;

  void feed(std::string_view bytes) {
    note_moves_inside_links(bytes);
    vterm_input_write(vt_, bytes.data(), bytes.size());
  }

  // The URL of the link the cell was last written under; empty for none.
  const std::string& url(std::uint16_t x, std::uint16_t y) const { return urls_[y * width_ + x]; }

  // Each row with one letter per cell: '.' for no link, else the letter of its URL in
  // `letters` ('?' for a URL not listed).
  std::vector<std::string> rows(const std::map<std::string, char>& letters) const {
    std::vector<std::string> out;
    for (std::uint16_t y = 0; y < height_; ++y) {
      std::string row;
      for (std::uint16_t x = 0; x < width_; ++x) {
        const std::string& link = url(x, y);
        const auto letter = letters.find(link);
        row += link.empty() ? '.' : letter != letters.end() ? letter->second : '?';
      }
      out.push_back(std::move(row));
    }
    return out;
  }

  // A link is open after the bytes fed so far.
  bool link_open() const { return !open_.empty(); }
  // The number of cursor moves (CUP) written while a link was open.
  int moves_inside_links() const { return moves_inside_links_; }
  // Every OSC 8 sequence seen, in order, as its text after "8;".
  const std::vector<std::string>& link_commands() const { return link_commands_; }

 private:
  // Only this writer's own sequences are expected: OSC 8 ended by ST, and CSI.
  void note_moves_inside_links(std::string_view bytes) {
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
      if (bytes[i] != '\x1b') continue;
      if (bytes.substr(i, 5) == "\x1b]8;;") {
        const std::size_t end = bytes.find("\x1b\\", i);
        if (end == std::string_view::npos) break;
        scanned_open_ = end != i + 5;
        i = end + 1;
      } else if (bytes[i + 1] == '[') {
        std::size_t final = i + 2;
        while (final < bytes.size() && bytes[final] >= 0x20 && bytes[final] <= 0x3F) ++final;
        if (final < bytes.size() && bytes[final] == 'H' && scanned_open_) ++moves_inside_links_;
        i = final;
      }
    }
  }

  static int on_glyph(VTermGlyphInfo* info, VTermPos pos, void* user) {
    auto* self = static_cast<VtermLinks*>(user);
    for (int i = 0; i < info->width && pos.col + i < self->width_; ++i) {
      self->urls_[pos.row * self->width_ + pos.col + i] = self->open_;
    }
    return 1;
  }

  static int on_osc(const char* command, std::size_t length, void* user) {
    auto* self = static_cast<VtermLinks*>(user);
    const std::string_view text(command, length);
    if (!text.starts_with("8;")) return 0;
    self->link_commands_.emplace_back(text.substr(2));
    // "8;params;URI": the URI follows the second ';'.
    const std::size_t uri = text.find(';', 2);
    self->open_ = uri == std::string_view::npos ? std::string() : std::string(text.substr(uri + 1));
    return 1;
  }

  VTerm* vt_;
  std::uint16_t width_;
  std::uint16_t height_;
  std::vector<std::string> urls_;
  std::string open_;
  bool scanned_open_ = false;
  int moves_inside_links_ = 0;
  std::vector<std::string> link_commands_;
  VTermStateCallbacks callbacks_{};
  VTermParserCallbacks fallbacks_{};
};

}  // namespace orvane::test
