#pragma once
#include <string>
#include <string_view>

namespace orvane::input {

// The pasted text with its line breaks as line feeds and without control characters other
// than tab and line feed, so that nothing pasted can act on the terminal. xterm and tmux
// send the line breaks of a paste as CR, other terminals as LF or CR LF; each becomes one
// line feed.
std::string cleaned_paste(std::string_view text);

}  // namespace orvane::input
