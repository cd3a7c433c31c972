// Relative sizes in label text: the exchange cards' large amounts.
#include "platform/Canvas.h"
#include "platform/RectTransform.h"
#include "platform/RichText.h"
#include "platform/SceneManager.h"
#include "platform/TextLabel.h"
#include "unit/platform/RenderTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Every character 10 units wide at the label's size.
float TenEach(const std::string& text, bool) {
    return 10.0f * static_cast<float>(text.size());
}

TEST(RichTextSize, ASizeTagScalesItsTextAndNestsWithTheOtherTags) {
    EXPECT_EQ(ParseRichText("<size=200%>1</size> x Health"),
              (std::vector<TextRun>{{"1", false, std::nullopt, 2}, {" x Health", false, std::nullopt, 1}}));
    EXPECT_EQ(ParseRichText("<b><size=50%>a</size></b>"),
              (std::vector<TextRun>{{"a", true, std::nullopt, 0.5f}}));
    // Sizes that are not relative, or not sizes, and closings with nothing open stay as written.
    for (const char* text : {"<size=20>a</size>", "<size=abc%>a", "<size=-5%>a", "a</size>"})
        EXPECT_EQ(ParseRichText(text), (std::vector<TextRun>{{text, false, std::nullopt, 1}})) << text;
}

TEST(RichTextSize, ALargerPieceIsWiderAndMakesItsLineTaller) {
    const RichTextLayout layout =
        LayoutRichText(ParseRichText("<size=200%>20</size> Electrons\nx"), 0, TenEach);
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_FLOAT_EQ(layout.lines[0].pieces[0].width, 40);
    EXPECT_FLOAT_EQ(layout.lines[0].width, 40 + 100);
    EXPECT_FLOAT_EQ(layout.lines[0].scale, 2);
    EXPECT_FLOAT_EQ(layout.lines[1].scale, 1);
    EXPECT_FLOAT_EQ(layout.heightInLines(), 3);
    // Wrapping measures the larger words at their size too.
    EXPECT_EQ(LayoutRichText(ParseRichText("<size=300%>ab</size> cd"), 70, TenEach).lines.size(), 2u);
}

class RichTextSizeDrawing : public RenderFixture {
  protected:
    // The height in pixels of what a label with this text lights up.
    int LitHeight(const std::string& text) {
        const LitRows rows = LabelLitRows(text);
        return rows.top < 0 ? 0 : rows.bottom - rows.top + 1;
    }
};

TEST_F(RichTextSizeDrawing, ALabelDrawsItsSizedTextLargerEvenWhenItIsTheOnlyRun) {
    const int plain = LitHeight("8");
    EXPECT_GT(plain, 10);
    EXPECT_NEAR(LitHeight("<size=200%>8</size>"), plain * 2, plain * 0.2);
    // Mixed with text of the label's size, on one baseline: the large digit sets the height.
    EXPECT_NEAR(LitHeight("<size=200%>8</size> 8"), plain * 2, plain * 0.2);
}

} // namespace
