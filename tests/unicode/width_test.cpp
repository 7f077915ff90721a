/*
 * Checks the unicode width functions against fixed expectations: cluster_width for single grapheme
 * clusters under the default model and under three summing models, text_width for whole strings,
 * the replacement rule for code points a terminal drops, and the helpers beneath them (age, white
 * space and control properties, UTF-8 validity and decoding). Tests that need another model create
 * a test::ScopedWidthModel, and every expectation in its scope is checked under that model. Tests
 * that create none measure under the default model.
 */
#include "unicode/width.hpp"

#include <gtest/gtest.h>

#include "support/width_model.hpp"
#include "unicode/age.hpp"
#include "unicode/properties.hpp"
#include "unicode/utf8.hpp"

namespace orvane::unicode {
namespace {

// One named expectation: the cluster and the columns it should take, with the name printed when
// the check fails.
struct WidthCase {
  const char* name;
  std::string cluster;
  std::size_t width;
};

TEST(Width, OfOneCluster) {
  // No model is set here, so these are the default widths: controls, CR LF and a control carrying
  // a combining mark take 0; VS16 widens a heart to 2 while VS15 narrows a watch to 1; a lone
  // regional indicator takes 1 where a pair makes a 2-column flag.
  const WidthCase cases[] = {
      {"ascii letter", "a", 1},
      {"space", " ", 1},
      {"CJK ideograph", "\u4E2D", 2},
      {"fullwidth A", "\uFF21", 2},
      {"hangul syllable", "\uAC00", 2},
      {"e with combining acute", "e\u0301", 1},
      {"lone combining acute", "\u0301", 0},
      {"zero width space", "\u200B", 0},
      {"ZWJ family", "\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466", 2},
      {"flag", "\U0001F1E9\U0001F1EA", 2},
      {"lone regional indicator", "\U0001F1E9", 1},
      {"heart with VS16", "\u2764\uFE0F", 2},
      {"heart without VS16", "\u2764", 1},
      {"emoji with skin tone", "\U0001F44D\U0001F3FD", 2},
      {"wide emoji", "\U0001F600", 2},
      {"escape", "\x1b", 0},
      {"tab", "\t", 0},
      {"line feed", "\n", 0},
      {"CR LF", "\r\n", 0},
      {"delete", "\x7f", 0},
      {"C1 control", "\u009B", 0},
      {"control with combining mark", "\x1b\u0301", 0},
      {"box drawing", "\u2500", 1},
      {"ellipsis", "\u2026", 1},
      {"keycap", "1\uFE0F\u20E3", 2},
      {"watch with VS15", "\u231A\uFE0E", 1},
      {"devanagari with spacing mark", "\u0939\u093F", 1},
  };
  for (const auto& c : cases) EXPECT_EQ(cluster_width(c.cluster), c.width) << c.name;
}

// Widths measured in terminals that add up code points, and what each model predicts.
TEST(Width, UnderTheSummingModels) {
  // Each case holds the expected width under each of the three models, in the order the models
  // array lists them.
  struct Case {
    const char* name;
    std::string cluster;
    std::size_t summing, libvterm, tmux;
  };
  const Case cases[] = {
      {"heart with VS16", "\u2764\uFE0F", 1, 1, 1},
      {"emoji with skin tone", "\U0001F44D\U0001F3FD", 4, 4, 4},
      {"ZWJ family", "\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466", 8, 8, 2},
      {"technologist with skin tone", "\U0001F469\U0001F3FD\u200D\U0001F4BB", 6, 6, 4},
      {"devanagari with spacing mark", "\u0939\u093F", 2, 2, 2},
      {"thai with sara am", "\u0E01\u0E33", 2, 2, 2},
      {"hangul jamo", "\u1100\u1161\u11A8", 2, 2, 2},
      {"Unicode 15 emoji", "\U0001FAE8", 2, 1, 1},
      {"Unicode 13 emoji", "\U0001F972", 2, 1, 2},
      {"Unicode 9 emoji", "\U0001F923", 2, 2, 2},
      {"keycap", "1\uFE0F\u20E3", 1, 1, 1},
      {"watch with VS15", "\u231A\uFE0E", 2, 2, 2},
      {"flag", "\U0001F1FA\U0001F1F8", 2, 2, 2},
      {"lone regional indicator", "\U0001F1FA", 1, 1, 1},
      {"CJK ideograph", "\u4E2D", 2, 2, 2},
      {"e with combining acute", "e\u0301", 1, 1, 1},
      {"arabic letter", "\u0627", 1, 1, 1},
      {"zero width space", "\u200B", 0, 0, 0},
      {"lone combining acute", "\u0301", 0, 0, 0},
      {"escape", "\x1b", 0, 0, 0},
      {"control with combining mark", "\x1b\u0301", 0, 0, 0},
  };
  const std::pair<const char*, WidthModel> models[] = {
      {"summing", kSummingModel}, {"libvterm", test::kLibvtermModel}, {"tmux", test::kTmuxModel}};
  for (std::size_t m = 0; m < std::size(models); ++m) {
    test::ScopedWidthModel model(models[m].second);
    for (const Case& c : cases) {
      // m picks the column: 0 reads summing, 1 libvterm and 2 tmux, so the ZWJ family expects 8
      // under the summing model (four wide emoji at 2 each) and 2 under kTmuxModel.
      const std::size_t want = m == 0 ? c.summing : m == 1 ? c.libvterm : c.tmux;
      EXPECT_EQ(cluster_width(c.cluster), want) << c.name << " under " << models[m].first;
    }
  }
}

// A code point the terminal drops would pull the rest of its row left: it is drawn as U+FFFD,
// one column, and only then.
TEST(Width, ClustersTheTerminalDropsAreReplaced) {
  // A second ScopedWidthModel at the end of this test switches to the libvterm model, under which
  // the same emoji is not replaced.
  test::ScopedWidthModel model(test::kTmuxModel);
  EXPECT_TRUE(shown_as_replacement("\U0001FAE8"));
  // The replaced emoji takes one column, so a, the replacement and b add to 3.
  EXPECT_EQ(text_width("a\U0001FAE8b"), 3u);
  // Code points the model keeps, including zero-width ones and a control, are not replaced.
  for (const char* kept : {"\U0001F972", "\u200B", "\u0301", "\x1b", "a"}) {
    EXPECT_FALSE(shown_as_replacement(kept)) << kept;
  }
  test::ScopedWidthModel libvterm(test::kLibvtermModel);
  EXPECT_FALSE(shown_as_replacement("\U0001FAE8"));
}

// Single code points pass; a cluster of several code points, the Unicode 13 emoji and a lone
// spacing mark do not.
TEST(Width, CertainOnlyForOldSingleCodePoints) {
  for (const char* certain : {"a", "\u00E9", "\u4E2D", "\u2502", "\U0001F600"}) {
    EXPECT_TRUE(width_is_certain(certain)) << certain;
  }
  for (const char* disputed : {"e\u0301", "\u2764\uFE0F", "\U0001F972", "\u093F", "\U0001F1FA\U0001F1F8"}) {
    EXPECT_FALSE(width_is_certain(disputed)) << disputed;
  }
}

TEST(Age, OfCodePoints) {
  // Besides the versions checked below, 0 is returned for ASCII, for an emoji from Unicode 6.1 and
  // for an unassigned code point.
  EXPECT_EQ(age(U'a'), 0);
  EXPECT_EQ(age(0x1F600), 0) << "Unicode 6.1";
  EXPECT_EQ(age(0x1F923), 9);
  EXPECT_EQ(age(0x1F972), 13);
  EXPECT_EQ(age(0x1FAE8), 15);
  EXPECT_EQ(age(0x10FFFF), 0) << "unassigned";
}

TEST(Width, OfTextSumsItsClusters) {
  EXPECT_EQ(text_width(""), 0u);
  EXPECT_EQ(text_width("hello"), 5u);
  EXPECT_EQ(text_width("a\u4E2Db"), 4u);
  // The combining acute joins the e, so c, a, f, e-acute and ! make 5.
  EXPECT_EQ(text_width("cafe\u0301!"), 5u);
  // Four regional indicators pair into two flags of 2 columns each, giving 4.
  EXPECT_EQ(text_width("\U0001F1E9\U0001F1EA\U0001F1EB\U0001F1F7"), 4u);
  EXPECT_EQ(text_width("a\x1b]52;c;x\x07"), 8u);  // the ESC and BEL are not drawn
}

TEST(Properties, WhiteSpaceAndControl) {
  // White space takes in tab, line feed and carriage return along with the Unicode spaces; the
  // second list holds characters that must not count as white space.
  for (char32_t c : {0x09, 0x0A, 0x0D, 0x20, 0x85, 0xA0, 0x1680, 0x2000, 0x200A, 0x2028, 0x2029,
                     0x202F, 0x205F, 0x3000}) {
    EXPECT_TRUE(is_white_space(c)) << std::hex << static_cast<unsigned>(c);
  }
  for (char32_t c : {0x08, 0x0E, 0x200B, 0x200D, 0x61, 0xFEFF}) {
    EXPECT_FALSE(is_white_space(c)) << std::hex << static_cast<unsigned>(c);
  }
  // Controls cover the C0 range, DEL and the C1 range; space, tilde, no-break space and zero width
  // space are not controls.
  for (char32_t c : {0x00, 0x1B, 0x1F, 0x7F, 0x80, 0x9F}) EXPECT_TRUE(is_control(c));
  for (char32_t c : {0x20, 0x7E, 0xA0, 0x200B}) EXPECT_FALSE(is_control(c));
}

TEST(Utf8, ValidityAndDecoding) {
  EXPECT_TRUE(is_valid_utf8("plain \u00e9\u4E2D\U0001F600 \uFFFD"));
  // Each of these byte strings is ill-formed UTF-8 and must make the whole text invalid.
  for (const char* bad : {"\xC0\x80", "\xE0\x80\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\x80", "\xE4\xB8"}) {
    EXPECT_FALSE(is_valid_utf8(bad)) << bad;
  }
  EXPECT_EQ(sequence_length("\U0001F600", 0), 4u);
  EXPECT_EQ(sequence_length("\uFFFD", 0), 3u) << "a genuine replacement character is valid";
  // A length of 0 means the bytes at that offset do not form a whole sequence.
  EXPECT_EQ(sequence_length("a\xE4\xB8", 1), 0u);
  const std::string text = "\u00e9x";
  // decode gives both the code point and the number of bytes it used, two here.
  EXPECT_EQ(decode(text, 0).code_point, 0xE9u);
  EXPECT_EQ(decode(text, 0).length, 2u);
  std::string out;
  for (char32_t c : {0x41, 0xE9, 0x4E2D, 0x1F600}) append_utf8(out, c);
  EXPECT_EQ(out, "A\u00e9\u4E2D\U0001F600");
}

}  // namespace
}  // namespace orvane::unicode
