#pragma once
// The trace report of a real client run in a pseudo-terminal, for the benchmarks that read
// the client's own figures.

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace orvane::bench {

// A report file in a temporary directory of its own, removed with it.
class TraceReport {
 public:
  TraceReport() {
    char directory[] = "/tmp/orvane-bench-XXXXXX";
    if (mkdtemp(directory)) directory_ = directory;
  }
  ~TraceReport() {
    if (directory_.empty()) return;
    std::remove(path().c_str());
    rmdir(directory_.c_str());
  }
  TraceReport(const TraceReport&) = delete;
  TraceReport& operator=(const TraceReport&) = delete;

  bool ready() const { return !directory_.empty(); }
  std::string path() const { return directory_ + "/trace.log"; }

  // What the client wrote there when it ended.
  std::string text() const {
    std::ifstream file(path());
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }

 private:
  std::string directory_;
};

// The value after `name` ("p50", "max") on the report's line for `label`, in ms.
inline std::optional<double> traced_ms(const std::string& report, const std::string& label,
                                       const std::string& name) {
  const std::size_t line = report.find(label + ": ");
  if (line == std::string::npos) return std::nullopt;
  const std::size_t at = report.find(name + " ", line);
  if (at == std::string::npos) return std::nullopt;
  return std::stod(report.substr(at + name.size() + 1));
}

}  // namespace orvane::bench
