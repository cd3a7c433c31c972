#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"
#include "server_api/JsonDictionary.h"

#include <cstdint>
#include <optional>
#include <string>

// Reports the player's notable actions to the statistics endpoint, and measures the frame rate
// during play so that the first win or loss report of a run carries it. Kept across scenes.
class GameStatsSystem : public Component {
  public:
    static constexpr int32_t ACTION_REGISTER = -1;
    static constexpr int32_t ACTION_START = 1;
    static constexpr int32_t ACTION_CLICKED_BANNER = 2;
    static constexpr int32_t ACTION_CLICKED_MOBILE_BANNER = 21;
    static constexpr int32_t ACTION_SHOWN_BANNER = 3;
    static constexpr int32_t ACTION_SHOWN_MOBILE_BANNER = 31;
    static constexpr int32_t ACTION_SHOWN_GAME_PAGE = 4;
    static constexpr int32_t ACTION_QUIT = 5;
    static constexpr int32_t ACTION_CLICKED_SUBSCRIBE = 6;
    static constexpr int32_t ACTION_WIN = 7;
    static constexpr int32_t ACTION_LOSE = 8;
    static constexpr int32_t ACTION_BUY = 9;
    static constexpr int32_t ACTION_SUBSCRIBE = 10;
    static constexpr int32_t ACTION_DAILY_BONUS = 11;
    static constexpr int32_t ACTION_SHARE_IN_PLAYING = 12;
    static constexpr int32_t ACTION_CLICKED_BONUS_BUTTON = 13;
    static constexpr int32_t ACTION_OPEN_LEADERS_AND_GET = 14;
    static constexpr float LOW_FPS = 25;

    static inline Ref<GameStatsSystem> Instance;

    void SaveStartAction(int32_t actionId, std::string description);
    void SetExtraParams(JsonDictionary params) { extraParams = std::move(params); }
    // Extra parameters that belong to one report only are dropped after it.
    void ClearExtraParams() { extraParams.reset(); }
    void ResetGameTimer() { gameTimer = 0; }
    void IncGameTimer();
    float GetGameTimer() const { return gameTimer; }
    void SetGameStarted(bool value) { isGameStarted = value; }
    bool GetGameStarted() const { return isGameStarted; }
    int32_t lastActionId() const { return lastId; }
    const std::string& lastActionDescription() const { return lastDescription; }

    // The frame-rate figures, as the reports show them.
    float fps = 0;
    float fpsMin = 100000;
    float fpsMax = 0;
    bool isCalcfps = true;
    float updateIntervalFps = 0.5f; // editor

    void OnCreated() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroyed() override;

  private:
    void CalculateFPS();
    std::string getSystemInfo() const;
    std::string GetPlayerPosition() const;
    std::string GetWidthHeight() const;

    bool isGameStarted = false;
    std::optional<JsonDictionary> extraParams;
    bool isGameStartedSaved = false;
    float gameTimer = 0;
    std::string lastDescription;
    int32_t lastId = 0;
    float accumFps = 0;
    int32_t framesFps = 0;
    float timeLeftFps = 0.5f;
};
