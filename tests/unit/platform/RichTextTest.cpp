/*
 * Checks how marked-up label text becomes styled runs, and how those runs are then broken into
 * positioned lines. Parsing is covered mainly by a table of texts with their expected runs. Layout
 * is fed parsed runs and a made-up font measure, so that the expected widths can be worked out by
 * hand.
 */
#include "platform/RichText.h"

#include <gtest/gtest.h>
#include <ostream>

// GoogleTest finds this by argument-dependent lookup, so it has to stay outside the unnamed
// namespace below; in there, a failed comparison would no longer print runs this way.
void PrintTo(const TextRun& run, std::ostream* os) {
    *os << '"' << run.text << '"' << (run.bold ? " bold" : "");
    if (run.color)
        *os << " rgba(" << run.color->r << ',' << run.color->g << ',' << run.color->b << ',' << run.color->a
            << ')';
}

namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kOrange{1, 0.5f, 0, 1};
const Color kTeal{0, 0x80 / 255.0f, 0x80 / 255.0f, 1};
// Eight hex digits carry the alpha in their last pair: 80 gives 128 / 255, about 0.502 and not
// 0.5.
const Color kHalfBlue{0, 0, 1, 0x80 / 255.0f};

struct MarkupCase {
    const char* text;
    std::vector<TextRun> runs;
};

class RichTextMarkup : public testing::TestWithParam<MarkupCase> {};

TEST_P(RichTextMarkup, SplitsIntoStyledRuns) {
    EXPECT_EQ(ParseRichText(GetParam().text), GetParam().runs) << GetParam().text;
}

// Tags nest: closing orange goes back to red, and bold inside bold changes nothing, so y and z
// join in one run. An unknown tag or colour, a five-digit hex value and a stray closing tag stay
// in the text as written.
INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextMarkup,
    testing::Values(MarkupCase{"plain", {{"plain", false, {}}}}, MarkupCase{"", {}},
                    MarkupCase{"a <b>bold</b> word",
                               {{"a ", false, {}}, {"bold", true, {}}, {" word", false, {}}}},
                    MarkupCase{"<color=red>R</color>G", {{"R", false, kRed}, {"G", false, {}}}},
                    MarkupCase{"<color=#008080>t</color>", {{"t", false, kTeal}}},
                    MarkupCase{"<color=#0000ff80>h</color>", {{"h", false, kHalfBlue}}},
                    MarkupCase{"<color=\"orange\">o</color>", {{"o", false, kOrange}}},
                    MarkupCase{"<b>x<color=red>y<b>z</b></color>w</b>v",
                               {{"x", true, {}}, {"yz", true, kRed}, {"w", true, {}}, {"v", false, {}}}},
                    MarkupCase{"<color=red>a<color=orange>b</color>c</color>",
                               {{"a", false, kRed}, {"b", false, kOrange}, {"c", false, kRed}}},
                    MarkupCase{"<i>slanted</i>", {{"<i>slanted</i>", false, {}}}},
                    MarkupCase{"<color=purple>p</color>", {{"<color=purple>p</color>", false, {}}}},
                    MarkupCase{"<color=#12345>x", {{"<color=#12345>x", false, {}}}},
                    MarkupCase{"</b>stray", {{"</b>stray", false, {}}}},
                    MarkupCase{"1 < 2 <b>and</b> 3 > 2",
                               {{"1 < 2 ", false, {}}, {"and", true, {}}, {" 3 > 2", false, {}}}},
                    MarkupCase{"<b>unclosed", {{"unclosed", true, {}}}}));

TEST(RichTextMarkupBase, ABoldLabelStaysBoldOutsideTags) {
    const auto runs = ParseRichText("a<color=grey>b</color>", true);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_TRUE(runs[0].bold && runs[1].bold);
}

TEST(RichTextMarkupBase, EveryNamedColourIsKnown) {
    for (const char* name :
         {"red", "green", "blue", "white", "black", "yellow", "cyan", "magenta", "orange", "grey"})
        EXPECT_TRUE(ParseTagColor(name).has_value()) << name;
    // The length is right here, but g is no hex digit.
    EXPECT_FALSE(ParseTagColor("#gg0000").has_value());
}

// Ten pixels a character, bold ones twelve.
float FixedWidth(const std::string& text, bool bold) {
    return static_cast<float>(text.size()) * (bold ? 12.0f : 10.0f);
}

TEST(RichTextLayoutLines, WrapsAtSpacesKeepsLongWordsWholeAndHonoursNewlines) {
    // With a limit of 75, "aaa bbb" takes 70; a space and the bold cc would add 10 + 24, so cc
    // moves down. The twelve d's need 120 and get a line to themselves, uncut.
    const auto layout = LayoutRichText(ParseRichText("aaa bbb <b>cc</b> dddddddddddd\nee"), 75, FixedWidth);
    ASSERT_EQ(layout.lines.size(), 4u);
    EXPECT_FLOAT_EQ(layout.lines[0].width, 70); // "aaa bbb"
    ASSERT_EQ(layout.lines[1].pieces.size(), 1u);
    EXPECT_EQ(layout.lines[1].pieces[0].text, "cc");
    EXPECT_TRUE(layout.lines[1].pieces[0].bold);
    EXPECT_EQ(layout.lines[2].pieces[0].text, "dddddddddddd");
    EXPECT_FLOAT_EQ(layout.widestWord, 120);
    EXPECT_EQ(layout.lines[3].pieces[0].text, "ee");
    EXPECT_FLOAT_EQ(layout.width(), 120);
}

TEST(RichTextLayoutLines, PiecesOfOneLineFollowEachOther) {
    // A width of 0 turns wrapping off. Each piece starts where the one before it ends: 2 x 10 =
    // 20, then 20 + 20 = 40.
    const auto layout = LayoutRichText(ParseRichText("ab<color=red>cd</color>e"), 0, FixedWidth);
    ASSERT_EQ(layout.lines.size(), 1u);
    const auto& p = layout.lines[0].pieces;
    ASSERT_EQ(p.size(), 3u);
    EXPECT_FLOAT_EQ(p[1].x, 20);
    EXPECT_FLOAT_EQ(p[2].x, 40);
    EXPECT_EQ(p[1].color, kRed);
}

} // namespace
