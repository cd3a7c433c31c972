// Underlined label text: the sign-in screen marks its open tab this way.
#include "platform/Canvas.h"
#include "platform/RectTransform.h"
#include "platform/RichText.h"
#include "platform/SceneManager.h"
#include "platform/TextLabel.h"
#include "unit/platform/RenderTestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(RichTextUnderline, AnUnderlineTagMarksItsRunAndNestsWithTheOtherTags) {
    TextRun under{"Log In", false, std::nullopt, 1, true};
    EXPECT_EQ(ParseRichText("<u>Log In</u>"), (std::vector<TextRun>{under}));
    TextRun boldUnder{"b", true, std::nullopt, 1, true};
    EXPECT_EQ(ParseRichText("a<b><u>b</u></b>"),
              (std::vector<TextRun>{{"a", false, std::nullopt, 1}, boldUnder}));
    // A stray closing tag stays as written.
    EXPECT_EQ(ParseRichText("x</u>"), (std::vector<TextRun>{{"x</u>", false, std::nullopt, 1}}));
    const RichTextLayout layout =
        LayoutRichText(ParseRichText("<u>ab</u> cd"), 0,
                       [](const std::string& t, bool) { return 10.0f * static_cast<float>(t.size()); });
    ASSERT_EQ(layout.lines.at(0).pieces.size(), 2u);
    EXPECT_TRUE(layout.lines[0].pieces[0].underline);
    EXPECT_FALSE(layout.lines[0].pieces[1].underline);
}

class RichTextUnderlineDrawing : public RenderFixture {
  protected:
    // The lowest pixel row that a label with this text lights up.
    int LowestLitRow(const std::string& text) { return LabelLitRows(text).bottom; }
};

// Capitals have no descenders, so anything drawn lower than their letters is the line.
TEST_F(RichTextUnderlineDrawing, TheLineIsDrawnBelowTheLetters) {
    const int plain = LowestLitRow("MENU"), underlined = LowestLitRow("<u>MENU</u>");
    ASSERT_GT(plain, 0);
    EXPECT_GT(underlined, plain);
}

} // namespace
