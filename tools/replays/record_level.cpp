// Records assets/replays/levelN.json: the level bot starts from a save at level N (level 1 from a
// fresh one), plays from the main menu through every flash, the chest and the boss fight into the next
// level, and the keys and clicks it used are written as an input timeline.
// Usage: zv_record_level N [out.json]
// ZV_BOT_TRACE=1 prints the run once a second, ZV_BOT_TRACE=2 the bot's view every fourth frame.
#include "BuildSettings.h"
#include "foundation/ScenesEnum.h"
#include "persistence/ProgressSystem.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "support/BuiltLevels.h"
#include "support/LevelBot.h"
#include "support/ReplayRun.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    // Offscreen and silent, as the headless executable runs.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    const int level = argc > 1 ? std::atoi(argv[1]) : 0;
    if (level < 1 || level > 13) {
        std::cerr << "usage: zv_record_level N [out.json], N from 1 to 13\n";
        return 2;
    }
    const std::string name = "level" + std::to_string(level);
    const std::string out =
        argc > 2 ? argv[2] : std::string(ZORVANTIS_ASSETS_DIR) + "/replays/" + name + ".json";
    const std::string next = SceneAfterLevel(level);
    constexpr int64_t LIMIT = ReplayRun::MAIN_MENU_FRAME + 60 * 60 * 6;
    LevelBot bot(std::string(ZORVANTIS_ASSETS_DIR) + "/levels/" + name + ".tmj", level);
    ReplayRun run;
    ReplayRun::SaveAtLevel(level);
    const bool trace = std::getenv("ZV_BOT_TRACE") != nullptr;
    while (run.frame() < LIMIT && SceneManager::Instance().activeSceneName() != next) {
        run.Frame([&](int64_t frame) { bot.Play(frame); });
        if (trace && run.frame() % 60 == 0) std::cout << run.Describe() << "\n";
    }
    for (const std::string& scene : run.scenes())
        std::cout << scene << " ";
    std::cout << "\nframes " << run.frame() << ", lowest health " << run.lowestHealth() << ", level "
              << ProgressSystem::Instance().Level.Get() << ", boss mark "
              << ProgressSystem::Instance().SuperBossLevel.Get() << "\n";
    if (SceneManager::Instance().activeSceneName() != next) {
        std::cerr << "zv_record_level: the bot did not reach " << next << "; nothing written\n";
        return 1;
    }
    std::ofstream(out) << bot.timeline().dump(1) << "\n";
    std::cout << "wrote " << out << "\n";
    return 0;
}
