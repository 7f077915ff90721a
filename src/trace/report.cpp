/*
 * Chooses and writes the timing-trace file. report_path takes the user's path, or else a
 * per-process name in TMPDIR (falling back to /tmp). write_report joins the lines and opens the
 * file without following a final symbolic link, then writes it all and returns a line naming the
 * file or the error. The default name is created exclusively; when it already exists, a name with
 * a random part replaces it.
 */
#include "trace/report.hpp"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace orvane::trace {
namespace {

constexpr std::string_view kSuffix = ".log";

std::filesystem::path temp_dir(const EnvLookup& env) {
  std::optional<std::string> dir = env("TMPDIR");
  // An empty TMPDIR counts as unset.
  if (dir && !dir->empty()) return *dir;
  return "/tmp";
}

std::string failure(std::string_view reason) {
  return "Native timing trace could not be written: " + std::string(reason) + "\n";
}

std::string failure(int error) {
  return failure(std::system_category().message(error));
}

bool is_link(const std::filesystem::path& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

// The default name, or when it is taken a fresh one beside it: "…-<pid>-XXXXXX.log".
int create_default(std::filesystem::path& path) {
  // O_EXCL with O_NOFOLLOW: an existing file or link at this name fails with EEXIST instead of
  // being reused.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd >= 0 || errno != EEXIST) return fd;
  std::string name = path.string();
  // The random part goes before the suffix, so orvane-tui-trace-42.log becomes
  // orvane-tui-trace-42-XXXXXX.log; the suffix length tells mkostemps where the Xs end.
  name.insert(name.size() - kSuffix.size(), "-XXXXXX");
  const int unique = ::mkostemps(name.data(), static_cast<int>(kSuffix.size()), O_CLOEXEC);
  if (unique >= 0) path = name;
  return unique;
}

int write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return errno;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

}  // namespace

ReportPath report_path(const EnvLookup& env) {
  if (std::optional<std::string> file = env("ORVANE_TUI_TRACE_FILE")) return {*file, true};
  return {temp_dir(env) / ("orvane-tui-trace-" + std::to_string(getpid()) + std::string(kSuffix)),
          false};
}

std::string write_report(const std::vector<std::string>& lines, const ReportPath& where) {
  std::string content;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) content += '\n';
    content += lines[i];
  }

  std::filesystem::path path = where.path;
  const int fd =
      where.named ? ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666)
                  : create_default(path);
  if (fd < 0) {
    const int error = errno;
    // O_NOFOLLOW fails with ELOOP on a link; lstat confirms the link before that cause is named.
    if (error == ELOOP && is_link(path)) return failure(path.string() + " is a symbolic link");
    return failure(error);
  }
  int error = write_all(fd, content);
  // A close error is reported only when the writes succeeded, so the first error is the one shown.
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) return failure(error);
  return "Native timing trace: " + path.string() + "\n";
}

}  // namespace orvane::trace
