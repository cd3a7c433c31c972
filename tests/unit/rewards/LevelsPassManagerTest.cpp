// The levels pass panel from the game's own template, against saves at different levels.
#include "rewards/LevelsPassManager.h"

#include "foundation/DebugSystem.h"
#include "persistence/ProgressSystem.h"
#include "platform/TextLabel.h"
#include "presentation/UISlideEffectView.h"
#include "support/RealSceneFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Runs the panel in the real scene and collects every debug line sent to the listener, so that
// tests can check what was logged as well as what is drawn.
class LevelsPassTest : public RealSceneFixture {
  protected:
    void SetUp() override {
        RealSceneFixture::SetUp();
        listener = DebugSystem::Instance().AddLineListener(
            [this](int32_t, const std::string& message, const std::string&) { lines.push_back(message); });
    }
    void TearDown() override {
        // The callback holds a pointer to this fixture while DebugSystem is shared between tests,
        // so it must be removed before the fixture goes away. Doing it ahead of the base TearDown
        // also keeps lines logged during the scene's teardown out.
        DebugSystem::Instance().RemoveLineListener(listener);
        RealSceneFixture::TearDown();
    }
    // The panel belongs to the scene; a test that opens several must destroy the earlier one
    // itself. The frame lets the new panel settle before the cells are read.
    GameObject* OpenPanel() {
        GameObject* panel = SceneManager::Instance().Instantiate(LevelsPassManager::CONTAINER_NAME, {}, {},
                                                                 &canvas->transform);
        Frame();
        return panel;
    }
    static GameObject* Cell(int level) {
        return SceneManager::Instance().Find("LevelCell" + std::to_string(level), true);
    }
    // Reads the lock icon's own active flag, so it can also be asked while the panel is closed.
    static bool Locked(int level) {
        return Cell(level)->transform.Find("LevelCellLockIcon")->gameObject().activeSelf();
    }
    static std::string Description(int level) {
        return Cell(level)->transform.Find("LevelDescription")->gameObject().GetComponent<TextLabel>()->text;
    }
    // Matches a part of a line, so callers may leave out whatever surrounds the text they look
    // for.
    bool LoggedText(const std::string& text) const {
        for (const std::string& line : lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;
    int listener = 0;
};

TEST_F(LevelsPassTest, PassedLevelsLoseTheirLockAndShowTheirNumber) {
    struct Case {
        int savedLevel;
        int firstLocked; // every level from here on keeps its lock
    };
    // The saved level is the one still to be passed, so it keeps its lock: 1 leaves all 13 locked,
    // 5 frees cells 1 to 4, and 14 frees the whole table.
    for (const Case c : {Case{1, 1}, Case{5, 5}, Case{14, 14}}) {
        SCOPED_TRACE(c.savedLevel);
        ProgressSystem::Instance().Level.Set(c.savedLevel);
        GameObject* panel = OpenPanel();
        auto* manager = panel->GetComponent<LevelsPassManager>();
        ASSERT_NE(manager, nullptr);
        ASSERT_EQ(manager->levelImages.size(), 13u);
        for (int n = 1; n <= 13; ++n) {
            SCOPED_TRACE(n);
            // Entries must be in ascending order of level, so level n is at index n - 1.
            EXPECT_EQ(manager->levelImages[static_cast<size_t>(n - 1)].first, n);
            const bool passed = n < c.firstLocked;
            EXPECT_EQ(Locked(n), !passed);
            // A passed cell shows its number with a trailing space ("3 "), a locked one shows
            // "Level 3".
            EXPECT_EQ(Description(n), passed ? std::to_string(n) + " " : "Level " + std::to_string(n));
        }
        // Cells are found by name across the scene, so the old panel must be gone before the next
        // pass, or its cells could be taken for the new ones.
        SceneManager::Instance().Destroy(*panel);
        Frame();
    }
}

TEST_F(LevelsPassTest, OpeningThePanelAgainRedrawsFromTheNewLevel) {
    ProgressSystem::Instance().Level.Set(2);
    GameObject* panel = OpenPanel();
    EXPECT_FALSE(Locked(1));
    EXPECT_TRUE(Locked(2));
    // The menu closes the panel through its slide and opens it by activating it again.
    panel->GetComponent<UISlideEffectView>()->makeHide();
    // Level 4 means 1 to 3 are passed, but changing the saved value redraws nothing; activating
    // the same panel again does.
    ProgressSystem::Instance().Level.Set(4);
    EXPECT_TRUE(Locked(3)) << "nothing redraws while the panel is closed";
    panel->SetActive(true);
    Frame();
    EXPECT_FALSE(Locked(3));
    EXPECT_EQ(Description(3), "3 ");
    EXPECT_TRUE(Locked(4));
    EXPECT_EQ(Description(4), "Level 4");
}

TEST_F(LevelsPassTest, CellsWithoutANumberOrAnIconAreLoggedAndLeftOut) {
    // A hand-made table: "Cell 12" is level 12, a name with no digit and a cell without its lock are
    // logged and skipped.
    GameObject* container = SceneManager::Instance().CreateObject("LevelsPassContainer");
    GameObject* scroll = SceneManager::Instance().CreateObject("ScrollView", &container->transform);
    GameObject* viewport = SceneManager::Instance().CreateObject("Viewport", &scroll->transform);
    GameObject* table = SceneManager::Instance().CreateObject("Table", &viewport->transform);
    // Builds a cell with its icon and, if asked, its lock. It never adds a description label,
    // which the drawing check at the end relies on.
    auto cell = [&](const std::string& name, bool withLock) {
        GameObject* o = SceneManager::Instance().CreateObject(name, &table->transform);
        SceneManager::Instance().CreateObject("LevelCellIcon", &o->transform);
        if (withLock) SceneManager::Instance().CreateObject("LevelCellLockIcon", &o->transform);
    };
    cell("Cell 12 (boss)", true);
    cell("CellWithoutNumber", true);
    cell("Cell7", false);
    // The manager is added last because it registers the cells as it is added: the checks follow
    // without a frame.
    auto* manager = container->AddComponent<LevelsPassManager>();
    ASSERT_EQ(manager->levelImages.size(), 1u);
    EXPECT_EQ(manager->levelImages[0].first, 12);
    EXPECT_TRUE(LoggedText("LevelsPassContainer wrong level number in CellWithoutNumber"));
    // One message covers either missing part, so it does not name the lock; its double space
    // belongs to the text being matched.
    EXPECT_TRUE(LoggedText("LevelCellIcon or LevelCellGreyIcon  not found in Cell7"));
    // No description label: the lock alone is drawn.
    ProgressSystem::Instance().Level.Set(13);
    // The level is changed after registration, so drawing is called by hand. 13 is above 12, so
    // the boss cell must lose its lock.
    manager->DisplayPassedLevels();
    EXPECT_FALSE(
        table->transform.Find("Cell 12 (boss)")->Find("LevelCellLockIcon")->gameObject().activeSelf());
}

TEST_F(LevelsPassTest, AMissingContainerOrTableIsLoggedAndNothingIsRegistered) {
    // This test makes no object with the container's name, so the lookup fails before any cell is
    // considered.
    GameObject* holder = SceneManager::Instance().CreateObject("Holder");
    auto* manager = holder->AddComponent<LevelsPassManager>();
    EXPECT_TRUE(manager->levelImages.empty());
    EXPECT_TRUE(LoggedText("LevelsPassContainer not found"));
}

TEST(LevelsPassLevelId, TheFirstRunOfDigitsIsTheLevel) {
    struct Case {
        const char* name;
        int32_t level;
    };
    // The result is a decimal number, so "03" gives 3, and digits after the first run are ignored:
    // "a1b2" gives 1. 99999999999 is larger than an int32_t can hold (2147483647) and gives -1,
    // the same answer as a name with no digits.
    for (const Case c : {Case{"LevelCell7", 7}, Case{"12", 12}, Case{"Cell 03 v2", 3}, Case{"a1b2", 1},
                         Case{"NoDigits", -1}, Case{"", -1}, Case{"L99999999999", -1}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LevelsPassManager::ExtractLevelId(c.name), c.level);
    }
}

} // namespace
