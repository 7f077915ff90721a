/*
 * Tests the timing-trace report: Trace gathers durations by label and, when the environment
 * enables it, finish writes a summary and returns a one-line notice. write_report writes lines to
 * a ReportPath and returns a notice naming the file or the reason it failed, and report_path picks
 * that path from the environment. The fixture gives each test a fresh temporary directory and
 * deletes it afterwards. The link cases check that an unnamed default path is never written
 * through whatever already sits there, and that a named link is refused.
 */
#include "trace/report.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "fake_env.hpp"
#include "trace/labels.hpp"
#include "trace/trace.hpp"

namespace orvane::trace {
namespace {

using namespace std::chrono_literals;
using testing::fake_env;

class Report : public ::testing::Test {
 protected:
  // mkdtemp rewrites the XXXXXX in the buffer in place, so the string then names the directory it
  // created; a null result ends SetUp through the ASSERT.
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "trace-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Reads the file byte for byte; a file that cannot be opened gives an empty string, which the
  // link test relies on when nothing sits at the default name.
  static std::string contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  std::filesystem::path dir_;
};

// One sample makes p50, p95 and max equal; 1500us prints as 1.500 ms, and the draw line comes
// first although parse was recorded first.
TEST_F(Report, FinishWritesTheSummaryAndSaysWhere) {
  const std::filesystem::path path = dir_ / "trace.log";
  const EnvLookup env = fake_env({{"ORVANE_TUI_TRACE", "1"}, {"ORVANE_TUI_TRACE_FILE", path}});
  Trace trace(env);
  trace.record(kParse, 2ms);
  trace.record(kDraw, 1500us);

  EXPECT_EQ(trace.finish(env), "Native timing trace: " + path.string() + "\n");
  // No line feed after the last line.
  EXPECT_EQ(contents(path),
            "draw: p50 1.500 · p95 1.500 · max 1.500 ms (n=1)\n"
            "parse: p50 2.000 · p95 2.000 · max 2.000 ms (n=1)");
}

// ORVANE_TUI_TRACE_FILE alone does not enable tracing: finish returns nothing and creates no file.
TEST_F(Report, FinishWhenDisabledWritesNoFile) {
  const std::filesystem::path path = dir_ / "trace.log";
  const EnvLookup env = fake_env({{"ORVANE_TUI_TRACE_FILE", path}});
  Trace trace(env);
  trace.record(kDraw, 1ms);
  EXPECT_EQ(trace.finish(env), std::nullopt);
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(Report, TruncatesAnOlderReport) {
  const std::filesystem::path path = dir_ / "trace.log";
  std::ofstream(path) << "an older and much longer report that must not survive";
  EXPECT_EQ(write_report({"a", "b"}, {path, true}), "Native timing trace: " + path.string() + "\n");
  EXPECT_EQ(contents(path), "a\nb");
}

// An empty line list still creates the file, left empty.
TEST_F(Report, WritesAnEmptyFileWithoutSamples) {
  const std::filesystem::path path = dir_ / "trace.log";
  EXPECT_EQ(write_report({}, {path, true}), "Native timing trace: " + path.string() + "\n");
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(contents(path), "");
}

// The notice ends with the system's error text, and a missing parent directory is not created on
// the way.
TEST_F(Report, FailureIsOneLineWithTheReason) {
  struct Case {
    const char* name;
    std::filesystem::path path;
    std::string reason;
  };
  const Case cases[] = {
      {"missing directory", dir_ / "missing" / "trace.log", "No such file or directory"},
      {"path is a directory", dir_, "Is a directory"},
      {"empty path", "", "No such file or directory"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(write_report({"draw: p50 1.000 · p95 1.000 · max 1.000 ms (n=1)"}, {c.path, true}),
              "Native timing trace could not be written: " + c.reason + "\n")
        << c.name;
  }
  EXPECT_FALSE(std::filesystem::exists(dir_ / "missing"));
}

// The default report lives in a shared directory under a name anyone can guess. Whatever
// sits there already (a file, or a link someone planted to another user's file) is left
// alone; and a named path that is a link is refused.
TEST_F(Report, NeverWritesThroughALinkNorOverAFileItWasNotGiven) {
  const std::filesystem::path victim = dir_ / "victim";
  // Named in the default pattern and passed with named false in every case but the last, so it is
  // treated as the default path.
  const std::filesystem::path fixed = dir_ / "orvane-tui-trace-1.log";
  struct Case {
    const char* name;
    std::function<void()> plant;
    bool named;
    bool written_elsewhere;  // else written at `fixed`, or refused when named and a link
  };
  const Case cases[] = {
      {"default name free", [] {}, false, false},
      {"default name taken by a file", [&] { std::ofstream(fixed) << "someone's file"; }, false, true},
      {"default name is a link", [&] { std::filesystem::create_symlink(victim, fixed); }, false, true},
      {"default name is a dangling link",
       [&] { std::filesystem::create_symlink(dir_ / "missing", fixed); }, false, true},
      {"named path is a link", [&] { std::filesystem::create_symlink(victim, fixed); }, true, false},
  };
  // Each case starts from a directory holding only the victim file.
  for (const Case& c : cases) {
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) std::filesystem::remove(entry);
    std::ofstream(victim) << "victim's data";
    c.plant();
    const std::string before = std::filesystem::is_symlink(fixed) ? "" : contents(fixed);

    const std::string said = write_report({"a", "b"}, {fixed, c.named});

    EXPECT_EQ(contents(victim), "victim's data") << c.name;
    EXPECT_FALSE(std::filesystem::exists(dir_ / "missing")) << c.name;
    // A named link is refused with a notice naming it, and the link is left in place.
    if (c.named) {
      EXPECT_EQ(said, "Native timing trace could not be written: " + fixed.string() + " is a symbolic link\n")
          << c.name;
      EXPECT_TRUE(std::filesystem::is_symlink(fixed)) << c.name;
      continue;
    }
    const std::string prefix = "Native timing trace: ";
    ASSERT_TRUE(said.starts_with(prefix) && said.ends_with("\n")) << c.name << ": " << said;
    // The written path is the notice with its prefix and final line feed removed.
    const std::filesystem::path written = said.substr(prefix.size(), said.size() - prefix.size() - 1);
    EXPECT_EQ(contents(written), "a\nb") << c.name;
    // Whichever file is written, only its owner may read and write it.
    EXPECT_EQ(std::filesystem::status(written).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
        << c.name;
    if (!c.written_elsewhere) {
      EXPECT_EQ(written, fixed) << c.name;
      continue;
    }
    // When the default name is taken, by a file or any link, the report goes to a new name beside
    // it that keeps the stem, adds a dash and ends in .log, and a file at the default name keeps
    // its contents.
    EXPECT_NE(written, fixed) << c.name;
    EXPECT_EQ(written.parent_path(), dir_) << c.name;
    EXPECT_TRUE(written.filename().string().starts_with("orvane-tui-trace-1-")) << written;
    EXPECT_EQ(written.extension(), ".log") << c.name;
    if (!std::filesystem::is_symlink(fixed)) {
      EXPECT_EQ(contents(fixed), before) << c.name;
    }
  }
}

// An explicit ORVANE_TUI_TRACE_FILE is used as given, even when empty, and marks the path named;
// otherwise the file goes in TMPDIR, or /tmp when it is unset or empty, named with this process's
// pid, and a trailing slash on TMPDIR adds no second separator.
TEST(ReportPath, ByTable) {
  const std::string file = "orvane-tui-trace-" + std::to_string(getpid()) + ".log";
  struct Case {
    const char* name;
    std::map<std::string, std::string, std::less<>> env;
    std::filesystem::path path;
    bool named;
  };
  const Case cases[] = {
      {"explicit file used unchanged",
       {{"ORVANE_TUI_TRACE_FILE", "relative/../x.log"}, {"TMPDIR", "/scratch"}},
       "relative/../x.log",
       true},
      {"explicit empty value is still set", {{"ORVANE_TUI_TRACE_FILE", ""}}, "", true},
      {"temporary directory from TMPDIR", {{"TMPDIR", "/scratch"}}, "/scratch/" + file, false},
      {"TMPDIR with a trailing slash", {{"TMPDIR", "/scratch/"}}, "/scratch/" + file, false},
      {"no TMPDIR", {}, "/tmp/" + file, false},
      {"empty TMPDIR", {{"TMPDIR", ""}}, "/tmp/" + file, false},
  };
  for (const Case& c : cases) {
    const ReportPath where = report_path(fake_env(c.env));
    EXPECT_EQ(where.path.string(), c.path.string()) << c.name;
    EXPECT_EQ(where.named, c.named) << c.name;
  }
}

}  // namespace
}  // namespace orvane::trace
