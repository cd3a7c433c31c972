/*
 * Steps the story screen frame by frame and checks what it shows, when it leaves for the level,
 * and what it saves and logs. The fixture registers seven voices of known length, MakeScreen
 * builds a scene around one controller, and RunToSceneChange records the label's text per frame,
 * so clip lengths can be checked as frame counts at 60 frames a second. The label and button
 * pointers belong to the current scene and must not be used once another scene has replaced it.
 */
#include "presentation/NarrativeController.h"

#include "persistence/SaveSystem.h"
#include "platform/Input.h"
#include "unit/presentation/StoryTestSupport.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Seconds per voice, in sentence order. Neighbours differ, so a sentence paired with the wrong
// clip shows up as a wrong frame count. Together they last 6.5 seconds, or 390 frames.
const std::vector<double> LENGTHS = {0.5, 1.0, 0.25, 2.0, 0.75, 1.5, 0.5};

class NarrativeControllerTest : public StoryFixture {
  protected:
    void SetUp() override {
        StoryFixture::SetUp();
        // Names start at V1 while the index starts at 0, so V3 gets LENGTHS[2], a quarter of a
        // second.
        for (size_t i = 0; i < LENGTHS.size(); ++i)
            Voice("V" + std::to_string(i + 1), LENGTHS[i]);
    }
    // The story screen as the scene builds it: text, skip button, audio, level manager, controller.
    NarrativeController* MakeScreen(const std::vector<std::string>& clips,
                                    const std::string& scene = "NarrationScene", bool withButton = true) {
        EnterScene(scene);
        MakeAudio();
        text = Label("NarrationText");
        // The button has to exist before the controller is added, because the controller looks for
        // it at that moment: a missing button is already logged before any frame is stepped.
        if (withButton) skip = Make("SkipNarrationButton")->AddComponent<Button>();
        Make("GameManager")->AddComponent<GameManager>();
        auto* controller = Make("Narration")->AddComponent<NarrativeController>();
        // The clip list is set after the component exists but before the first frame. The
        // controller compares its count with the sentences once frames run, so setting it here is
        // early enough.
        controller->SetAudioClipNames(clips);
        return controller;
    }
    static std::vector<std::string> SevenVoices() { return {"V1", "V2", "V3", "V4", "V5", "V6", "V7"}; }
    // Frames until the scene flow asks for another scene, with the text shown at each frame.
    std::vector<std::string> RunToSceneChange(int limit) {
        // Holds one entry per stepped frame, so its size is the running time in frames. Reaching
        // the limit ends the loop without an error, which is why callers check CurrentScene
        // themselves.
        std::vector<std::string> shown;
        for (int i = 0; i < limit && CurrentScene() == "NarrationScene"; ++i) {
            StepFrames(1);
            // The frame that changes the scene has taken the label with the old one.
            if (CurrentScene() != "NarrationScene") {
                // The empty entry still counts the last frame but matches none of the sentences.
                shown.push_back("");
                text = nullptr;
                break;
            }
            shown.push_back(text->text);
        }
        return shown;
    }
    static int FramesShowing(const std::vector<std::string>& shown, const std::string& sentence) {
        return static_cast<int>(std::count(shown.begin(), shown.end(), sentence));
    }
    static bool StoryHeard() {
        return SaveSystem::Instance().LoadData<bool>(SaveSystem::NARRATION_HEARD_KEY, false);
    }

    TextLabel* text = nullptr;
    Button* skip = nullptr;
};

// Pieces are cut at each '|' and lose the spaces and line breaks at their ends, while those inside
// a sentence stay, such as the break and space before "disappeared".
TEST_F(NarrativeControllerTest, TheStoryIsSevenTrimmedSentences) {
    const std::vector<std::string> sentences =
        NarrativeController::SplitSentences(NarrativeController::NARRATIVE_TEXT);
    ASSERT_EQ(sentences.size(), 7u);
    EXPECT_EQ(sentences[0], "After the Great Reset, the world fell into chaos.\nCities became ruins and "
                            "professions...\n disappeared...");
    EXPECT_EQ(sentences[3], "You are one of the few who decided to restore what was lost.\nIn game, you will "
                            "have to remember");
    EXPECT_EQ(sentences[6], "Then let's begin!");
    // Empty pieces are kept, so a clip list still lines up with them.
    EXPECT_EQ(NarrativeController::SplitSentences(" a |\n|b"), (std::vector<std::string>{"a", "", "b"}));
}

TEST_F(NarrativeControllerTest, EachSentenceStaysForItsClipThenTheLevelFollows) {
    MakeScreen(SevenVoices());
    const std::vector<std::string> shown = RunToSceneChange(60 * 10);
    const std::vector<std::string> sentences =
        NarrativeController::SplitSentences(NarrativeController::NARRATIVE_TEXT);
    // The first sentence is up before the first frame's step; every other comes when its voice does.
    for (size_t i = 0; i < sentences.size(); ++i) {
        // Adding 0.5 rounds to the nearest frame: the third clip gives 0.25 * 60 + 0.5 = 15.5, so
        // 15 frames. The first gives 30 less 1, because its text is up before recording starts.
        const int expected = static_cast<int>(LENGTHS[i] * 60 + 0.5) - (i == 0 ? 1 : 0);
        EXPECT_NEAR(FramesShowing(shown, sentences[i]), expected, 1) << "sentence " << i + 1;
    }
    double total = 0;
    for (double l : LENGTHS)
        total += l;
    EXPECT_NEAR(static_cast<double>(shown.size()), total * 60, 2);
    EXPECT_EQ(CurrentScene(), "Gameplay");
    EXPECT_TRUE(StoryHeard()) << "the story's end marks it heard";
    EXPECT_TRUE(log->Errors().empty());
}

TEST_F(NarrativeControllerTest, SkipStopsMusicAndVoiceAndOpensTheLevel) {
    MakeScreen(SevenVoices());
    audio->PlayMusic("Menu");
    // Ten frames are a sixth of a second, well inside the first voice's half second, so there is
    // speech left to cut off.
    StepFrames(10);
    EXPECT_TRUE(EffectPlaying()) << "the first voice speaks";
    EXPECT_TRUE(MusicPlaying());
    // No frame is stepped after the click, so stopping the sound, saving and changing the scene
    // must all happen inside the click itself.
    skip->Click();
    EXPECT_FALSE(EffectPlaying());
    EXPECT_FALSE(MusicPlaying());
    EXPECT_EQ(CurrentScene(), "Gameplay");
    EXPECT_TRUE(StoryHeard());
}

TEST_F(NarrativeControllerTest, EscapeSkipsLikeTheButton) {
    MakeScreen(SevenVoices());
    StepFrames(5);
    Input::BeginFrame();
    // The key goes down and up again before the frame is stepped, so the skip must react to the
    // press and not to the key still being held.
    Input::SetKey(KeyCode::Escape, true);
    Input::SetKey(KeyCode::Escape, false);
    StepFrames(1);
    EXPECT_EQ(CurrentScene(), "Gameplay");
}

TEST_F(NarrativeControllerTest, ClipsThatDoNotMatchTheSentencesShowNothing) {
    struct Case {
        const char* name;
        std::vector<std::string> clips;
        bool set;
    };
    const Case cases[] = {
        {"six clips", {"V1", "V2", "V3", "V4", "V5", "V6"}, true},
        {"eight clips", {"V1", "V2", "V3", "V4", "V5", "V6", "V7", "V1"}, true},
        {"no list", {}, false},
    };
    for (const Case& c : cases) {
        EnterScene("NarrationScene");
        MakeAudio();
        text = Label("NarrationText");
        Make("GameManager")->AddComponent<GameManager>();
        auto* controller = Make("Narration")->AddComponent<NarrativeController>();
        if (c.set) controller->SetAudioClipNames(c.clips);
        // Clearing after the setup leaves just what the frames log. Comparing the whole error list
        // then also proves that the mismatch is reported once and not on each of the 120 frames.
        log->lines.clear();
        StepFrames(120);
        EXPECT_EQ(log->Errors(), (std::vector<std::string>{
                                     "NarrativeController: audioClipNames count must match sentence count."}))
            << c.name;
        EXPECT_EQ(text->text, "") << c.name;
        EXPECT_EQ(CurrentScene(), "NarrationScene") << c.name << ": the screen stays, only skip leaves it";
        // Each case needs a scene of its own; a controller left over from the case before could
        // log a second error.
        SceneManager::Instance().Reset();
    }
}

TEST_F(NarrativeControllerTest, AMissingClipSkipsItsSentenceWithoutWaiting) {
    std::vector<std::string> clips = SevenVoices();
    clips[2] = "NoSuchVoice";
    MakeScreen(clips);
    const std::vector<std::string> shown = RunToSceneChange(60 * 10);
    const std::vector<std::string> sentences =
        NarrativeController::SplitSentences(NarrativeController::NARRATIVE_TEXT);
    EXPECT_EQ(FramesShowing(shown, sentences[2]), 0);
    EXPECT_NEAR(FramesShowing(shown, sentences[3]), LENGTHS[3] * 60, 1)
        << "the next one follows the second at once";
    double total = 0;
    // Without the third clip 6.25 seconds remain, about 375 frames. Had the controller waited for
    // the missing voice, the count would be larger.
    for (size_t i = 0; i < LENGTHS.size(); ++i)
        total += i == 2 ? 0 : LENGTHS[i];
    EXPECT_NEAR(static_cast<double>(shown.size()), total * 60, 2);
    EXPECT_EQ(CurrentScene(), "Gameplay");
}

TEST_F(NarrativeControllerTest, InAnotherSceneTheControllerDoesNothing) {
    MakeScreen(SevenVoices(), "MainMenu");
    // Nine seconds is longer than the whole 6.5 second story, so a story started by mistake would
    // have shown text or changed the scene by now.
    StepFrames(60 * 9);
    Input::BeginFrame();
    Input::SetKey(KeyCode::Escape, true);
    Input::SetKey(KeyCode::Escape, false);
    StepFrames(1);
    EXPECT_EQ(text->text, "");
    EXPECT_EQ(CurrentScene(), "MainMenu");
    EXPECT_FALSE(EffectPlaying());
    EXPECT_TRUE(log->Errors().empty());
}

TEST_F(NarrativeControllerTest, MissingObjectsAreReportedAndTheRestGoesOn) {
    // No skip button: an info line, and the story still runs to the level.
    MakeScreen(SevenVoices(), "NarrationScene", false);
    const std::vector<std::string> infos = log->Infos();
    EXPECT_EQ(std::count(infos.begin(), infos.end(), "SkipNarrationButton button not exist"), 1);
    RunToSceneChange(60 * 10);
    EXPECT_EQ(CurrentScene(), "Gameplay");
    SceneManager::Instance().Reset();

    // No text object: an error naming it, and the screen stands.
    EnterScene("NarrationScene");
    MakeAudio();
    Make("GameManager")->AddComponent<GameManager>();
    Make("Narration")->AddComponent<NarrativeController>()->SetAudioClipNames(SevenVoices());
    log->lines.clear();
    StepFrames(60 * 9);
    EXPECT_EQ(log->Errors(),
              (std::vector<std::string>{"NarrativeController: Object with name NarrationText not found!"}));
    EXPECT_EQ(CurrentScene(), "NarrationScene");
}

} // namespace
