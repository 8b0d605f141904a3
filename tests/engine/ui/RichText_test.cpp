/*
 * Checks how marked-up text becomes a list of spans, each a run of text or a sprite with its
 * colour and size. The PARSE table feeds inputs through RichText::Parse and compares the spans one
 * by one. The later tests cover the way back, where Escape must turn foreign text into something
 * Parse reads as plain, and the colour reader that accepts names and hex forms.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RichText.h"

using namespace engine;

namespace {
// Unlike any colour the tags below ask for, so a span that kept the base colour cannot pass for
// one that was tagged.
constexpr Color BASE{0.1f, 0.2f, 0.3f, 1};
constexpr float BASE_SIZE = 36;
constexpr Color RED{1, 0, 0, 1};

// One expected piece: either the text or the sprite name is filled in, and the other stays empty.
struct Span {
    std::string text;
    std::string sprite;
    Color color;
    float size;
};

struct ParseCase {
    const char* name;
    std::string input;
    std::vector<Span> expected;
};

// Short hex doubles its digits, so #00F8 is blue with alpha 0x88. Relative sizes start from the
// base: +4 gives 40 and 50% gives 18. A closing tag with nothing to close vanishes and the text
// around it joins into one span, while an unknown opening tag stays as literal text.
const ParseCase PARSE[] = {
    {"Plain", "Warp x10", {{"Warp x10", "", BASE, BASE_SIZE}}},
    {"ColourRunBetweenPlainRuns", "a<color=#FF0000>b</color>c", {{"a", "", BASE, 36}, {"b", "", RED, 36}, {"c", "", BASE, 36}}},
    {"ColourByNameAndShortHexWithAlpha", "<color=red>r</color><color=#00F8>q",
     {{"r", "", RED, 36}, {"q", "", {0, 0, 1, 0x88 / 255.0f}, 36}}},
    {"NestedColoursUnwindInOrder", "<color=red>r<color=#0000FF>b</color>r</color>",
     {{"r", "", RED, 36}, {"b", "", {0, 0, 1, 1}, 36}, {"r", "", RED, 36}}},
    {"UnclosedColourRunsToTheEnd", "<color=red>x", {{"x", "", RED, 36}}},
    {"AbsoluteRelativeAndPercentSizes", "<size=48>A</size><size=+4>B</size><size=50%>C</size>",
     {{"A", "", BASE, 48}, {"B", "", BASE, 40}, {"C", "", BASE, 18}}},
    {"SpriteByNameInsideText", "160 <sprite name=stellar-jade> each",
     {{"160 ", "", BASE, 36}, {"", "stellar-jade", BASE, 36}, {" each", "", BASE, 36}}},
    {"SpriteShortFormsAndItsSize", "<size=30><sprite=\"jade\"><sprite=pass></size>",
     {{"", "jade", BASE, 30}, {"", "pass", BASE, 30}}},
    {"StrayClosingTagsAreDropped", "</color>a</b></size>b", {{"ab", "", BASE, 36}}},
    {"UnknownOrBrokenTagsShowAsWritten", "<b>x <color=nonsense>y <size=>z",
     {{"<b>x <color=nonsense>y <size=>z", "", BASE, 36}}},
    {"LoneAngleBracketsAreText", "a < b > c", {{"a < b > c", "", BASE, 36}}},
    {"EntitiesStandForTheirCharacters", "&lt;b&gt; &amp; &unknown;", {{"<b> & &unknown;", "", BASE, 36}}},
    {"Empty", "", {}},
};

class RichTextParse : public ::testing::TestWithParam<ParseCase> {};

void ExpectColor(Color a, Color b) {
    EXPECT_NEAR(a.r, b.r, 1e-3f);
    EXPECT_NEAR(a.g, b.g, 1e-3f);
    EXPECT_NEAR(a.b, b.b, 1e-3f);
    EXPECT_NEAR(a.a, b.a, 1e-3f);
}
}  // namespace

TEST_P(RichTextParse, GivesTheRunsAndSprites) {
    const auto spans = RichText::Parse(GetParam().input, BASE, BASE_SIZE);
    const auto& want = GetParam().expected;
    // Stops here on a mismatch, since the loop indexes both lists by the same i.
    ASSERT_EQ(spans.size(), want.size());
    for (size_t i = 0; i < spans.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(spans[i].text, want[i].text);
        EXPECT_EQ(spans[i].spriteName, want[i].sprite);
        ExpectColor(spans[i].color, want[i].color);
        EXPECT_FLOAT_EQ(spans[i].size, want[i].size);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RichTextParse, ::testing::ValuesIn(PARSE),
                         [](const ::testing::TestParamInfo<ParseCase>& p) { return std::string(p.param.name); });

TEST(RichTextEscape, OutsideTextComesBackExactlyAsItWasInOnePlainRun) {
    // The entry that already holds entities matters most: its ampersands must be escaped too, or
    // one decoding would turn them into angle brackets.
    const std::string hostile[] = {
        "<color=red>Kafka</color>", "<sprite name=stellar-jade>", "</size>", "a & b", "&lt;already&gt;", "x<y>z", "<<>>", "plain",
        "\u5f00\u62d3\u8005 <b>",
    };
    for (const std::string& s : hostile) {
        SCOPED_TRACE(s);
        const std::string escaped = RichText::Escape(s);
        EXPECT_EQ(escaped.find('<'), std::string::npos);
        // StripTags also decodes the entities, so it undoes Escape exactly.
        EXPECT_EQ(RichText::StripTags(escaped), s);
        const auto spans = RichText::Parse(escaped, BASE, BASE_SIZE);
        ASSERT_EQ(spans.size(), 1u);
        EXPECT_EQ(spans[0].text, s);
        EXPECT_TRUE(spans[0].spriteName.empty());
        ExpectColor(spans[0].color, BASE);
    }
    // Escaped text sits inside tags of our own and keeps theirs.
    const auto spans = RichText::Parse("<color=red>" + RichText::Escape("<b>Ana</b>") + "</color>", BASE, BASE_SIZE);
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_EQ(spans[0].text, "<b>Ana</b>");
    ExpectColor(spans[0].color, RED);
}

TEST(RichTextColor, ReadsNamesAndHexFormsAndRefusesTheRest) {
    Color c;
    ASSERT_TRUE(RichText::ParseColor("#E0A000", &c));
    ExpectColor(c, {0xE0 / 255.0f, 0xA0 / 255.0f, 0, 1});
    // Quotes around the value are accepted, and eight digits carry the alpha in the last pair.
    ASSERT_TRUE(RichText::ParseColor("\"#ffffff80\"", &c));
    EXPECT_NEAR(c.a, 0x80 / 255.0f, 1e-3f);
    ASSERT_TRUE(RichText::ParseColor("Yellow", &c));
    // Refused are empty input, wrong digit counts, digits that are not hex, an unlisted name, and
    // hex without its leading #.
    for (const char* bad : {"", "#12", "#GGGGGG", "#12345", "chartreuse", "FF0000"}) EXPECT_FALSE(RichText::ParseColor(bad, &c)) << bad;
}
