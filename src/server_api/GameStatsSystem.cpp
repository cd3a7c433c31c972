/*
 * Sends the player's actions to the statistics endpoint together with play time, progress,
 * position and screen size. Every frame advances the game timer and, while isCalcfps holds, feeds
 * a frame-rate average that is closed at regular intervals. SaveStartAction gathers these figures
 * into one dictionary and starts a POST routine on this component. A single object, reached
 * through Instance, carries this state from scene to scene.
 */
#include "server_api/GameStatsSystem.h"

#include "foundation/ApiEndPoints.h"
#include "foundation/DebugSystem.h"
#include "foundation/SceneObjectNamesEnum.h"
#include "persistence/ProgressSystem.h"
#include "platform/Application.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "server_api/HttpSystem.h"

#include <charconv>
#include <cmath>

namespace {
const auto reg = ComponentType<GameStatsSystem>("GameStatsSystem")
                     .Field("updateIntervalFps", &GameStatsSystem::updateIntervalFps);

// Nearest whole number, halves to the even neighbour (24.5 -> 24, 25.5 -> 26).
std::string Rounded(float value) {
    return std::to_string(static_cast<long long>(std::nearbyint(value)));
}

std::string FloatText(float value) {
    char buffer[32];
    // Writes the shortest text that reads back as the same float, so 0.1f becomes "0.1". Large
    // round values may take exponent form: 100000 becomes "1e+05".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}
// Always a point as the separator, whatever the locale.
std::string TwoDecimals(float value) {
    // Large enough for every finite float: at most 39 digits before the point, plus sign, point
    // and two decimals, make 43 characters.
    char buffer[48];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    return std::string(buffer, result.ptr);
}
} // namespace

void GameStatsSystem::OnCreated() {
    // A scene that brings its own copy finds Instance taken; the newcomer's object is destroyed
    // and the first one keeps its timer and figures.
    if (Instance && Instance.get() != this) {
        SceneManager::Instance().Destroy(gameObject());
        return;
    }
    Instance = this;
    gameTimer = 0;
    SceneManager::Instance().KeepAcrossScenes(gameObject());
}

void GameStatsSystem::OnStart() {
    GetWidthHeight();
}

void GameStatsSystem::OnDestroyed() {
    // Abandons a report still in flight.
    StopAllRoutines();
    // A rejected duplicate passes through here too and must not clear the reference to the object
    // that stays.
    if (Instance.get() == this) Instance.reset();
}

void GameStatsSystem::OnFrame() {
    IncGameTimer();
    if (isCalcfps) CalculateFPS();
}

void GameStatsSystem::IncGameTimer() {
    gameTimer += Time::deltaTime();
}

void GameStatsSystem::CalculateFPS() {
    const float dt = Time::deltaTime();
    timeLeftFps -= dt;
    // Adds this frame's rate, multiplied by the time scale. A frame with no elapsed time adds 0,
    // which avoids a division by zero.
    accumFps += dt > 0 ? Time::timeScale() / dt : 0;
    ++framesFps;
    // Closes the interval with the mean of the frame rates. With 0.5 seconds, steps of 0.02 and a
    // time scale of 1, about 25 frames add 50 each and fps becomes 50.
    if (timeLeftFps <= 0) {
        fps = accumFps / static_cast<float>(framesFps);
        timeLeftFps = updateIntervalFps;
        accumFps = 0;
        framesFps = 0;
        // The starting values, 100000 and 0, let the first closed interval set both extremes.
        if (fps < fpsMin) fpsMin = fps;
        if (fps > fpsMax) fpsMax = fps;
    }
}

void GameStatsSystem::SaveStartAction(int32_t actionId, std::string description) {
    // Clearing isCalcfps below does two jobs: it ends the measuring in OnFrame and keeps later win
    // or loss reports from repeating the figures.
    if ((actionId == ACTION_WIN || actionId == ACTION_LOSE) && isCalcfps) {
        description +=
            ", fps:" + Rounded(fps) + ", fpsMin:" + Rounded(fpsMin) + ", fpsMax:" + Rounded(fpsMax);
        if (fps < LOW_FPS) description += "," + getSystemInfo();
        isCalcfps = false;
    }
    // Stored after the additions above, so lastActionDescription returns the text as sent, frame
    // rates included.
    lastDescription = description;
    lastId = actionId;

    JsonDictionary fields;
    fields.Set("wh", GetWidthHeight());
    fields.Set("action_id", actionId);
    fields.Set("progresses", ProgressSystem::Instance().ToDictionary());
    fields.Set("description", description);
    fields.Set("game_timer", FloatText(gameTimer));
    fields.Set("is_first", isGameStartedSaved ? "0" : "1");
    fields.Set("position", GetPlayerPosition());
    // These stay set after the report and go with the following ones until ClearExtraParams is
    // called.
    if (extraParams) fields.Set("extra_params", *extraParams);
    // Set without waiting for the request's outcome, so "is_first" is "1" in the first report
    // alone, even if that one fails to arrive.
    isGameStartedSaved = true;
    StartRoutine(HttpSystem::PostRequest(std::move(fields), ApiEndPoints::STAT_API_URL, nullptr));
}

std::string GameStatsSystem::GetWidthHeight() const {
    try {
        return std::to_string(Application::screenWidth()) + "x" + std::to_string(Application::screenHeight());
    } catch (const std::exception& e) {
        DebugSystem::Instance().Error(std::string("WidthHeight()") + e.what());
        return "";
    }
}

std::string GameStatsSystem::GetPlayerPosition() const {
    try {
        const GameObject* player = SceneManager::Instance().FindWithTag(TagsEnum::PLAYER);
        // The empty form "(,,)" tells the server there was no position, which differs from a
        // player standing at the origin, "(0.00, 0.00, 0.00)".
        if (!player) return "(,,)";
        const Vec3 p = player->transform.position();
        return "(" + TwoDecimals(p.x) + ", " + TwoDecimals(p.y) + ", " + TwoDecimals(p.z) + ")";
    } catch (const std::exception& e) {
        DebugSystem::Instance().Error(std::string("GetPlayerPosition()") + e.what());
        return "(,,)";
    }
}

std::string GameStatsSystem::getSystemInfo() const {
    try {
        // The renderer is SDL's 2D one; it reports neither a driver version nor video memory.
        return "Graphics API: SDL_Renderer,Graphics Version: unknown,GPU: " +
               Application::graphicsDeviceName() +
               ",VRAM: 0 MB,System RAM: " + std::to_string(Application::systemMemoryMB()) +
               " MB,CPU: " + Application::processorType() + " (" +
               std::to_string(Application::processorCount()) + " cores),";
    } catch (const std::exception& e) {
        DebugSystem::Instance().Error(std::string("getSystemInfo()") + e.what());
        return "Not detected System Info";
    }
}
