/*
 * Parses JSON timelines and checks what Input reports as they are played. Parse runs once; after
 * that each frame calls Input::BeginFrame and then Apply with the frame number, so that presses
 * and releases count for that frame. Input is shared by the whole process, so the tests that play
 * a timeline reset it before and after.
 */
#include "platform/InputTimeline.h"

#include "platform/Application.h"
#include "platform/Canvas.h"
#include "platform/RectTransform.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

using InputTimelineTest = EngineFixture;

TEST_F(InputTimelineTest, KeysAreHeldTappedAndReleasedOnTheirFrames) {
    InputTimeline timeline;
    std::string error;
    // The release is listed before the press on purpose: events act by frame number, not by their
    // place in the list.
    ASSERT_TRUE(timeline.Parse(R"({"events": [{"frame": 3, "release": "RightArrow"},
                                              {"frame": 1, "press": "RightArrow"},
                                              {"frame": 2, "key": "Space"}]})",
                               error))
        << error;
    Input::Reset();
    std::vector<std::string> seen;
    for (int64_t frame = 0; frame < 5; ++frame) {
        Input::BeginFrame();
        timeline.Apply(frame);
        // R means the arrow is held, J that Space went down in this frame, j that Space is held.
        // The "key" event of frame 2 lets go by itself in frame 3.
        seen.push_back(std::string(Input::GetKey(KeyCode::RightArrow) ? "R" : "-") +
                       (Input::GetKeyDown(KeyCode::Space) ? "J" : "-") +
                       (Input::GetKey(KeyCode::Space) ? "j" : "-"));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"---", "R--", "RJj", "---", "---"}));
    EXPECT_TRUE(timeline.finished(5));
    Input::Reset();
}

TEST_F(InputTimelineTest, BrokenTimelinesAreRefusedWithTheReason) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"[]", "expected a JSON object"},
        {R"({"events": [{"press": "A"}]})", "event 0: needs an integer \"frame\""},
        {R"({"events": [{"frame": 1, "press": "Hyperdrive"}]})", "event 0: unknown key"},
        {R"({"events": [{"frame": 1, "wiggle": true}]})", "needs one of press, release, key, click or tap"},
    };
    for (const auto& [text, reason] : cases) {
        InputTimeline timeline;
        std::string error;
        EXPECT_FALSE(timeline.Parse(text, error)) << text;
        // Matches a part of the message only, so the wording around the reason may change.
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    }
}

TEST_F(InputTimelineTest, AClickPressesAndReleasesAtTheCentreOfTheNamedObject) {
    Application::SetScreenSize(1280, 720);
    auto& sm = SceneManager::Instance();
    GameObject* canvas = sm.CreateObject("Canvas");
    canvas->AddComponent<Canvas>()->referenceResolution = {1280, 720};
    GameObject* button = sm.CreateObject("PlayButton", &canvas->transform);
    auto* rect = button->AddComponent<RectTransform>();
    rect->anchoredPosition = {100, -50};
    rect->sizeDelta = {200, 100};
    InputTimeline timeline;
    std::string error;
    ASSERT_TRUE(timeline.Parse(
        R"({"events": [{"frame": 0, "click": "PlayButton"}, {"frame": 1, "click": "Nope"}]})", error));
    Input::Reset();
    Input::BeginFrame();
    timeline.Apply(0);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // The canvas centre is (640, 360). The anchored offset (100, -50) has y pointing up while the
    // mouse position has it pointing down, which gives 740 and 360 + 50 = 410.
    EXPECT_NEAR(Input::mousePosition().x, 740, 0.5);
    EXPECT_NEAR(Input::mousePosition().y, 410, 0.5);
    Input::BeginFrame();
    timeline.Apply(1);
    // This release belongs to the click of frame 0. The unknown name passed Parse and is reported
    // only now, when its event is applied.
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("no UI object named 'Nope'"), std::string::npos);
    Input::Reset();
}

} // namespace
