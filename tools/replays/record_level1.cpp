// Records assets/replays/level1.json: the level-1 bot plays from the main menu through the boss
// fight into level 2, and the keys and clicks it used are written as an input timeline.
// ZV_BOT_TRACE=1 prints the run once a second, ZV_BOT_TRACE=2 the bot's view every fourth frame.
#include "BuildSettings.h"
#include "persistence/ProgressSystem.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "support/Level1Bot.h"
#include "support/ReplayRun.h"

#include <cstdlib>
#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
    // Offscreen and silent, as the headless executable runs.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    const std::string out = argc > 1 ? argv[1] : std::string(ZORVANTIS_ASSETS_DIR) + "/replays/level1.json";
    constexpr int64_t LIMIT = ReplayRun::MAIN_MENU_FRAME + 60 * 60 * 5;
    Level1Bot bot(std::string(ZORVANTIS_ASSETS_DIR) + "/levels/level1.tmj");
    ReplayRun run;
    const bool trace = std::getenv("ZV_BOT_TRACE") != nullptr;
    while (run.frame() < LIMIT && SceneManager::Instance().activeSceneName() != "Gameplay2") {
        run.Frame([&](int64_t frame) { bot.Play(frame); });
        if (!trace || run.frame() % 60 != 0) continue;
        const GameObject* player = SceneManager::Instance().FindWithTag("Player");
        const Vec3 p = player ? player->transform.position() : Vec3{};
        std::cout << run.frame() << " " << SceneManager::Instance().activeSceneName() << " player (" << p.x
                  << ", " << p.y << ") flashes " << SceneManager::Instance().FindAllWithTag("Coin").size()
                  << " health " << ProgressSystem::Instance().Health.Get() << "\n";
    }
    for (const std::string& scene : run.scenes())
        std::cout << scene << " ";
    std::cout << "\nframes " << run.frame() << ", lowest health " << run.lowestHealth() << ", level "
              << ProgressSystem::Instance().Level.Get() << ", boss mark "
              << ProgressSystem::Instance().SuperBossLevel.Get() << "\n";
    if (SceneManager::Instance().activeSceneName() != "Gameplay2") {
        std::cerr << "record_level1: the bot did not reach level 2; nothing written\n";
        return 1;
    }
    std::ofstream(out) << bot.timeline().dump(1) << "\n";
    std::cout << "wrote " << out << "\n";
    return 0;
}
