/*
 * Builds a bridge snapshot that puts every line of the width corpus into each kind of text the
 * client renders, so width handling can be checked everywhere at once. corpus_joined() flattens
 * the corpus with a chosen separator for the multi-line fields. The function indexes fixed corpus
 * entries up to 9, so the corpus needs at least ten lines.
 */
#pragma once
// The hard-text corpus laid out as a bridge would send it.
#include <cstdint>
#include <string>

#include "bridge/snapshot.hpp"
#include "support/width_corpus.hpp"

namespace orvane::test {

inline std::string corpus_joined(const std::string& separator) {
  std::string out;
  // The separator is added only once out already holds text, so none precedes the first line.
  for (const std::string& line : width_corpus()) out += (out.empty() ? "" : separator) + line;
  return out;
}

// A snapshot with the corpus in every place the client draws text: session titles and tabs, the
// details sidebar, a markdown answer (heading, paragraph, list, table, code), tool output, a
// diff and a user message.
inline bridge::Snapshot corpus_snapshot() {
  bridge::Snapshot s;
  s.agent = "build";
  s.model = "model \u2764\uFE0F";
  s.sessions_sidebar = true;
  s.details_sidebar = true;
  s.breadcrumb = "repo \u203A \U0001F468\u200D\U0001F469\u200D\U0001F467 \u4E2D\u6587";
  for (std::size_t i = 0; i < width_corpus().size(); ++i) {
    bridge::Session session;
    session.id = "s" + std::to_string(i);
    session.title = width_corpus()[i];
    session.workspace = "ws";
    // Every third session, starting with the first, is busy, so both states appear.
    session.state = i % 3 == 0 ? "busy" : "idle";
    s.sessions.push_back(session);
    // Only the first four sessions also become tabs.
    if (i < 4) s.tabs.push_back(session);
  }
  s.details_panel.tab = "Session";
  for (const std::string& line : width_corpus()) {
    // The key is the line up to its first space, or the whole line if there is none.
    s.details_panel.session.push_back({line.substr(0, line.find(' ')), line});
    s.details_panel.files.push_back({"src/" + line + ".cpp", 3, 1, false, false, {}});
  }

  bridge::Content markdown;
  markdown.kind = "markdown";
  markdown.id = "md";
  // One markdown text exercises a heading, a single-line paragraph, a bullet list, a two-column
  // table and a fenced code block.
  markdown.text = "## " + width_corpus()[4] + "\n\n" + corpus_joined(" ") + "\n\n- " + corpus_joined("\n- ") +
                  "\n\n| a | b |\n|---|---|\n| " + width_corpus()[5] + " | " + width_corpus()[9] +
                  " |\n\n```\n" + corpus_joined("\n") + "\n```\n";
  s.blocks.push_back(markdown);

  bridge::Content tool;
  tool.kind = "tool";
  tool.id = "tool";
  tool.title = "Bash";
  tool.text = width_corpus()[6];
  tool.status = "done";
  tool.detail = corpus_joined("\n");
  s.blocks.push_back(tool);

  bridge::Content diff;
  diff.kind = "diff";
  diff.id = "diff";
  diff.title = "src/\u4E2D\u6587.cpp";
  const char* kinds[] = {"", "del", "add", "change"};
  for (std::size_t i = 0; i < width_corpus().size(); ++i) {
    diff.diff_rows.push_back({static_cast<std::uint32_t>(i + 1), width_corpus()[i],
                              static_cast<std::uint32_t>(i + 1), width_corpus()[width_corpus().size() - 1 - i],
                              kinds[i % 4]});
  }
  s.blocks.push_back(diff);

  bridge::Content user;
  user.kind = "user";
  user.id = "user";
  user.title = width_corpus()[7];
  user.text = corpus_joined("\n");
  s.blocks.push_back(user);
  return s;
}

}  // namespace orvane::test
