/*
 * Checks which font size a label ends up with, how colour tags reach the screen, and how label
 * fields load from a scene file. Label() puts one text box on a canvas at scale 1, so canvas units
 * equal pixels. The size tests call DrawFrame before they read shownFontSize(), while the colour
 * test counts matching pixels, which spares it from knowing where glyphs fall.
 */
#include "platform/TextLabel.h"

#include "platform/Canvas.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "unit/platform/RenderTestSupport.h"

#include <gtest/gtest.h>

namespace {

class TextLabels : public RenderFixture {
  protected:
    // A label of `size` canvas units in the middle of a canvas at scale 1.
    TextLabel* Label(const std::string& text, Vec2 size) {
        auto& sm = SceneManager::Instance();
        auto* canvas = sm.CreateObject("Canvas");
        canvas->AddComponent<Canvas>()->referenceResolution = {1280, 720};
        auto* o = sm.CreateObject("Label", &canvas->transform);
        o->AddComponent<RectTransform>()->sizeDelta = size;
        auto* label = o->AddComponent<TextLabel>();
        label->text = text;
        return label;
    }
    // The matcher is a plain function pointer, so a lambda passed here cannot capture anything.
    int CountPixels(const std::vector<uint32_t>& frame, bool (*match)(uint32_t)) const {
        int n = 0;
        for (uint32_t p : frame)
            n += match(p) ? 1 : 0;
        return n;
    }
};

// The text does not fit 120 x 40 even at size 16, so the lower limit wins over fitting and the
// size does not shrink further.
TEST_F(TextLabels, AutoSizeFallsToTheMinimumForALongTextInASmallBox) {
    auto* label =
        Label("A long sentence that cannot possibly fit into this little box at any size", {120, 40});
    label->autoSize = true;
    label->fontSizeMin = 16;
    label->fontSizeMax = 60;
    DrawFrame();
    EXPECT_FLOAT_EQ(label->shownFontSize(), 16);
}

TEST_F(TextLabels, AutoSizeUsesTheMaximumForAShortText) {
    auto* label = Label("Hi", {600, 300});
    label->autoSize = true;
    label->fontSizeMin = 16;
    label->fontSizeMax = 60;
    DrawFrame();
    EXPECT_FLOAT_EQ(label->shownFontSize(), 60);
}

TEST_F(TextLabels, AutoSizePicksTheLargestSizeThatFits) {
    auto* label = Label("Wrapped onto a few lines", {300, 120});
    label->autoSize = true;
    // The limits lie far apart so that neither can decide the result; the checks for more than 10
    // and less than 200 confirm that fitting did.
    label->fontSizeMin = 10;
    label->fontSizeMax = 200;
    DrawFrame();
    const float size = label->shownFontSize();
    EXPECT_GT(size, 10);
    EXPECT_LT(size, 200);
    const ScreenRect box = label->gameObject().GetComponent<RectTransform>()->ScreenRectangle();
    // Works out the fit independently of the label: no word may be wider than the box, and the
    // wrapped lines together may not be taller. Wrapping depends on the size, so the text is laid
    // out anew for each one.
    auto fits = [&](float s) {
        const int px = static_cast<int>(s);
        const auto layout = renderer.LayoutText(ParseRichText(label->text), px, box.w);
        return layout.widestWord <= box.w &&
               renderer.LineHeight(px, false) * static_cast<float>(layout.lines.size()) <= box.h;
    };
    EXPECT_TRUE(fits(size));
    // Failing at one size larger proves that the chosen size is the largest whole one, not merely
    // one that fits.
    EXPECT_FALSE(fits(size + 1));
    label->autoSize = false;
    label->fontSize = 30;
    DrawFrame();
    EXPECT_FLOAT_EQ(label->shownFontSize(), 30) << "without autoSize the label keeps its size";
}

TEST_F(TextLabels, ColourTagsPaintTheirPartAndTheRestKeepsTheLabelColour) {
    auto* label = Label("<color=red>RRRR</color><color=#0000ff>BBBB</color>", {1200, 200});
    label->fontSize = 80;
    const auto frame = DrawFrame();
    // The gap between 60 and 150 leaves blended edge pixels uncounted, so the three colour classes
    // cannot overlap.
    const int red =
        CountPixels(frame, [](uint32_t p) { return Red(p) > 150 && Blue(p) < 60 && Green(p) < 60; });
    const int blue =
        CountPixels(frame, [](uint32_t p) { return Blue(p) > 150 && Red(p) < 60 && Green(p) < 60; });
    const int white =
        CountPixels(frame, [](uint32_t p) { return Red(p) > 150 && Blue(p) > 150 && Green(p) > 150; });
    EXPECT_GT(red, 500);
    EXPECT_GT(blue, 500);
    // All the text stands inside colour tags, so any white pixel would mean that a tag was drawn
    // as text or its colour was not applied.
    EXPECT_EQ(white, 0);
    label->text = "<i>plain</i>";
    const auto plain = DrawFrame();
    EXPECT_GT(CountPixels(plain, [](uint32_t p) { return Red(p) > 150 && Blue(p) > 150 && Green(p) > 150; }),
              300)
        << "an unknown tag is shown as white text";
}

TEST_F(TextLabels, SizesAndMarkupComeFromSceneFiles) {
    WriteAsset("scenes/Labels.json", R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
        "children": [{"name": "Title", "components": [{"type": "RectTransform"},
          {"type": "TextLabel", "text": "<b>Go</b>", "autoSize": true, "fontSizeMin": 12,
           "fontSizeMax": 48, "richText": false}]}]}]})");
    ASSERT_TRUE(SceneManager::Instance().LoadSceneNow("Labels"));
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    GameObject* title = SceneManager::Instance().Find("Title");
    ASSERT_NE(title, nullptr);
    auto* label = title->GetComponent<TextLabel>();
    EXPECT_TRUE(label->autoSize);
    EXPECT_FLOAT_EQ(label->fontSizeMin, 12);
    EXPECT_FLOAT_EQ(label->fontSizeMax, 48);
    EXPECT_FALSE(label->richText);
}

} // namespace
