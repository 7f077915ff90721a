#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "trace/env.hpp"

namespace orvane::trace {

// Where the report goes: ORVANE_TUI_TRACE_FILE exactly as set, otherwise
// "orvane-tui-trace-<process id>.log" in the temporary directory.
struct ReportPath {
  std::filesystem::path path;
  bool named = false;  // the user gave it in ORVANE_TUI_TRACE_FILE
};

ReportPath report_path(const EnvLookup& env);

// Writes the lines joined by "\n" (none after the last). Never through a symbolic link:
// a named path that is one is refused. A named file is created or truncated, as asked;
// the default one is created anew with mode 0600, and when its name is taken (a file or
// a link someone planted in the shared directory) under a name with a random part
// instead. Returns the line to print on standard error, ending in "\n", which says where
// the report is or why it could not be written.
std::string write_report(const std::vector<std::string>& lines, const ReportPath& where);

}  // namespace orvane::trace
