/*
 * Checks which scene SetSceneByLevel opens from the saved level, the boss mark and whether the
 * story has been heard. Passing true reports the end of the story: it saves the heard mark and
 * goes on to the level. Passing false is an ordinary play, which opens the story only for level
 * one with no boss waiting.
 */
#include "persistence/SaveSystem.h"
#include "unit/gameplay/GameplayTestSupport.h"

#include <gtest/gtest.h>

namespace {

// A fresh install, its story not yet heard.
class FirstStartTest : public GameplayFixture {
  protected:
    void SetUp() override {
        GameplayFixture::SetUp();
        // The old store must be gone before the new one is made; assigning directly would build
        // the second while the first still exists.
        store.reset();
        store = std::make_unique<FreshSaveStore>(FreshSaveStore::Install::FirstStart);
        EnterScene("MainMenu");
        manager = Make("GameManager")->AddComponent<GameManager>();
    }
    static bool StoryHeard() {
        // On a fresh install the key is absent and the default, false, is returned.
        return SaveSystem::Instance().LoadData<bool>(SaveSystem::NARRATION_HEARD_KEY, false);
    }
    GameManager* manager = nullptr;
};

TEST_F(FirstStartTest, TheFirstPlayTellsTheStoryAndItsEndOpensLevelOne) {
    manager->SetSceneByLevel(false);
    EXPECT_EQ(CurrentScene(), "NarrationScene");
    EXPECT_FALSE(StoryHeard()) << "only the story's end or skip marks it";
    manager->SetSceneByLevel(true);
    EXPECT_EQ(CurrentScene(), "Gameplay");
    EXPECT_TRUE(StoryHeard());
    manager->SetSceneByLevel(false);
    EXPECT_EQ(CurrentScene(), "Gameplay") << "heard once is enough";
}

TEST_F(FirstStartTest, OnlyLevelOneWithoutABossMarkTellsTheStory) {
    struct Case {
        int32_t level, mark;
        const char* scene;
    };
    // The story is unheard in each row, so only the level or the mark can be what skips it. Level
    // 1 with mark -1 has its boss waiting and goes there.
    for (const Case& c :
         {Case{2, 1, "Gameplay2"}, Case{1, -1, "GameplaySuperBoss"}, Case{14, 13, "WinScene"}}) {
        P().Level.Set(c.level);
        P().SuperBossLevel.Set(c.mark);
        manager->SetSceneByLevel(false);
        EXPECT_EQ(CurrentScene(), c.scene) << c.level << "/" << c.mark;
        EXPECT_FALSE(StoryHeard());
    }
}

TEST_F(FirstStartTest, ResettingTheProgressTellsTheStoryAgain) {
    manager->SetSceneByLevel(true);
    ASSERT_TRUE(StoryHeard());
    // Clearing the save also drops the heard mark, so the next play starts with the story.
    SaveSystem::Instance().ClearAll();
    manager->SetSceneByLevel(false);
    EXPECT_EQ(CurrentScene(), "NarrationScene");
}

} // namespace
