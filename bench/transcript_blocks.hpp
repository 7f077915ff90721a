/*
 * Builds bridge::Content blocks of the kinds a transcript holds (markdown answers, tool groups,
 * diffs, user messages and hints), with text drawn from Words, a linear congruential generator
 * with a fixed seed, so every run yields the same bytes. Every builder takes one Words by
 * reference and advances it, so a block's text depends on how many words were drawn before it:
 * building blocks in another order, or skipping one, changes all later text. mixed_block picks the
 * builder from the block's index, then sets the id, optional revision and click operation on what
 * it built.
 */
#pragma once
// Transcript blocks of every common kind, with deterministic prose, for the benchmarks
// that need a long, realistic transcript.

#include <cstddef>
#include <cstdint>
#include <string>

#include "bridge/snapshot.hpp"

namespace orvane::bench {

using bridge::Content;
using bridge::DiffRow;
using bridge::JsonValue;

// Deterministic prose: the same transcript on every run.
class Words {
 public:
  // Joins `words` picks with single spaces; zero words gives an empty string. Some words are
  // multi-byte UTF-8, so byte length exceeds character count.
  std::string sentence(std::size_t words) {
    static const char* const kWords[] = {
        "the",    "transcript", "builder",  "wraps",  "each",   "block",   "to",
        "width",  "columns",    "of",       "styled", "text",   "and",     "returns",
        "lines",  "function",   "value",    "render", "cache",  "spinner", "diff",
        "member", "output",     "markdown", "table",  "parser", "event",   "terminal",
        "über",   "naïve",      "café",     "日本語", "résumé", "a",       "is"};
    std::string out;
    for (std::size_t i = 0; i < words; ++i) {
      if (i) out += ' ';
      out += kWords[next() % std::size(kWords)];
    }
    return out;
  }

  std::uint32_t next() {
    // Unsigned arithmetic wraps modulo 2^32; the low 8 bits, which repeat with short periods, are
    // dropped, so results stay below 2^24.
    state_ = state_ * 1664525u + 1013904223u;
    return state_ >> 8;
  }

 private:
  std::uint32_t state_ = 12345;
};

inline JsonValue click(std::size_t i) {
  // Raw JSON text of an open operation for index `i`.
  return JsonValue{R"({"id":"block-)" + std::to_string(i) + R"(","type":"open"})"};
}

// Heading, paragraph, nested list, fenced code, a two-row table, quote and link, drawn in a fixed
// order.
inline Content markdown_answer(Words& words) {
  Content block;
  block.kind = "markdown";
  block.gap = 1;
  std::string& t = block.text;
  t += "## " + words.sentence(5) + "\n\n";
  t += words.sentence(10) + " **" + words.sentence(3) + "** and `code` " + words.sentence(6) +
       "\n\n";
  t +=
      "- " + words.sentence(6) + "\n- " + words.sentence(5) + "\n  - " + words.sentence(4) + "\n\n";
  t += "```cpp\n";
  for (int i = 0; i < 3; ++i) t += "    auto " + words.sentence(3) + " = compute(x, y);\n";
  t += "```\n\n";
  t += "| name | value | note |\n|---|---|---|\n";
  for (int i = 0; i < 2; ++i) {
    // The value column takes one generator step directly, outside sentence().
    t += "| " + words.sentence(2) + " | " + std::to_string(words.next() % 1000) + " | " +
         words.sentence(3) + " |\n";
  }
  t += "\n> " + words.sentence(6) + "\n\n" + words.sentence(8) + " [link](https://example.com/" +
       words.sentence(1) + ")\n";
  return block;
}

inline Content tool_group(Words& words, std::size_t i) {
  Content block;
  block.kind = "tool_group";
  block.gap = 1;
  block.text = "Ran " + words.sentence(4);
  block.count = 3;
  // Every fiftieth index (0, 50, 100, …) stays running.
  block.status = i % 50 == 0 ? "running" : "done";
  for (int m = 0; m < 3; ++m) {
    Content member;
    member.kind = "tool";
    member.title = m == 0 ? "Read" : m == 1 ? "Bash" : "Grep";
    member.text = "src/" + words.sentence(2) + ".cpp";
    // Member click ids are i*10+m: for i = 7 they are 70, 71 and 72.
    member.operation = click(i * 10 + m);
    member.detail = "  exit: 0\n  duration: 12ms\n";
    for (int l = 0; l < 2; ++l) member.detail += words.sentence(7) + "\n";
    member.detail += "    " + words.sentence(4) + "\n";
    block.members.push_back(std::move(member));
  }
  return block;
}

inline Content diff(Words& words) {
  Content block;
  block.kind = "diff";
  block.gap = 1;
  block.title = "src/" + words.sentence(2) + ".cpp";
  block.added = 6;
  block.removed = 4;
  // Rows r = 1..5 get kinds del, add, change, "" and del; left numbers run 101..105, right ones
  // 103..107.
  for (std::uint32_t r = 1; r <= 5; ++r) {
    const char* kinds[] = {"", "del", "add", "change"};
    block.diff_rows.push_back(DiffRow{r + 100, "  " + words.sentence(5), r + 102,
                                      "  " + words.sentence(5), kinds[r % 4]});
  }
  // A closing separator row with zero line numbers and empty text.
  block.diff_rows.push_back(DiffRow{0, "", 0, "", "sep"});
  return block;
}

inline Content user_message(Words& words, std::size_t i) {
  Content block;
  block.kind = "user";
  block.gap = 1;
  block.title = words.sentence(8);
  block.text = words.sentence(15) + "\n" + words.sentence(8);
  block.number = static_cast<std::uint32_t>(i);
  // Every seventh index, 0 included, carries two chips.
  if (i % 7 == 0) block.chips = {"notes.md", "screenshot.png"};
  return block;
}

inline Content hints() {
  Content block;
  block.kind = "hints";
  block.text = "Enter\tSend\nEsc\tCancel\nCtrl+O\tOptions";
  return block;
}

// Block `i` of a long mixed transcript: three answers, three tool groups, two diffs and two
// user messages in every ten, with a hints block every thousand; `tagged` blocks carry a
// revision, as the bridge sends them.
inline Content mixed_block(Words& words, std::size_t i, bool tagged) {
  Content block;
  // i%10 of 0–2 gives an answer, 3–5 a tool group, 6–7 a diff, 8 a user message; 9 gives hints
  // only when i%1000 is 999 (i = 1999), else a user message (i = 1009).
  switch (i % 10) {
    case 0:
    case 1:
    case 2:
      block = markdown_answer(words);
      break;
    case 3:
    case 4:
    case 5:
      block = tool_group(words, i);
      break;
    case 6:
    case 7:
      block = diff(words);
      break;
    case 8:
      block = user_message(words, i);
      break;
    default:
      block = i % 1000 == 999 ? hints() : user_message(words, i);
      break;
  }
  block.id = "block-" + std::to_string(i);
  // Assigned as one character: GCC 12 reports a false -Wrestrict overlap for the literal.
  if (tagged) block.rev.assign(1, '1');
  // Replaces any operation the builder set on the block; tool-group members keep their own clicks.
  block.operation = click(i);
  return block;
}

}  // namespace orvane::bench
