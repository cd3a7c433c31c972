/*
 * Puts one scaling component at a time on an object, steps frames at 60 a second and compares the
 * object's scale with the value worked out for that moment. The first three tests let the
 * component move by itself or after one starting call, while the orientation test changes the
 * screen size and calls the update directly.
 */
#include "foundation/DebugSystem.h"
#include "platform/Application.h"
#include "platform/GameObject.h"
#include "presentation/ImageOrientationScalerView.h"
#include "presentation/InfiniteScaleView.h"
#include "presentation/PulsateSceneObjectView.h"
#include "presentation/ScaleSceneObjectView.h"
#include "support/EngineFixture.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using ScaleViews = EngineFixture;

// The speed is along the straight line in three axes: from 1,1,1 to 2,2,2 is sqrt(3) units.
TEST_F(ScaleViews, InfiniteScaleGrowsAlongTheLineThenSnapsBack) {
    GameObject* o = SceneManager::Instance().CreateObject("Glow");
    o->AddComponent<InfiniteScaleView>();
    // At one unit a second, 52 frames cover 0.867 of the 1.732 units, which is half the line and
    // so a scale of 1.5. The full trip takes about 104 frames, so the 60 that follow include the
    // snap back.
    StepFrames(52);
    EXPECT_NEAR(o->transform.localScale().x, 1.5f, 0.03f);
    EXPECT_EQ(o->transform.localScale().x, o->transform.localScale().z);
    float largest = 0;
    bool snapped = false;
    for (int i = 0; i < 60; ++i) {
        StepFrames(1);
        largest = std::max(largest, o->transform.localScale().x);
        snapped = snapped || o->transform.localScale() == Vec3{1, 1, 1};
    }
    EXPECT_FLOAT_EQ(largest, 2.0f);
    EXPECT_TRUE(snapped);
}

TEST_F(ScaleViews, PulsateSwingsFivePercentOnceASecondAndKeepsAMirror) {
    GameObject* o = SceneManager::Instance().CreateObject("Heart");
    o->transform.SetLocalScale({2, 2, 1});
    o->AddComponent<PulsateSceneObjectView>();
    float low = 10, high = 0;
    for (int i = 0; i < 60; ++i) {
        StepFrames(1);
        low = std::min(low, o->transform.localScale().y);
        high = std::max(high, o->transform.localScale().y);
    }
    EXPECT_NEAR(low, 1.9f, 0.01f);
    EXPECT_NEAR(high, 2.1f, 0.01f);
    // With a negative x, the swing must change the size and keep the sign, so x and y stay equal
    // in magnitude.
    o->transform.SetLocalScale({-2, 2, 1});
    StepFrames(7);
    EXPECT_LT(o->transform.localScale().x, 0);
    EXPECT_FLOAT_EQ(-o->transform.localScale().x, o->transform.localScale().y);
}

TEST_F(ScaleViews, ScaleOnceGrowsOverTwoSecondsAndHides) {
    GameObject* o = SceneManager::Instance().CreateObject("Blast");
    auto* view = o->AddComponent<ScaleSceneObjectView>();
    // Switched off first, so that InitScale has to be what activates it.
    o->SetActive(false);
    view->InitScale();
    EXPECT_TRUE(o->activeSelf());
    EXPECT_FLOAT_EQ(o->transform.localScale().x, 0.01f);
    StepFrames(60);
    // Halfway from 0.01 to 2 is 0.01 + 1.99 / 2 = 1.005.
    EXPECT_NEAR(o->transform.localScale().x, 1.005f, 0.04f);
    StepFrames(61);
    EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(o->transform.localScale(), (Vec3{2, 2, 2}));
}

TEST_F(ScaleViews, OrientationScalerFollowsTheScreen) {
    GameObject* o = SceneManager::Instance().CreateObject("Banner");
    o->transform.SetLocalScale({1, 3, 1});
    auto* view = o->AddComponent<ImageOrientationScalerView>();
    std::vector<std::string> lines;
    auto& log = DebugSystem::Instance();
    const int id =
        log.AddLineListener([&](int32_t, const std::string& m, const std::string&) { lines.push_back(m); });
    // The screen size is shared by the whole program, so it is put back at the end.
    const int width = Application::screenWidth(), height = Application::screenHeight();
    Application::SetScreenSize(720, 1280);
    view->UpdateScaleByScreen();
    // Portrait changes x alone; y and z keep the values set above.
    EXPECT_EQ(o->transform.localScale(), (Vec3{2.5f, 3, 1}));
    Application::SetScreenSize(1280, 720);
    view->UpdateScaleByScreen();
    EXPECT_EQ(o->transform.localScale(), (Vec3{1, 3, 1}));
    Application::SetScreenSize(width, height);
    log.RemoveLineListener(id);
    EXPECT_EQ(lines, (std::vector<std::string>{"UpdateScaleByScreen SetPortraitScale",
                                               "UpdateScaleByScreen SetLandscapeScale"}));
}

} // namespace
