#pragma once

#include <string_view>

namespace orvane::bridge {

// True when `line` is a complete (schema 1) snapshot with no text for the composer. Only
// the line's top-level keys count: `"schema":1`, `"restore":""` and `"insert":""`, written
// compactly as the bridge writes them. The same keys inside a value (an `operation`, a
// text) count for nothing, and a schema-2 patch, a line with text for the composer or one
// written with spaces between the keys never is one.
bool coalescable(std::string_view line);

// True when `line` may be dropped unread because `next`, the line after it in the same
// batch, replaces all it says: `line` is coalescable and `next` is a complete snapshot too.
// A patch never supersedes the line before it, since the bridge writes it relative to that
// line.
bool superseded(std::string_view line, std::string_view next);

}  // namespace orvane::bridge
