/*
 * Tests Indexed<int>, a sequence stored as a list of shared, immutable parts and read through one
 * flat index. starts holds the flat index of each part's first element, len holds the total, and
 * get maps a flat index to an element, or to nullptr past the end. The tests change the parts
 * through set_parts, push, replace, or direct edits followed by recount_from, then check starts,
 * len and every element. Empty parts appear throughout, since they share a start with the part
 * after them.
 */
#include "render/indexed.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orvane::render {
namespace {

using Part = Indexed<int>::Part;

// Each call makes a new shared part, so equal contents still give distinct pointers, which
// SetPartsComparesPartsByIdentity relies on.
Part part(std::vector<int> elements) {
  return std::make_shared<const std::vector<int>>(std::move(elements));
}

// Turns get's pointer into an optional, so a whole sequence compares as one vector, with nullopt
// for a missing index.
std::optional<int> at(const Indexed<int>& sequence, std::size_t index) {
  const int* element = sequence.get(index);
  return element ? std::optional<int>(*element) : std::nullopt;
}

// Tests pass a count one past len, so the last entry checks that the first out-of-range index
// gives nullopt.
std::vector<std::optional<int>> all(const Indexed<int>& sequence, std::size_t count) {
  std::vector<std::optional<int>> out;
  for (std::size_t i = 0; i < count; ++i) out.push_back(at(sequence, i));
  return out;
}

TEST(Indexed, GetFindsElementsAcrossEmptyParts) {
  Indexed<int> sequence;
  sequence.set_parts({part({1, 2, 3}), part({}), part({4, 5}), part({})});
  EXPECT_EQ(sequence.len, 5u);
  // An empty part takes the same start as the next element: lengths 3, 0, 2, 0 give starts 0, 3,
  // 3, 5, so the trailing empty part starts at len.
  EXPECT_EQ(sequence.starts, (std::vector<std::size_t>{0, 3, 3, 5}));
  // Index 3 is the first element of the third part, past the empty second one.
  EXPECT_EQ(all(sequence, 6), (std::vector<std::optional<int>>{1, 2, 3, 4, 5, std::nullopt}));
}

TEST(Indexed, EmptySequenceHasNothing) {
  Indexed<int> sequence;
  EXPECT_EQ(sequence.len, 0u);
  EXPECT_EQ(sequence.get(0), nullptr);
  sequence.set_parts({part({}), part({})});
  EXPECT_EQ(sequence.len, 0u);
  EXPECT_EQ(sequence.get(0), nullptr);
}

TEST(Indexed, FromMakesOnePart) {
  const Indexed<int> sequence = Indexed<int>::from({7, 8});
  EXPECT_EQ(sequence.parts.size(), 1u);
  EXPECT_EQ(all(sequence, 3), (std::vector<std::optional<int>>{7, 8, std::nullopt}));
}

TEST(Indexed, PushAppendsAPartOfOne) {
  Indexed<int> sequence = Indexed<int>::from({1, 2});
  sequence.push(3);
  sequence.push(4);
  EXPECT_EQ(sequence.parts.size(), 3u);
  // Each push adds a part of one element, so two pushes after {1,2} give three parts, starting at
  // 0, 2 and 3.
  EXPECT_EQ(sequence.starts, (std::vector<std::size_t>{0, 2, 3}));
  EXPECT_EQ(all(sequence, 4), (std::vector<std::optional<int>>{1, 2, 3, 4}));
}

TEST(Indexed, SetPartsKeepsTheStartsOfTheSharedPrefix) {
  const Part a = part({1, 2});
  const Part b = part({3});
  const Part c = part({4, 5, 6});
  Indexed<int> sequence;
  sequence.set_parts({a, b, c});

  // The tail changes: a longer last part and one more.
  sequence.set_parts({a, b, part({4, 5, 6, 7}), part({8})});
  // a and b keep starts 0 and 2, the new four-element part starts at 3, and the last part starts
  // at 3+4=7, which makes len 8.
  EXPECT_EQ(sequence.starts, (std::vector<std::size_t>{0, 2, 3, 7}));
  EXPECT_EQ(sequence.len, 8u);
  EXPECT_EQ(all(sequence, 9),
            (std::vector<std::optional<int>>{1, 2, 3, 4, 5, 6, 7, 8, std::nullopt}));
}

TEST(Indexed, SetPartsComparesPartsByIdentity) {
  Indexed<int> sequence;
  sequence.set_parts({part({1}), part({2, 3})});
  // Equal contents in new lists: the starts are summed again from the new lengths.
  sequence.set_parts({part({1, 1, 1}), part({2, 3})});
  EXPECT_EQ(sequence.starts, (std::vector<std::size_t>{0, 3}));
  EXPECT_EQ(sequence.len, 5u);
  // Index 3 now falls in the second part, because the first part grew from one element to three.
  EXPECT_EQ(at(sequence, 3), 2);
}

TEST(Indexed, SetPartsShrinks) {
  const Part a = part({1, 2});
  Indexed<int> sequence;
  sequence.set_parts({a, part({3}), part({4})});
  sequence.set_parts({a});
  EXPECT_EQ(sequence.starts, (std::vector<std::size_t>{0}));
  EXPECT_EQ(sequence.len, 2u);
  EXPECT_EQ(sequence.get(2), nullptr);
  sequence.set_parts({});
  EXPECT_EQ(sequence.len, 0u);
  // With no parts, starts is empty rather than holding a lone 0.
  EXPECT_TRUE(sequence.starts.empty());
}

TEST(Indexed, RecountFromTakesChangesMadeInPlace) {
  Indexed<int> sequence;
  sequence.set_parts({part({1, 2}), part({3}), part({4, 5})});
  // A middle part replaced by a longer one, the last dropped, two appended.
  sequence.parts[1] = part({6, 7, 8});
  sequence.parts.pop_back();
  sequence.parts.push_back(part({}));
  sequence.parts.push_back(part({9}));
  // Counting from part 1 over lengths 2, 3, 0, 1 gives starts 0, 2, 5, 5 and len 6.
  sequence.recount_from(1);
  EXPECT_EQ(sequence.starts, (std::vector<std::size_t>{0, 2, 5, 5}));
  EXPECT_EQ(sequence.len, 6u);
  EXPECT_EQ(all(sequence, 7), (std::vector<std::optional<int>>{1, 2, 6, 7, 8, 9, std::nullopt}));
  // Dropping parts from the end.
  sequence.parts.resize(1);
  // After the parts are cut to one, counting from 1 drops every start after the first.
  sequence.recount_from(1);
  EXPECT_EQ(sequence.starts, (std::vector<std::size_t>{0}));
  EXPECT_EQ(sequence.len, 2u);
}

// Each case lists (part index, new elements) pairs in the order they are applied, then the starts
// and flat elements expected afterwards.
struct ReplaceCase {
  std::string name;
  std::vector<std::pair<std::size_t, std::vector<int>>> replacements;
  std::vector<std::size_t> starts;
  std::vector<std::optional<int>> elements;
};

class IndexedReplace : public testing::TestWithParam<ReplaceCase> {};

// Parts of lengths 2, 0, 1 and 2; the starts after a replaced part move by its change in
// length, and those before it stay.
TEST_P(IndexedReplace, MovesTheStartsAfterEachReplacedPart) {
  const ReplaceCase& c = GetParam();
  Indexed<int> sequence;
  sequence.set_parts({part({1, 2}), part({}), part({3}), part({4, 5})});
  std::vector<std::pair<std::size_t, Part>> replacements;
  // Builds a new part from each case's element list before replace takes ownership of the pairs.
  for (const auto& [index, elements] : c.replacements) replacements.emplace_back(index, part(elements));
  sequence.replace(std::move(replacements));
  EXPECT_EQ(sequence.starts, c.starts);
  EXPECT_EQ(sequence.len, c.elements.size());
  EXPECT_EQ(all(sequence, c.elements.size() + 1),
            [&] {
              auto expected = c.elements;
              expected.push_back(std::nullopt);
              return expected;
            }());
}

// In longer_then_shorter, part 0 grows by one and part 2 loses its one element, so the starts
// become 0, 3, 3, 3 and len stays 5. In past_the_end, the pair for index 4, beyond the four parts,
// leaves the result the same as emptying part 2 alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, IndexedReplace,
    testing::Values(
        ReplaceCase{"nothing", {}, {0, 2, 2, 3}, {1, 2, 3, 4, 5}},
        ReplaceCase{"same_length", {{2, {9}}}, {0, 2, 2, 3}, {1, 2, 9, 4, 5}},
        ReplaceCase{"longer_first", {{0, {7, 8, 9}}}, {0, 3, 3, 4}, {7, 8, 9, 3, 4, 5}},
        ReplaceCase{"empty_part_filled", {{1, {6, 6}}}, {0, 2, 4, 5}, {1, 2, 6, 6, 3, 4, 5}},
        ReplaceCase{"shorter_last", {{3, {}}}, {0, 2, 2, 3}, {1, 2, 3}},
        ReplaceCase{"longer_then_shorter", {{0, {1, 2, 2}}, {2, {}}}, {0, 3, 3, 3}, {1, 2, 2, 4, 5}},
        ReplaceCase{"shorter_then_longer", {{0, {}}, {3, {4, 5, 6}}}, {0, 0, 0, 1}, {3, 4, 5, 6}},
        ReplaceCase{"past_the_end", {{2, {}}, {4, {9}}}, {0, 2, 2, 2}, {1, 2, 4, 5}}),
    [](const testing::TestParamInfo<ReplaceCase>& info) { return info.param.name; });

}  // namespace
}  // namespace orvane::render
