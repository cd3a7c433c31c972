/*
 * Runs the level manager through whole stretches of play and checks what it leaves behind: the
 * saved level, boss mark, lives and score, the requested scene, the HUD and the log. Most tests
 * enter a scene, build a level with MakeLevel, step one frame so that the manager starts, and only
 * then call GameLevelStart or move the player. The saved values outlive a scene change, which is
 * how the boss and game-over tests follow the player from one scene to the next. Messages are
 * compared word for word, so changing a log text in the game breaks tests here.
 */
#include "platform/ParticleBurst.h"
#include "presentation/AudioSystem.h"
#include "server_api/GameStatsSystem.h"
#include "unit/gameplay/GameplayTestSupport.h"

#include <gtest/gtest.h>

namespace {

class GameManagerTest : public GameplayFixture {};

// One saved state and its expected outcome. The sign and size of mark decide the status: below
// zero the boss is still to be fought, above the level it counts as beaten, and a smaller positive
// mark belongs to an earlier level. So 5/-5 goes to the boss, 4/7 is completed, and 6/5 is not.
struct SceneCase {
    int32_t level;
    int32_t mark;
    const char* scene;
    LevelStatus status;
};

TEST_F(GameManagerTest, SceneChoiceFollowsLevelAndBossMark) {
    const SceneCase cases[] = {
        {1, 0, "Gameplay", LevelStatus::NotCompleted},
        {2, 1, "Gameplay2", LevelStatus::NotCompleted},
        {13, 12, "Gameplay13", LevelStatus::NotCompleted},
        {5, -5, "GameplaySuperBoss", LevelStatus::CompletedWithoutSuperBoss},
        {4, 7, "Gameplay4", LevelStatus::CompletedWithSuperBoss},
        {6, 5, "Gameplay6", LevelStatus::NotCompleted},
    };
    EnterScene("MainMenu");
    auto* manager = Make("GameManager")->AddComponent<GameManager>();
    for (const auto& c : cases) {
        P().Level.Set(c.level);
        P().SuperBossLevel.Set(c.mark);
        EXPECT_EQ(manager->GetLevelStatusCompleted(), c.status) << c.level << "/" << c.mark;
        manager->SetSceneByLevel(false);
        EXPECT_EQ(CurrentScene(), c.scene) << c.level << "/" << c.mark;
    }
}

TEST_F(GameManagerTest, LevelStatusLogsItsName) {
    auto* manager = Make("GameManager")->AddComponent<GameManager>();
    // No level is set for this first call, because a negative mark settles the status. The next
    // two calls use level 2: mark 9 lies above it and mark 1 below it, so each of the three names
    // is logged once.
    P().SuperBossLevel.Set(-3);
    manager->GetLevelStatusCompleted();
    P().SuperBossLevel.Set(9);
    P().Level.Set(2);
    manager->GetLevelStatusCompleted();
    P().SuperBossLevel.Set(1);
    manager->GetLevelStatusCompleted();
    const auto infos = log->Infos();
    EXPECT_EQ(Count(infos, "LevelStatus CompletedWithoutSuperBoss"), 1);
    EXPECT_EQ(Count(infos, "LevelStatus CompletedWithSuperBoss"), 1);
    EXPECT_EQ(Count(infos, "LevelStatus NotCompleted"), 1);
}

TEST_F(GameManagerTest, LevelFourteenAlwaysEndsInTheWinScene) {
    EnterScene("MainMenu");
    auto* stats = Make("Stats")->AddComponent<GameStatsSystem>();
    auto* manager = Make("GameManager")->AddComponent<GameManager>();
    P().Level.Set(14);
    // The second round starts from the win scene itself and must land there again, without moving
    // the saved level past 14.
    for (int i = 0; i < 2; ++i) {
        manager->SetSceneByLevel(false);
        EXPECT_EQ(CurrentScene(), "WinScene");
        EXPECT_EQ(stats->lastActionId(), GameStatsSystem::ACTION_WIN);
    }
    EXPECT_EQ(P().Level.Get(), 14);
}

TEST_F(GameManagerTest, ProgressionCycleOfLevelFive) {
    P().Level.Set(5);
    EnterScene("Gameplay5");
    // The three coins placed here become the number of flashes that GameLevelStart counts.
    GameManager* manager = MakeLevel(3);
    StepFrames(1);
    manager->GameLevelStart();
    EXPECT_EQ(manager->GetCurrentFlashes(), 3);
    EXPECT_TRUE(manager->isGameStarted);
    for (int i = 0; i < 3; ++i)
        manager->DecrementCurrentFlashes(1);
    EXPECT_FLOAT_EQ(bar->fillAmount, 1.0f);
    // The chest: boss mark -5, then the boss scene.
    manager->NeedPassSuperBoss();
    manager->SetSceneByLevel(false);
    EXPECT_EQ(P().SuperBossLevel.Get(), -5);
    EXPECT_EQ(CurrentScene(), "GameplaySuperBoss");
    // This frame lets the requested scene change happen before the next MakeLevel. A new manager
    // made beside a living one would be destroyed, as SecondManagerIsDestroyed shows.
    StepFrames(1);

    // Every play request while the mark is negative goes back to the boss, with the boss target.
    GameManager* boss = MakeLevel(7);
    StepFrames(1);
    EXPECT_EQ(targetText->text, "Kill Super Boss of capacitor, using fire!");
    boss->GameLevelStart();
    // In the boss fight the count is a fixed 100 and the seven coins do not matter, so taking off
    // 5 fills the bar to 5 / 100 = 0.05.
    EXPECT_EQ(boss->startFlashesCount, 100);
    boss->DecrementCurrentFlashes(5);
    EXPECT_NEAR(bar->fillAmount, 0.05f, 1e-6f);

    // The boss dies: mark 5, level 6, the next level's scene.
    boss->PassedSuperBoss();
    // PassedSuperBoss turns the mark from -5 to 5 but leaves the level alone, so the test raises
    // it. With level 6 above mark 5 the new level counts as not completed and gets its own scene.
    P().Level.Inc(1);
    boss->SetSceneByLevel(false);
    EXPECT_EQ(P().SuperBossLevel.Get(), 5);
    EXPECT_EQ(P().Level.Get(), 6);
    EXPECT_EQ(CurrentScene(), "Gameplay6");
    EXPECT_EQ(boss->GetLevelStatusCompleted(), LevelStatus::NotCompleted);
}

TEST_F(GameManagerTest, BossOfLevelThirteenWinsTheGame) {
    P().Level.Set(13);
    P().SuperBossLevel.Set(-13);
    EnterScene("GameplaySuperBoss");
    GameManager* manager = MakeLevel(0);
    StepFrames(1);
    manager->PassedSuperBoss();
    // Raising level 13 gives 14, the level for which SetSceneByLevel picks the win scene.
    P().Level.Inc(1);
    manager->SetSceneByLevel(false);
    EXPECT_EQ(P().Level.Get(), 14);
    EXPECT_EQ(CurrentScene(), "WinScene");
}

TEST_F(GameManagerTest, FallWithThreeLivesReloadsTheSameScene) {
    P().Health.Set(3);
    EnterScene("Gameplay");
    auto* stats = Make("Stats")->AddComponent<GameStatsSystem>();
    GameManager* manager = MakeLevel(2, {1, 2, 0});
    StepFrames(1);
    manager->GameLevelStart();
    // Taken after EnterScene, so that the difference counts only the request caused by the fall.
    const size_t before = SceneRequests();
    player->transform.SetPosition({1, -15, 0});
    StepFrames(1);
    EXPECT_EQ(SceneRequests(), before) << "-15 itself is not a fall";
    // The limit is strict: -15 keeps the player in play and -15.01 costs a life. The fall takes
    // the lives from 3 to 2 and adds exactly one scene request, for the scene already being
    // played.
    player->transform.SetPosition({1, -15.01f, 0});
    SceneManager::Instance().Step(1.0 / 60);
    EXPECT_EQ(P().Health.Get(), 2);
    EXPECT_EQ(stats->lastActionId(), GameStatsSystem::ACTION_LOSE);
    EXPECT_EQ(SceneRequests(), before + 1);
    EXPECT_EQ(CurrentScene(), "Gameplay");
}

TEST_F(GameManagerTest, FallWithTheLastLifeRunsGameOverOnce) {
    P().Health.Set(1);
    EnterScene("Gameplay");
    GameManager* manager = MakeLevel(2, {1, 2, 0});
    StepFrames(1);
    manager->GameLevelStart();
    const size_t before = SceneRequests();
    player->transform.SetPosition({1, -20, 0});
    // Several frames pass after the fall, so a game over that ran again would show up as lives
    // below zero or as a second warning.
    StepFrames(3);
    EXPECT_EQ(P().Health.Get(), 0);
    EXPECT_TRUE(manager->isGameOver);
    EXPECT_FALSE(manager->isGameStarted);
    EXPECT_EQ(SceneRequests(), before) << "no scene is loaded";
    // The player has been put back where the level started, at 1, 2, instead of falling on from y
    // = -20.
    const Vec3 back = player->transform.position();
    EXPECT_FLOAT_EQ(back.x, 1);
    EXPECT_FLOAT_EQ(back.y, 2);
    int missingMenu = 0;
    for (const auto& w : log->Warnings())
        missingMenu += w.find("MarketingManager") != std::string::npos;
    // This scene has no game-over panel, so the game over leaves one warning naming
    // MarketingManager. The test with a panel expects no warnings at all.
    EXPECT_EQ(missingMenu, 1);
    // The next attempt starts with five lives.
    EXPECT_EQ(P().Health.Get(), 0);
    // The save store still holds 0 lives here. Entering the scene again and running the new
    // manager's first frame must bring them to 5.
    EnterScene("Gameplay");
    MakeLevel(2);
    StepFrames(1);
    EXPECT_EQ(P().Health.Get(), 5);
}

TEST_F(GameManagerTest, TargetTextAndSymbol) {
    P().Level.Set(1);
    EnterScene("Gameplay");
    MakeLevel(0);
    StepFrames(1);
    EXPECT_EQ(targetText->text,
              "Collect all flashes. Avoid all Connectors are dangerous and cause interference "
              "when connected.");
    EXPECT_EQ(symbol->sprite, "all-symbols_0");
}

TEST_F(GameManagerTest, TargetFallbackWithoutATableEntry) {
    // Level 14 has no target text, so the label keeps the fixed opening words and the spaces
    // between the empty parts, and the error names the level.
    P().Level.Set(14);
    EnterScene("Gameplay");
    MakeLevel(0);
    StepFrames(1);
    EXPECT_EQ(targetText->text, "Collect all flashes.   ");
    EXPECT_EQ(Count(log->Errors(), "text for DisplayTarget not created for level:14"), 1);
}

TEST_F(GameManagerTest, MissingSymbolSpriteIsReported) {
    EnterScene("Gameplay");
    GameManager* manager = MakeLevel(0);
    // The list has to be emptied before the manager starts. OnStart is called by hand and no frame
    // is stepped, so the lookup runs once and leaves one error.
    manager->levelSymbols.clear();
    manager->OnStart();
    EXPECT_EQ(Count(log->Errors(), "Sprite   all-symbols_0 not found!"), 1);
}

TEST_F(GameManagerTest, GameOverWithoutTheLeaderboardShowsTheHudsPanelAndTheEffectAtThePlayer) {
    P().Health.Set(1);
    EnterScene("Gameplay");
    GameObject* panel = Make(GameManager::GAME_OVER_PANEL);
    // The panel begins inactive, so finding it active later proves that the game over showed it.
    panel->SetActive(false);
    GameManager* manager = MakeLevel(1, {1, 2, 0});
    // The effect rides on the player, as in the level scenes.
    vfx->transform.SetParent(&player->transform, false);
    auto* burst = vfx->AddComponent<ParticleBurst>();
    // The sparks must come from the effect object being switched on, not from the burst's own
    // start.
    burst->playOnStart = false;
    burst->playOnEnable = true;
    burst->local = true;
    StepFrames(1);
    manager->GameLevelStart();
    EXPECT_FALSE(panel->activeSelf());
    player->transform.SetPosition({1, -20, 0}); // the last life falls out of the world
    StepFrames(2);
    EXPECT_TRUE(manager->isGameOver);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(log->Warnings().empty());
    // The player is back at the start, and so are the sparks the game over showed.
    ASSERT_GT(burst->aliveCount(), 0);
    // The player died at y = -20, but the sparks must lie within half a unit of the restored
    // position 1, 2. Sparks left behind at the place of the fall would fail here.
    for (Vec2 spark : burst->SparkPositions()) {
        EXPECT_NEAR(spark.x, 1, 0.5f);
        EXPECT_NEAR(spark.y, 2, 0.5f);
    }
}

TEST_F(GameManagerTest, AScoreStepAtTheMaximumWinsTheGame) {
    EnterScene("Gameplay");
    GameObject* audioObject = Make("Audio");
    audioObject->AddComponent<AudioSystem>(); // without clips: every play reports the name it was asked for
    MakeLevel(0);
    StepFrames(1);
    auto& score = P().Score;
    // Starts one below the maximum: the first step only reaches it, and the win comes from the
    // next step, taken when the score is already full.
    score.Set(score.GetMaxProgress() - 1);
    score.Inc(1); // reaches the maximum: no win yet
    EXPECT_EQ(CurrentScene(), "Gameplay");
    score.Inc(1);
    EXPECT_EQ(CurrentScene(), "WinScene");
    const auto errors = log->Errors();
    EXPECT_EQ(Count(errors, "PlaySFX() Sound SFX Not Found in collection:Win"), 1);
    EXPECT_EQ(Count(errors, "PlayMusic(). Not Found in collection: Menu"), 1);
    // Once the level manager has gone, nothing listens any more.
    SceneManager::Instance().ProcessPendingLoad();
    EnterScene("Gameplay");
    // Repeats the step that won before, now in a scene without a manager. The number of requests
    // for the Win sound must stay at one.
    score.Inc(1);
    SceneManager::Instance().ProcessPendingLoad();
    EXPECT_EQ(Count(log->Errors(), "PlaySFX() Sound SFX Not Found in collection:Win"), 1);
}

TEST_F(GameManagerTest, FlashBar) {
    EnterScene("Gameplay");
    GameManager* manager = MakeLevel(10);
    StepFrames(1);
    EXPECT_FLOAT_EQ(bar->fillAmount, 0);
    manager->GameLevelStart();
    // One of ten flashes is gone, so the bar shows 1 / 10.
    manager->DecrementCurrentFlashes(1);
    EXPECT_NEAR(bar->fillAmount, 0.1f, 1e-6f);
    // Passing true makes the manager count the coins in the scene again. DecrementCurrentFlashes
    // lowered only the number and removed no coin, so the recount finds ten of ten left and the
    // bar falls back to 0.
    manager->DisplayScoreLeft(true);
    EXPECT_NEAR(bar->fillAmount, 0.0f, 1e-6f) << "all ten coins are still in the scene";
}

TEST_F(GameManagerTest, LevelWithoutFlashesStartsAtZero) {
    EnterScene("Gameplay");
    GameManager* manager = MakeLevel(0);
    StepFrames(1);
    manager->GameLevelStart();
    EXPECT_EQ(manager->GetCurrentFlashes(), 0);
    // With no flashes the collected share would be 0 / 0. The bar has to read 0, and a NaN would
    // fail this comparison.
    EXPECT_FLOAT_EQ(bar->fillAmount, 0);
}

TEST_F(GameManagerTest, StartHidesTargetAndInstruction) {
    EnterScene("Gameplay");
    GameManager* manager = MakeLevel(1);
    StepFrames(1);
    EXPECT_FALSE(manager->isGameStarted);
    manager->GameLevelStart();
    // After the start, Find no longer returns either object, which is how the test sees that they
    // are hidden.
    EXPECT_FALSE(SceneManager::Instance().Find("TargetInfo"));
    EXPECT_FALSE(SceneManager::Instance().Find("Instruction"));
    EXPECT_EQ(Count(log->Infos(), "GameLevelStart: startFlashesCount=1"), 1);
    EXPECT_EQ(Count(log->Infos(), "GameLevelStart: currentFlashesCount=1"), 1);
}

TEST_F(GameManagerTest, PlayerEffectShowsForOneSecond) {
    EnterScene("Gameplay");
    MakeLevel(0);
    StepFrames(1);
    EXPECT_TRUE(vfx->activeSelf());
    // One second is 60 frames, and one more leaves room for the hiding itself.
    StepFrames(61);
    EXPECT_FALSE(vfx->activeSelf());
}

TEST_F(GameManagerTest, PlayerEffectBurstsEveryTimeItIsShown) {
    EnterScene("Gameplay");
    GameManager* manager = MakeLevel(0);
    auto* burst = vfx->AddComponent<ParticleBurst>();
    burst->playOnStart = false;
    burst->playOnEnable = true;
    burst->lifetime = 0.5f;
    StepFrames(1);
    // after it has hidden itself, while it is still showing, and long after
    for (int gap : {70, 10, 200}) {
        StepFrames(gap);
        // Sparks live 0.5 s, or 30 frames. After a gap of 10 the burst of the previous round is
        // still fully alive, while after 70 or 200 frames none is left.
        EXPECT_EQ(burst->aliveCount(), gap == 10 ? burst->count : 0) << gap;
        manager->ShowPlayerVfx();
        EXPECT_TRUE(vfx->activeSelf());
        StepFrames(1);
        // The number equals one burst even when the effect was shown again while sparks were still
        // flying, so a new burst replaces the old one and does not add to it.
        EXPECT_EQ(burst->aliveCount(), burst->count) << "shown again after " << gap << " frames";
    }
}

TEST_F(GameManagerTest, SecondManagerIsDestroyed) {
    EnterScene("Gameplay");
    GameManager* first = MakeLevel(0);
    Make("Other")->AddComponent<GameManager>();
    StepFrames(1);
    // The manager that came first keeps its place as Instance, and the later one gives way.
    EXPECT_EQ(GameManager::Instance.get(), first);
}

TEST_F(GameManagerTest, MissingPlayerWarnsOnlyInGameplayScenes) {
    EnterScene("MainMenu");
    Make("GameManager")->AddComponent<GameManager>();
    StepFrames(1);
    EXPECT_TRUE(log->Warnings().empty());
    EXPECT_TRUE(log->Errors().empty());
    EnterScene("Gameplay");
    Make("GameManager")->AddComponent<GameManager>();
    StepFrames(1);
    // The log runs on through both scenes, so a count of one also confirms that the bare manager
    // in the menu added nothing.
    EXPECT_EQ(Count(log->Warnings(), "VfxPlayer or player not found!"), 1);
    EXPECT_EQ(Count(log->Errors(), "CountLeftFlashesGO is null or Slider component not found"), 1);
}

} // namespace
