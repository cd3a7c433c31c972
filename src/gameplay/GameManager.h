#pragma once
#include "foundation/SceneObjectNamesEnum.h"
#include "gameplay/LevelStatus.h"
#include "persistence/ChangeEvent.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

class GameObject;
class UIImage;

// The level manager: shows the level's target, starts play from the start button, counts
// the flashes still to collect, watches for a fall out of the world, and picks the scene that belongs
// to the saved progress. One per gameplay scene; menus carry one too for SetSceneByLevel.
class GameManager : public Component {
  public:
    static constexpr float FALL_LIMIT_Y = -15.0f;
    static constexpr int32_t SUPER_BOSS_COUNTER = 100;
    // The HUD's own game-over panel, shown while the rewards menu's leaderboard is not in the game.
    static constexpr const char* GAME_OVER_PANEL = ObjectNamesEnum::GAME_OVER_PANEL;

    Ref<GameObject> targetInfo;
    Ref<GameObject> targetPanel;
    Ref<GameObject> player;
    Ref<GameObject> playerVfx;
    Ref<GameObject> instruction;
    Ref<GameObject> countLeftFlashesGO;
    int32_t startFlashesCount = 0;
    int32_t currentFlashesCount = 0;
    Vec3 startPlayerPosition{};
    static inline Ref<GameManager> Instance;
    bool isGameStarted = false;
    std::vector<std::string> levelSymbols; // editor: sprite names for the target symbol
    bool isGameOver = false;

    void OnCreated() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroyed() override;

    void GameLevelStart();
    void SetSceneByLevel(bool isSkipNarration);
    void NeedPassSuperBoss();
    void PassedSuperBoss();
    LevelStatus GetLevelStatusCompleted();
    int GetRemainFlashes() const;
    int GetCurrentFlashes() const { return currentFlashesCount; }
    void DecrementCurrentFlashes(int value);
    void DisplayScoreLeft(bool isRecalcFlashes);
    void ShowPlayerVfx();
    void HidePlayerVfx();
    void GameWin();
    void GameOver();
    void GameOverSetLoseScene();
    // A score step taken at the maximum score wins the game: the win sound, the menu music, "WinScene".
    void OnWinReached();
    void ClearAll();
    void OnWin() {}
    void OnLose() {}
    void HiddenShareResult(int32_t gameResultId);
    void OnHealthUpdatedEvent(int32_t value);
    // The HUD's game-over panel (play again, menu): where a closed leaderboard leaves a lost game.
    void ShowGameOverPanel();

  private:
    void DisplayTarget();
    void ChangeSpriteInTargetPanelByName(const std::string& spriteName, UIImage* targetImage);
    ChangeEvent<int32_t>::SubscriptionId healthSubscription = 0;
    ChangeEvent<>::SubscriptionId winSubscription = 0;
};
