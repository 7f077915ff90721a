/*
 * Tests how click targets come from per-line click values. with_clicks builds a Cache whose blocks
 * carry only a height and action runs, with empty line vectors as parts, and targets groups
 * consecutive lines with equal JSON values into inclusive line ranges. Equality is by JSON value
 * rather than text: 1.0 and 1e0 match, 1 and 1.0 do not, and key order in objects is ignored.
 * action_at still returns each line's own text as written.
 */
#include "render/targets.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "render/transcript_update.hpp"

namespace orvane::render {

// Lets gtest print a Target as its inclusive line range in failure messages.
void PrintTo(const Target& target, std::ostream* out) {
  *out << "(" << target.first << ", " << target.last << ")";
}

namespace {

using Value = std::optional<std::string>;
using Values = std::vector<std::optional<bridge::JsonValue>>;

// One parameterized case: each inner vector is one block's lines, and kNone marks a line without a
// click value.
struct TargetsCase {
  std::string name;
  // The click values of the lines as JSON texts, split into the cache's parts.
  std::vector<std::vector<Value>> parts;
  std::vector<Target> targets;
};

void PrintTo(const TargetsCase& c, std::ostream* out) {
  *out << c.name;
}

class Targets : public testing::TestWithParam<TargetsCase> {};

// A transcript of blocks whose lines carry these click values, the lines not held.
Cache with_clicks(const std::vector<std::vector<Value>>& blocks) {
  Cache cache;
  std::vector<Indexed<tui::Line>::Part> lines;
  for (const std::vector<Value>& texts : blocks) {
    Values values;
    for (const Value& text : texts) {
      values.push_back(text ? bridge::json_value(*text) : std::nullopt);
      // Every given text must parse as JSON; otherwise it would quietly become a line without a
      // value and skew the expected runs.
      EXPECT_EQ(values.back().has_value(), text.has_value()) << *text;
    }
    // The part holds no lines, only a height and action runs. The empty line vector pushed beside
    // it has the same height, so line indices across parts line up with the actions.
    auto part = std::make_shared<Part>();
    part->height = values.size();
    part->actions = action_runs(std::move(values));
    lines.push_back(std::make_shared<const std::vector<tui::Line>>(part->height));
    cache.blocks.emplace_back().part = std::move(part);
  }
  cache.lines.set_parts(std::move(lines));
  return cache;
}

TEST_P(Targets, GroupRunsOfEqualValues) {
  EXPECT_EQ(targets(with_clicks(GetParam().parts)), GetParam().targets);
}

const Value kNone;

INSTANTIATE_TEST_SUITE_P(
    Cases, Targets,
    testing::Values(TargetsCase{"no_lines", {}, {}}, TargetsCase{"no_values", {{kNone, kNone}}, {}},
                    TargetsCase{"runs_split_by_a_line_without_value",
                                {{R"("A")", R"("A")", kNone, R"("A")", R"("B")", R"("B")"}},
                                {{0, 1}, {3, 3}, {4, 5}}},
                    TargetsCase{"integer_and_fraction_differ", {{"1", "1.0"}}, {{0, 0}, {1, 1}}},
                    TargetsCase{"equal_fractions_written_differently", {{"1.0", "1e0"}}, {{0, 1}}},
                    TargetsCase{"objects_with_keys_in_other_orders",
                                {{R"({"a":1,"b":[true]})", R"({"b":[true],"a":1})"}},
                                {{0, 1}}},
                    TargetsCase{"null_is_a_value", {{"null", "null", kNone}}, {{0, 1}}},
                    TargetsCase{"runs_cross_part_boundaries",
                                {{R"("A")"}, {}, {R"("A")", R"("B")"}, {R"("B")"}},
                                {{0, 1}, {2, 3}}},
                    TargetsCase{"valueless_line_at_a_part_boundary",
                                {{R"("A")", kNone}, {R"("A")"}},
                                {{0, 0}, {2, 2}}}),
    [](const testing::TestParamInfo<TargetsCase>& info) { return info.param.name; });

// Each line gives back its own value as the bridge wrote it, even where equal values
// written differently make one target.
TEST(ActionAt, GivesEachLineItsOwnValue) {
  const Cache cache = with_clicks({{"1.0", "1e0", kNone}, {}, {R"("A")", R"("A")"}});
  const std::vector<Value> expected{"1.0", "1e0", kNone, R"("A")", R"("A")", kNone};
  for (std::size_t line = 0; line < expected.size(); ++line) {
    const bridge::JsonValue* value = action_at(cache, line);
    EXPECT_EQ(value ? Value(value->text) : kNone, expected[line]) << "line " << line;
  }
}

}  // namespace
}  // namespace orvane::render
