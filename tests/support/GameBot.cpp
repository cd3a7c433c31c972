#include "support/GameBot.h"

#include "BuildSettings.h"
#include "foundation/ScenesEnum.h"
#include "platform/SceneManager.h"

#include <algorithm>

namespace {

// The level whose scene is showing, or 0 for any other scene (the boss arena included).
int LevelOfScene(const std::string& scene) {
    for (size_t i = 0; i < ScenesEnum::gameplayScenes.size(); ++i)
        if (ScenesEnum::gameplayScenes[i] == scene) return static_cast<int>(i) + 1;
    return 0;
}

std::unique_ptr<LevelBot> BotForLevel(int level) {
    return std::make_unique<LevelBot>(
        std::string(ZORVANTIS_ASSETS_DIR) + "/levels/level" + std::to_string(level) + ".tmj", level);
}

} // namespace

// The first level's bot also presses the main menu's play button.
GameBot::GameBot() : bot(BotForLevel(1)) {}

void GameBot::Retire() {
    for (const nlohmann::json& event : bot->timeline()["events"])
        events.push_back(event);
}

void GameBot::Play(int64_t frame) {
    const int shown = LevelOfScene(SceneManager::Instance().activeSceneName());
    if (shown > current && current > 0) {
        // The last bot lets go of its keys as it sees the new scene, then the next level's takes over.
        bot->Play(frame);
        Retire();
        bot = BotForLevel(shown);
    }
    if (shown > current) current = shown;
    bot->Play(frame);
}

nlohmann::json GameBot::timeline() const {
    nlohmann::json all = events;
    for (const nlohmann::json& event : bot->timeline()["events"])
        all.push_back(event);
    std::stable_sort(all.begin(), all.end(), [](const nlohmann::json& a, const nlohmann::json& b) {
        return a["frame"].get<int64_t>() < b["frame"].get<int64_t>();
    });
    return {{"events", all}};
}
