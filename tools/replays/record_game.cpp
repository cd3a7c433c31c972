// Records assets/replays/game.json: the whole game from a cold start on a fresh install, as one
// player at a keyboard plays it: the loading screen, the main menu's play button, the story heard to
// its end, then
// every level with its flashes, chest and boss, up to the win screen. The keys and clicks are written
// as one input timeline.
// Usage: zv_record_game [out.json] [last level]   (a last level below 13 stops as its boss is beaten,
// for trying the first levels out; nothing is written then unless an output is named)
// ZV_BOT_TRACE=1 prints the run once a second.
#include "BuildSettings.h"
#include "persistence/ProgressSystem.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "support/BuiltLevels.h"
#include "support/GameBot.h"
#include "support/ReplayRun.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    // Offscreen and silent, as the headless executable runs.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    const std::string out = argc > 1 ? argv[1] : std::string(ZORVANTIS_ASSETS_DIR) + "/replays/game.json";
    const int last = argc > 2 ? std::atoi(argv[2]) : 13;
    if (last < 1 || last > 13) {
        std::cerr << "usage: zv_record_game [out.json] [last level, 1 to 13]\n";
        return 2;
    }
    const std::string goal = SceneAfterLevel(last);
    // Thirteen levels of at most six minutes each.
    constexpr int64_t LIMIT = 60 * 60 * 6 * 13;
    const auto began = std::chrono::steady_clock::now();
    ReplayRun run("Loading", 0, FreshSaveStore::Install::FirstStart);
    GameBot bot;
    const bool trace = std::getenv("ZV_BOT_TRACE") != nullptr;
    while (run.frame() < LIMIT && SceneManager::Instance().activeSceneName() != goal) {
        run.Frame([&](int64_t frame) { bot.Play(frame); });
        if (trace && run.frame() % 60 == 0) std::cout << run.Describe() << "\n";
    }
    for (const std::string& scene : run.scenes())
        std::cout << scene << " ";
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::cout << "\nframes " << run.frame() << " (" << run.frame() / 60.0 << " s of play in " << seconds
              << " s), lowest health " << run.lowestHealth() << ", level "
              << ProgressSystem::Instance().Level.Get() << ", score "
              << ProgressSystem::Instance().Score.Get() << "\n";
    if (SceneManager::Instance().activeSceneName() != goal) {
        std::cerr << "zv_record_game: the bot did not reach " << goal << "; nothing written\n";
        return 1;
    }
    if (last < 13 && argc < 2) return 0;
    std::ofstream(out) << bot.timeline().dump(1) << "\n";
    std::cout << "wrote " << out << "\n";
    return 0;
}
