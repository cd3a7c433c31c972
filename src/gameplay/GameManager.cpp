/*
 * Takes a level from showing its target to a win or a loss. OnCreated claims the shared Instance
 * and finds the scene's objects, OnStart subscribes to the health and score events, and
 * GameLevelStart counts the flashes and sets isGameStarted, which lets OnFrame look for falls. A
 * loss comes from a fall or from the health event, and both end in GameOver, which isGameOver
 * limits to one run. SetSceneByLevel chooses the next scene from Level and SuperBossLevel, where a
 * negative SuperBossLevel means a boss fight is still owed.
 */
#include "gameplay/GameManager.h"

#include "account/HiddenShareResult.h"
#include "foundation/BalanceSystem.h"
#include "foundation/DebugSystem.h"
#include "foundation/SceneObjectNamesEnum.h"
#include "foundation/SceneSystem.h"
#include "foundation/ScenesEnum.h"
#include "gameplay/GameplayLinks.h"
#include "persistence/ProgressSystem.h"
#include "persistence/SaveSystem.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/TextLabel.h"
#include "platform/UIImage.h"
#include "presentation/AudioClipsEnum.h"
#include "presentation/AudioSystem.h"
#include "server_api/GameStatsSystem.h"

namespace {
const auto reg = ComponentType<GameManager>("GameManager").Field("levelSymbols", &GameManager::levelSymbols);

DebugSystem& Log() {
    return DebugSystem::Instance();
}
// Statistics are optional: without a GameStatsSystem the action is dropped and play goes on.
void SaveAction(int32_t actionId) {
    if (auto* stats = GameStatsSystem::Instance.get()) stats->SaveStartAction(actionId, "");
}
void SetStatsStarted(bool value) {
    if (auto* stats = GameStatsSystem::Instance.get()) stats->SetGameStarted(value);
}
} // namespace

void GameManager::OnCreated() {
    // The first manager keeps Instance. A second one destroys its own object and leaves before it
    // looks anything up.
    if (Instance && Instance.get() != this) {
        SceneManager::Instance().Destroy(gameObject());
        return;
    }
    Instance = this;
    auto& scenes = SceneManager::Instance();
    player = scenes.FindWithTag(TagsEnum::PLAYER);
    // Kept so that GameOver can put the player back here; it stays at the origin when the scene
    // has no player.
    startPlayerPosition = player ? player->transform.position() : Vec3{};
    playerVfx = scenes.FindWithTag(TagsEnum::VFX_PLAYER);
    instruction = scenes.Find(ObjectNamesEnum::INSTRUCTION);
    countLeftFlashesGO = scenes.Find(ObjectNamesEnum::COUNT_LEFT_FLASHES);
    // Menus carry a manager but need no player, so only gameplay scenes get the warning.
    if ((!player || !playerVfx) && SceneSystem::Instance().isGamePlayScene())
        Log().Warning("VfxPlayer or player not found!");
}

void GameManager::OnStart() {
    // A duplicate turned away by OnCreated must not go further, or it would subscribe a second
    // time and react to the same events.
    if (Instance.get() != this) return;
    auto& progress = ProgressSystem::Instance();
    // Zero health left from a lost game is reset before the subscription below, so this manager's
    // own handler does not see the change.
    if (progress.Health.Get() == 0) progress.Health.SetDefaultProgress();
    startFlashesCount = 0;
    currentFlashesCount = 0;
    DisplayTarget();
    ShowPlayerVfx();
    // Both handlers hold a Ref and test it, so an event that arrives after the manager is gone
    // does nothing.
    healthSubscription =
        progress.Health.OnProgressUpdated.Subscribe([self = Ref<GameManager>(this)](int32_t v) {
            if (self) self->OnHealthUpdatedEvent(v);
        });
    winSubscription = progress.Score.OnWinReached.Subscribe([self = Ref<GameManager>(this)] {
        if (self) self->OnWinReached();
    });
    DisplayScoreLeft(false);
}

void GameManager::OnDestroyed() {
    auto& progress = ProgressSystem::Instance();
    // An id of 0 means not subscribed, which is the case for a duplicate that left OnStart early.
    if (healthSubscription) progress.Health.OnProgressUpdated.Unsubscribe(healthSubscription);
    if (winSubscription) progress.Score.OnWinReached.Unsubscribe(winSubscription);
    healthSubscription = 0;
    winSubscription = 0;
    // The hide calls from ShowPlayerVfx capture a plain this, so they must not outlive the
    // manager.
    CancelAllCalls();
    StopAllRoutines();
}

// A fall below y = -15 costs one life. Falling with 3 lives leaves 2, records a loss and loads the
// scene for the saved progress; falling with the last one ends the game. Nothing is checked before
// GameLevelStart or after GameOver.
void GameManager::OnFrame() {
    if (!isGameStarted || !player) return;
    if (player->transform.position().y >= FALL_LIMIT_Y) return;
    auto& health = ProgressSystem::Instance().Health;
    health.Dec(1);
    // If the health event has already ended the game, this GameOver returns at once on isGameOver;
    // the return below keeps the scene from being reloaded over the game-over screen.
    if (health.IsZero()) {
        GameOver();
        return;
    }
    SaveAction(GameStatsSystem::ACTION_LOSE);
    SetSceneByLevel(false);
}

// Reads the mark left by NeedPassSuperBoss or PassedSuperBoss. A mark of -4 means the boss is
// still to be beaten, whatever the level. A mark of 4 gives CompletedWithSuperBoss while Level is
// below 4, and NotCompleted from level 4 on. The initial 0 gives NotCompleted for levels from 0
// up.
LevelStatus GameManager::GetLevelStatusCompleted() {
    auto& progress = ProgressSystem::Instance();
    const int32_t mark = progress.SuperBossLevel.Get();
    if (mark < 0) {
        Log().Log("LevelStatus CompletedWithoutSuperBoss");
        return LevelStatus::CompletedWithoutSuperBoss;
    }
    if (progress.Level.Get() < mark) {
        Log().Log("LevelStatus CompletedWithSuperBoss");
        return LevelStatus::CompletedWithSuperBoss;
    }
    Log().Log("LevelStatus NotCompleted");
    return LevelStatus::NotCompleted;
}

// The order of the tests matters: the narration comes first, then the end of the game, then an
// owed boss fight, and last the level's own scene.
void GameManager::SetSceneByLevel(bool isSkipNarration) {
    if (auto* audio = AudioSystem::Instance.get()) audio->StopMusic();
    auto& save = SaveSystem::Instance();
    const int32_t level = ProgressSystem::Instance().Level.Get();
    if (isSkipNarration) {
        // Skipping counts as having heard the story, so later calls with false do not open it
        // either.
        save.SaveData<bool>(SaveSystem::NARRATION_HEARD_KEY, true);
    } else if (level == 1 && ProgressSystem::Instance().SuperBossLevel.Get() == 0 &&
               !save.LoadData<bool>(SaveSystem::NARRATION_HEARD_KEY, false)) {
        // A fresh install's first start tells the story; the story's end comes back here.
        SceneSystem::Instance().SetScene(std::string(ScenesEnum::NARRATION_SCENE));
        return;
    }
    // Tested before the boss status, so past level 13 the game is won even if a boss mark is still
    // negative.
    if (level > 13) {
        GameWin();
        return;
    }
    // The default serves level 1 and below. Levels 2 to 13 read the table at level - 1, so level 2
    // takes entry 1 and level 13 takes entry 12; the range test keeps the index inside those
    // bounds.
    std::string scene = ScenesEnum::GAMEPLAY_SCENE;
    if (GetLevelStatusCompleted() == LevelStatus::CompletedWithoutSuperBoss)
        scene = ScenesEnum::GAMEPLAY_SCENE_SUPER_BOSS;
    else if (level >= 2 && level <= 13)
        scene = std::string(ScenesEnum::gameplayScenes[static_cast<size_t>(level - 1)]);
    SceneSystem::Instance().SetScene(scene);
}

void GameManager::NeedPassSuperBoss() {
    auto& progress = ProgressSystem::Instance();
    // The sign carries the state and needs a level above 0: at level 0 the mark would be 0 and no
    // boss would be asked for.
    progress.SuperBossLevel.Set(-progress.Level.Get());
}

void GameManager::PassedSuperBoss() {
    auto& progress = ProgressSystem::Instance();
    // Overwriting the negative mark with a positive one is what ends the boss state in
    // GetLevelStatusCompleted.
    progress.SuperBossLevel.Set(progress.Level.Get());
}

// Counts the scene as it is now. Flashes that are hidden or already being destroyed are left out,
// so one just collected is not counted again.
int GameManager::GetRemainFlashes() const {
    int count = 0;
    for (GameObject* coin : SceneManager::Instance().FindAllWithTag(TagsEnum::COIN))
        if (coin->activeInHierarchy() && !coin->IsDestroying()) ++count;
    return count;
}

void GameManager::DecrementCurrentFlashes(int value) {
    // Only the running count changes; startFlashesCount stays as the whole that the bar's share is
    // measured against.
    currentFlashesCount -= value;
    DisplayScoreLeft(false);
}

// Fills the bar with the share already collected: with 20 at the start and 15 left, 1 - 15/20
// gives 0.25. With true it counts the scene's flashes afresh but does not store the result in
// currentFlashesCount.
void GameManager::DisplayScoreLeft(bool isRecalcFlashes) {
    UIImage* bar = countLeftFlashesGO ? countLeftFlashesGO->GetComponent<UIImage>() : nullptr;
    if (!bar) {
        if (SceneSystem::Instance().isGamePlayScene())
            Log().Error("CountLeftFlashesGO is null or Slider component not found");
        return;
    }
    const int count = isRecalcFlashes ? GetRemainFlashes() : currentFlashesCount;
    float fill = 0;
    // A start count of 0, as before GameLevelStart, shows an empty bar and avoids a division by
    // zero; a negative one leaves the bar as it was.
    if (startFlashesCount > 0)
        fill = 1.0f - static_cast<float>(count) / static_cast<float>(startFlashesCount);
    else if (startFlashesCount < 0)
        return;
    bar->fillAmount = fill;
}

// Must run before falls or flashes mean anything, since it sets both counts and isGameStarted. A
// boss level uses the main weapon and a fixed counter of 100; other levels use the super weapon
// and count the flashes present in the scene.
void GameManager::GameLevelStart() {
    const LevelStatus status = GetLevelStatusCompleted();
    int32_t counter = 0;
    auto* audio = AudioSystem::Instance.get();
    if (status == LevelStatus::CompletedWithoutSuperBoss) {
        if (audio) audio->PlayMusic(AudioClipsEnum::SUPER_BOSS_GAMEPLAY_MUSIC);
        GameplayLinks::SetCurrentWeaponId(player.get(), BalanceSystem::MAIN_WEAPON);
        counter = SUPER_BOSS_COUNTER;
    } else {
        if (audio) audio->PlayMusic(AudioClipsEnum::GAMEPLAY_MUSIC);
        GameplayLinks::SetCurrentWeaponId(player.get(), BalanceSystem::SUPER_WEAPON);
        counter = GetRemainFlashes();
    }
    // Both counts start equal, so the bar begins empty and DecrementCurrentFlashes fills it.
    startFlashesCount = counter;
    currentFlashesCount = counter;
    Log().Log("GameLevelStart: startFlashesCount=" + std::to_string(startFlashesCount));
    Log().Log("GameLevelStart: currentFlashesCount=" + std::to_string(currentFlashesCount));
    DisplayScoreLeft(false);
    if (instruction) instruction->SetActive(false);
    auto& scenes = SceneManager::Instance();
    targetInfo = scenes.Find(ObjectNamesEnum::TARGET_INFO);
    targetPanel = scenes.Find(ObjectNamesEnum::TARGET_PANEL);
    if (targetInfo) targetInfo->SetActive(false);
    // From here on OnFrame takes lives for falls and GameplayLinks::IsPlayRunning can be true.
    isGameStarted = true;
    if (auto* stats = GameStatsSystem::Instance.get()) {
        stats->ResetGameTimer();
        stats->SetGameStarted(true);
        stats->SaveStartAction(GameStatsSystem::ACTION_START, "");
    }
    if (audio) audio->InitSoundTemplateVolume();
}

void GameManager::DisplayTarget() {
    auto& scenes = SceneManager::Instance();
    targetInfo = scenes.Find(ObjectNamesEnum::TARGET_INFO);
    targetPanel = scenes.Find(ObjectNamesEnum::TARGET_PANEL);
    // Scenes without a target display, such as menus, leave quietly here.
    if (!targetInfo || !targetPanel) return;
    TextLabel* label = targetPanel->GetComponentInChildren<TextLabel>(true);
    GameObject* symbol = scenes.Find(ObjectNamesEnum::TARGET_SYMBOL);
    UIImage* targetImage = symbol ? symbol->GetComponent<UIImage>() : nullptr;
    const int32_t n = ProgressSystem::Instance().Level.Get();
    const auto& components = BalanceSystem::LEVELS_COMPONENTS();
    std::string text;
    // The keys of LEVELS_COMPONENTS also guard the index into TARGET_LEVELS, so the two must cover
    // the same levels: level 3 needs key 3 and entry 2.
    if (n >= 1 && components.contains(n)) {
        const auto& target = BalanceSystem::TARGET_LEVELS[static_cast<size_t>(n - 1)];
        ChangeSpriteInTargetPanelByName(std::string(target.symbol), targetImage);
        if (GetLevelStatusCompleted() == LevelStatus::CompletedWithoutSuperBoss)
            text = "Kill Super Boss of " + std::string(components.at(n)) + ", using fire!";
        else
            text = "Collect all flashes. Avoid all " + std::string(target.description);
    } else {
        Log().Error("text for DisplayTarget not created for level:" + std::to_string(n));
        text = "Collect all flashes.   ";
    }
    if (label) label->text = text;
}

// Only names listed in levelSymbols are accepted. An unknown name is logged and the image keeps
// its former sprite.
void GameManager::ChangeSpriteInTargetPanelByName(const std::string& spriteName, UIImage* targetImage) {
    if (!targetImage) {
        Log().Error("targetImage  not found!");
        return;
    }
    for (const std::string& sprite : levelSymbols) {
        if (sprite == spriteName) {
            targetImage->sprite = sprite;
            return;
        }
    }
    Log().Error("Sprite   " + spriteName + " not found!");
}

void GameManager::ShowPlayerVfx() {
    if (!playerVfx) return;
    // Off and on again, so an effect that is still showing plays once more from the start.
    if (playerVfx->activeSelf()) playerVfx->SetActive(false);
    playerVfx->SetActive(true);
    // Each show schedules its own hide; an earlier pending hide is not cancelled.
    static int serial = 0;
    // The growing number gives each call a name of its own. Shown at 0 s and again at 0.6 s, the
    // effect is hidden by the first call at 1.0 s, 0.4 s into its second showing.
    ScheduleCall("HidePlayerVfx#" + std::to_string(++serial), 1.0f, [this] { HidePlayerVfx(); });
}

void GameManager::HidePlayerVfx() {
    if (playerVfx) playerVfx->SetActive(false);
}

// Reached from SetSceneByLevel once the level passes 13. Unlike OnWinReached, it also stops the
// statistics, records the win and posts the result.
void GameManager::GameWin() {
    if (auto* audio = AudioSystem::Instance.get()) audio->PlaySFX(AudioClipsEnum::WIN_GAME_SFX);
    SetStatsStarted(false);
    SaveAction(GameStatsSystem::ACTION_WIN);
    HiddenShareResult(GameStatsSystem::ACTION_WIN);
    SceneSystem::Instance().SetScene(std::string(ScenesEnum::WIN_SCENE));
}

void GameManager::GameOver() {
    // The health event and the fall check can both report the same death; the flag keeps the loss
    // from being recorded and posted twice.
    if (isGameOver) return;
    SaveAction(GameStatsSystem::ACTION_LOSE);
    ShowPlayerVfx();
    isGameOver = true;
    if (auto* audio = AudioSystem::Instance.get()) audio->PlaySFX(AudioClipsEnum::LOSE_GAME_SFX);
    SetStatsStarted(false);
    HiddenShareResult(GameStatsSystem::ACTION_LOSE);
    // Stops the fall check, so a player lying below the limit does not lose another life.
    isGameStarted = false;
    if (player) {
        player->transform.SetPosition(startPlayerPosition);
        player->transform.SetEulerAngles({0, 0, 0});
    }
    // The panel is the fallback for when the leaderboard could not be opened, so the two are not
    // shown together.
    if (!GameplayLinks::DisplayLeadersBoardLose()) ShowGameOverPanel();
}

void GameManager::ShowGameOverPanel() {
    GameObject* panel = SceneManager::Instance().Find(GAME_OVER_PANEL, true);
    if (!panel) {
        Log().Warning(std::string("GameOver: the rewards menu (MarketingManager) is missing and so is the ") +
                      GAME_OVER_PANEL + "; the player has no way on");
        return;
    }
    panel->SetActive(true);
}

void GameManager::OnWinReached() {
    if (auto* audio = AudioSystem::Instance.get()) {
        audio->PlaySFX(AudioClipsEnum::WIN_LEVEL_SFX);
        audio->PlayMusic(AudioClipsEnum::MENU_MUSIC);
    }
    SceneSystem::Instance().SetScene(std::string(ScenesEnum::WIN_SCENE));
}

void GameManager::GameOverSetLoseScene() {
    SceneSystem::Instance().SetScene(std::string(ScenesEnum::LOSE_SCENE));
}

// The store is wiped first, because the referral views are then refilled from it and would
// otherwise show the old values again.
void GameManager::ClearAll() {
    SaveSystem::Instance().ClearAll();
    if (auto* audio = AudioSystem::Instance.get()) audio->InitVolume();
    GameplayLinks::RefillReferralViews();
}

void GameManager::HiddenShareResult(int32_t gameResultId) {
    HiddenShareReport::Post(*this, gameResultId);
}

// Called on health changes; values above zero need no action here, since HudStatsView redraws the
// number itself.
void GameManager::OnHealthUpdatedEvent(int32_t value) {
    if (value <= 0) GameOver();
}
