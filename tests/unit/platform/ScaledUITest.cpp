#include "unit/platform/UITestSupport.h"

namespace {

class ScaledUITest : public UIFixture {};

// A chosen menu button grows around its pivot: it is drawn, hit and framed larger, children and all,
// while the elements beside it keep their places.
TEST_F(ScaledUITest, AScaledElementGrowsAroundItsPivotWithItsChildren) {
    GameObject* big = Element("Big", {640, 360}, {100, 100});
    GameObject* inner = Element("Inner", {660, 360}, {20, 20}, big);
    GameObject* beside = Element("Beside", {800, 360}, {100, 100});
    big->transform.SetLocalScale({1.25f, 1.25f, 1.25f});

    const ScreenRect r = big->GetComponent<RectTransform>()->ScreenRectangle();
    EXPECT_FLOAT_EQ(r.w, 125);
    EXPECT_FLOAT_EQ(r.x + r.w / 2, 640);
    EXPECT_FLOAT_EQ(r.y + r.h / 2, 360);
    // The child sits 20 from the centre: 25 once scaled, and a quarter larger.
    const ScreenRect c = inner->GetComponent<RectTransform>()->ScreenRectangle();
    EXPECT_FLOAT_EQ(c.x + c.w / 2, 665);
    EXPECT_FLOAT_EQ(c.w, 25);
    EXPECT_FLOAT_EQ(beside->GetComponent<RectTransform>()->ScreenRectangle().w, 100);

    // 58 pixels right of the centre lies outside the unscaled element, inside the scaled one.
    EXPECT_EQ(UIEventSystem::Raycast({640 + 58, 330}), big);
    EXPECT_EQ(UIEventSystem::Raycast({665, 360}), inner);
    big->transform.SetLocalScale({1, 1, 1});
    EXPECT_NE(UIEventSystem::Raycast({640 + 58, 330}), big);
}

} // namespace
