/*
 * Checks what the typewriter shows, plays and reports as frames pass. The fixture sets up the
 * audio, a background and a label, and the tests then call DoTypeTarget and step frames of 1/60 s,
 * so a moment in the typing is a frame count.
 */
#include "presentation/TypewriterEffect.h"

#include "unit/presentation/StoryTestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class TypewriterEffectTest : public StoryFixture {
  protected:
    void SetUp() override {
        StoryFixture::SetUp();
        EnterScene("Loading");
        MakeAudio();
        // The test hands the typewriter no pointers to these two objects, so they must exist under
        // these names before it is added.
        background = Make("targetBg");
        text = Label("LevelTargetText");
        typewriter = Make("Typewriter")->AddComponent<TypewriterEffect>();
    }
    GameObject* background = nullptr;
    TextLabel* text = nullptr;
    TypewriterEffect* typewriter = nullptr;
};

TEST_F(TypewriterEffectTest, TenCharactersInTwoSecondsOneEveryFifthOfASecond) {
    EXPECT_FALSE(background->activeSelf()) << "hidden until something is typed";
    EXPECT_FALSE(text->gameObject().activeSelf());
    audio->PlayMusic("Menu");
    typewriter->DoTypeTarget("0123456789");
    EXPECT_FLOAT_EQ(typewriter->delay, 0.2f);
    EXPECT_TRUE(background->activeSelf());
    EXPECT_TRUE(text->gameObject().activeSelf());
    EXPECT_FALSE(MusicPlaying()) << "typing stops the music";
    EXPECT_TRUE(EffectPlaying());
    EXPECT_TRUE(audio->sfxSource->loop());
    // Each 0.2 s (12 frames) one more character, always behind the cursor.
    for (int shown = 1; shown <= 10; ++shown) {
        EXPECT_EQ(text->text, std::string("0123456789").substr(0, static_cast<size_t>(shown)) + "_") << shown;
        EXPECT_FALSE(typewriter->isFinishTyping);
        // With ten characters shown the flag is still false; the last 12 frames let the final
        // delay pass, so typing ends at 2 s, not 1.8 s.
        StepFrames(12);
    }
    EXPECT_TRUE(typewriter->isFinishTyping);
    EXPECT_EQ(text->text, "0123456789_") << "the cursor stays at the end";
    EXPECT_FALSE(EffectPlaying()) << "the typing sound ends with the typing";
    EXPECT_TRUE(background->activeSelf());
}

TEST_F(TypewriterEffectTest, AnEmptyTextFinishesAtOnceButItsSoundRunsTheWholeDuration) {
    typewriter->DoTypeTarget("");
    EXPECT_TRUE(typewriter->isFinishTyping);
    EXPECT_EQ(text->text, "");
    EXPECT_TRUE(EffectPlaying()) << "the sound starts after the finished run";
    // 118 frames are 1.97 s and 121 are 2.02 s, so the two checks close in on the 2 s stop.
    StepFrames(118);
    EXPECT_TRUE(EffectPlaying());
    StepFrames(3);
    EXPECT_FALSE(EffectPlaying()) << "the delayed stop after the whole duration";
}

TEST_F(TypewriterEffectTest, ClearingAndDestroyingHideTheTarget) {
    typewriter->DoTypeTarget("Hello");
    // Half a second in, the word is still being typed, so the clearing interrupts a live run.
    StepFrames(30);
    typewriter->ClearTarget();
    EXPECT_FALSE(background->activeSelf());
    EXPECT_EQ(text->text, "");
    typewriter->DoTypeTarget("Again");
    EXPECT_EQ(text->text, "A_");
    // The background and label are separate objects that outlive the typewriter, so its
    // destruction has to hide them.
    SceneManager::Instance().Destroy(typewriter->gameObject());
    StepFrames(1);
    EXPECT_FALSE(background->activeSelf());
    EXPECT_FALSE(text->gameObject().activeSelf());
    EXPECT_FALSE(EffectPlaying());
}

} // namespace
