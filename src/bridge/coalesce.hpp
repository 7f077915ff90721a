#pragma once

#include <string_view>

namespace orvane::bridge {

// True when `line` may be dropped unread as long as a later line of the same batch is
// waiting: a complete (schema 1) snapshot with no text for the composer, which the later
// line supersedes. Only the line's top-level keys count: `"schema":1`, `"restore":""` and
// `"insert":""`, written compactly as the bridge writes them. The same keys inside a value
// (an `operation`, a text) count for nothing, and a schema-2 patch, a line with text for the
// composer or one written with spaces between the keys is never dropped.
bool coalescable(std::string_view line);

}  // namespace orvane::bridge
