/*
 * Loads encoded pictures into textures and follows them to the screen. A successful LoadImage
 * changes the size and gives a new sprite name; a failed one must change neither. The drawing test
 * passes that name to a UIImage, so the image has to be given the new name after each load.
 */
#include "platform/Texture2D.h"

#include "support/HeadlessScreenshots.h"
#include "support/PngBytes.h"
#include "unit/platform/UITestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(Texture2DTest, APngTakesItsSizeAndEveryLoadGetsANewSpriteName) {
    Texture2D texture;
    EXPECT_EQ(texture.width(), 2);
    EXPECT_FALSE(texture.HasImage());
    EXPECT_EQ(texture.spriteName(), "");
    ASSERT_TRUE(texture.LoadImage(PngBytes(30, 5, 0xff00ff00)));
    EXPECT_EQ(texture.width(), 30);
    EXPECT_EQ(texture.height(), 5);
    const std::string first = texture.spriteName();
    EXPECT_FALSE(first.empty());
    ASSERT_TRUE(texture.LoadImage(PngBytes(8, 9, 0xffff0000)));
    // A fresh name for each load keeps a cache that looks sprites up by name from answering with
    // the earlier picture.
    EXPECT_NE(texture.spriteName(), first);
    EXPECT_EQ(texture.width(), 8);
}

TEST(Texture2DTest, BytesThatAreNoPngOrJpegLeaveTheTextureAsItWasWithAReason) {
    const std::string png = PngBytes(16, 16, 0xff112233);
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"text", "hello, this is not a picture"},
        {"a cut-off png", png.substr(0, png.size() / 2)},
        {"an svg", "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'></svg>"},
        {"a png header only", png.substr(0, 8)},
    };
    for (const auto& [what, bytes] : cases) {
        Texture2D texture(2, 2);
        // A good 3 x 3 picture goes in first, so a failed load has a size and a name that it could
        // wrongly overwrite.
        ASSERT_TRUE(texture.LoadImage(PngBytes(3, 3, 0xffffffff)));
        const std::string name = texture.spriteName();
        std::string why;
        EXPECT_FALSE(texture.LoadImage(bytes, &why)) << what;
        EXPECT_FALSE(why.empty()) << what;
        EXPECT_EQ(texture.width(), 3) << what;
        EXPECT_EQ(texture.spriteName(), name) << what;
    }
}

class Texture2DDrawTest : public UIFixture {};

// The picture reaches the screen through the sprite cache, and a new picture replaces the old one
// on the next frame, not a cached copy of it.
TEST_F(Texture2DDrawTest, AUIImageShowsTheLoadedPictureAndItsReplacement) {
    HeadlessScreenshots shots;
    if (!shots.Open("texture")) GTEST_SKIP() << "no renderer";
    auto texture = std::make_unique<Texture2D>();
    ASSERT_TRUE(texture->LoadImage(PngBytes(20, 10, 0xffff0000)));
    GameObject* o = Element("Picture", {640, 360}, {400, 200});
    auto* image = o->GetComponent<UIImage>();
    image->sprite = texture->spriteName();
    // Row 360, column 640 of a 1280-wide frame is the centre of the element. The mask drops the
    // top byte, leaving red, green and blue to compare.
    auto at = [&](const std::vector<uint32_t>& px) { return px[360 * 1280 + 640] & 0x00ffffff; };
    EXPECT_EQ(at(shots.Pixels()), 0xff0000u);
    ASSERT_TRUE(texture->LoadImage(PngBytes(20, 10, 0xff0000ff)));
    image->sprite = texture->spriteName();
    EXPECT_EQ(at(shots.Pixels()), 0x0000ffu);
    // A texture that is gone draws nothing but the image's own colour.
    image->color = {0, 0, 0, 1};
    // The image still holds the sprite name of the destroyed texture when the next frame is drawn.
    texture.reset();
    EXPECT_EQ(at(shots.Pixels()), 0u);
    shots.Close();
}

} // namespace
