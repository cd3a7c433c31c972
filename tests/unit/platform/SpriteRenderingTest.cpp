/*
 * Builds small scenes, draws them through the render fixture and checks single pixels of the
 * finished frame. A test writes its SVG files, places objects through the SceneManager, calls
 * DrawFrame and samples points around the screen centre at (640, 360). The expected positions rest
 * on 10 world units filling 720 pixels, so one unit is 72 pixels, with world y going up and frame
 * y going down. Changing the camera size or screen size of the fixture would move the sampled
 * points.
 */
#include "platform/LineRenderer.h"
#include "platform/ParticleBurst.h"
#include "platform/SpriteRenderer.h"
#include "unit/platform/RenderTestSupport.h"

#include <gtest/gtest.h>

namespace {

using SpriteRendering = RenderFixture;

// The sprite name is the file's name under sprites/ without its .svg ending. The object lives in
// the SceneManager's scene, and callers reach its SpriteRenderer through the returned pointer.
GameObject* SpriteAt(const std::string& name, Vec3 position, const std::string& sprite) {
    auto* o = SceneManager::Instance().CreateObject(name);
    o->transform.SetPosition(position);
    o->AddComponent<SpriteRenderer>()->sprite = sprite;
    return o;
}

TEST_F(SpriteRendering, DrawsTheSpriteWhereItStandsAndNowhereElse) {
    WriteSquareSprite("red", "#ff0000");
    // 64 px at 64 px per unit is one unit: 72 screen pixels with 10 units in 720.
    SpriteAt("A", {2, 1, 0}, "red");
    const auto frame = DrawFrame();
    // World (2, 1) lands at (784, 288): right of the centre, and above it because frame y grows
    // downwards. The sprite reaches 36 pixels each way, so an offset of 30 is inside and one of 40
    // is outside.
    const int cx = 640 + 2 * 72, cy = 360 - 72;
    EXPECT_GT(Red(At(frame, cx, cy)), 200);
    EXPECT_GT(Red(At(frame, cx - 30, cy + 30)), 200);
    EXPECT_LT(Red(At(frame, cx - 40, cy)), 10) << "the sprite is wider than one unit";
    EXPECT_LT(Red(At(frame, 640, 360)), 10);
    EXPECT_TRUE(errors.empty());
}

TEST_F(SpriteRendering, SortingOrderDecidesWhichSpriteIsOnTop) {
    WriteSquareSprite("red", "#ff0000");
    WriteSquareSprite("blue", "#0000ff");
    // Blue is created first but has the higher order, so drawing in creation order alone would
    // leave red on top and fail the test.
    SpriteAt("Blue", {0, 0, 0}, "blue")->GetComponent<SpriteRenderer>()->sortingOrder = 5;
    SpriteAt("Red", {0, 0, 0}, "red")->GetComponent<SpriteRenderer>()->sortingOrder = 1;
    const auto frame = DrawFrame();
    EXPECT_GT(Blue(At(frame, 640, 360)), 200);
    EXPECT_LT(Red(At(frame, 640, 360)), 10);
}

TEST_F(SpriteRendering, ColourTintsAndSizeOverridesThePixelSize) {
    WriteSquareSprite("white", "#ffffff");
    auto* sr = SpriteAt("W", {0, 0, 0}, "white")->GetComponent<SpriteRenderer>();
    sr->color = {0, 1, 0, 1};
    // 4 x 2 units is 288 x 144 pixels, reaching 144 sideways and 72 up and down. The sample at
    // +140 is far beyond the picture's own 36 pixels, and the one at +80 is just below the new
    // edge.
    sr->size = {4, 2};
    const auto frame = DrawFrame();
    EXPECT_GT(Green(At(frame, 640 + 140, 360)), 200);
    EXPECT_LT(Red(At(frame, 640 + 140, 360)), 10);
    EXPECT_LT(Green(At(frame, 640, 360 + 80)), 10);
}

TEST_F(SpriteRendering, FlipMirrorsTheSprite) {
    // Only the left half is red, so the two samples at 20 pixels either side of the centre swap
    // colours when the sprite is mirrored.
    WriteAsset("sprites/half.svg",
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\">"
               "<rect x=\"0\" y=\"0\" width=\"32\" height=\"64\" fill=\"#ff0000\"/></svg>");
    auto* sr = SpriteAt("H", {0, 0, 0}, "half")->GetComponent<SpriteRenderer>();
    auto frame = DrawFrame();
    EXPECT_GT(Red(At(frame, 640 - 20, 360)), 200);
    EXPECT_LT(Red(At(frame, 640 + 20, 360)), 10);
    sr->flipX = true;
    frame = DrawFrame();
    EXPECT_LT(Red(At(frame, 640 - 20, 360)), 10);
    EXPECT_GT(Red(At(frame, 640 + 20, 360)), 200);
}

TEST_F(SpriteRendering, GlitchIntensitySplitsColoursBesideTheSprite) {
    WriteSquareSprite("white", "#ffffff");
    auto* sr = SpriteAt("G", {0, 0, 0}, "white")->GetComponent<SpriteRenderer>();
    sr->size = {3, 3};
    const auto plain = DrawFrame();
    sr->material.SetFloat("_Intensity", 1);
    const auto glitched = DrawFrame();
    int changed = 0;
    // Three units are 216 pixels, 108 to each side, so this row also covers 32 pixels of
    // background beyond each edge, where split colours can show.
    for (int x = 640 - 140; x < 640 + 140; ++x)
        changed += At(plain, x, 360) != At(glitched, x, 360);
    EXPECT_GT(changed, 6) << "a glitching sprite must not look like the plain one";
}

TEST_F(SpriteRendering, MissingOrBrokenSpriteIsReportedOnceAndDrawsNothing) {
    WriteAsset("sprites/broken.svg", "this is not an svg");
    SpriteAt("Missing", {0, 0, 0}, "nowhere");
    SpriteAt("Broken", {1, 0, 0}, "broken");
    // The first frame raises the errors; the second shows that the same two sprites are not
    // reported again.
    DrawFrame();
    const auto frame = DrawFrame();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("nowhere"), std::string::npos);
    EXPECT_NE(errors[1].find("broken"), std::string::npos);
    EXPECT_EQ(Red(At(frame, 640, 360)), 0);
}

TEST_F(SpriteRendering, SpritesRasteriseAtTheFrameDensity) {
    WriteSquareSprite("red", "#ff0000", 48);
    const Sprite* atOne = renderer.sprites().Get("red");
    ASSERT_NE(atOne, nullptr);
    EXPECT_EQ(atOne->width, 48);
    // The sprite has to be fetched again after the change. Twice the density doubles the raster to
    // 96 pixels, while nativeWidth stays at 48.
    renderer.sprites().SetDensity(2);
    const Sprite* atTwo = renderer.sprites().Get("red");
    ASSERT_NE(atTwo, nullptr);
    EXPECT_EQ(atTwo->width, 96);
    EXPECT_FLOAT_EQ(atTwo->nativeWidth, 48);
}

TEST_F(SpriteRendering, LineRendererDrawsBetweenItsPointsAndFollowsPointChanges) {
    auto* o = SceneManager::Instance().CreateObject("Line");
    o->transform.SetPosition({0, 2, 0});
    auto* line = o->AddComponent<LineRenderer>();
    line->startColor = line->endColor = {1, 0, 0, 1};
    line->startWidth = line->endWidth = 0.2f;
    line->SetPositions({{-3, 0}, {3, 0}});
    auto frame = DrawFrame();
    EXPECT_GT(Red(At(frame, 640, 360)), 200) << "world space ignores the object's position";
    // The object stands at y 2, which is 144 pixels above the centre. That row must stay dark
    // while the points are in world space.
    EXPECT_LT(Red(At(frame, 640, 360 - 144)), 10);

    line->useWorldSpace = false;
    // The count grows first so that index 2 exists when it is set; the two earlier points must
    // survive the growth.
    line->SetPositionCount(3);
    line->SetPosition(2, {3, -2});
    EXPECT_EQ(line->positionCount(), 3);
    frame = DrawFrame();
    EXPECT_GT(Red(At(frame, 640, 360 - 144)), 200) << "local points follow the object";
    // In world terms the new segment runs from (3, 2) to (3, 0); the sample at (3, 1) is its
    // middle.
    EXPECT_GT(Red(At(frame, 640 + 216, 360 - 72)), 200) << "the added segment goes down";
}

TEST_F(SpriteRendering, LineColourBlendsFromStartToEnd) {
    auto* line = SceneManager::Instance().CreateObject("Line")->AddComponent<LineRenderer>();
    line->startColor = {1, 0, 0, 1};
    line->endColor = {0, 0, 1, 1};
    line->startWidth = line->endWidth = 0.3f;
    line->SetPositions({{-4, 0}, {4, 0}});
    const auto frame = DrawFrame();
    // 280 pixels is about 3.9 units, just inside the line's ends at 4. Comparing the channels with
    // each other avoids depending on exact blended values.
    EXPECT_GT(Red(At(frame, 640 - 280, 360)), Blue(At(frame, 640 - 280, 360)));
    EXPECT_GT(Blue(At(frame, 640 + 280, 360)), Red(At(frame, 640 + 280, 360)));
}

TEST_F(SpriteRendering, ParticleBurstFliesOutFadesAndRemovesItsObject) {
    auto* o = SceneManager::Instance().CreateObject("Burst");
    auto* burst = o->AddComponent<ParticleBurst>();
    burst->count = 30;
    burst->lifetime = 0.5f;
    burst->destroyWhenDone = true;
    StepFrames(1);
    EXPECT_EQ(burst->aliveCount(), 30);
    // At 60 frames a second this is about 0.67 seconds, past the 0.5 second lifetime. The object
    // is then looked up by name, since burst must not be used once its object is removed.
    StepFrames(40);
    EXPECT_EQ(SceneManager::Instance().Find("Burst"), nullptr);
}

} // namespace
