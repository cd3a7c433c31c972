#include "foundation/SceneFlow.h"

#include "foundation/ScenesEnum.h"
#include "persistence/ProgressSystem.h"

// The screens a player can reach next from `scene` in the usual flow: the menu after the logo, the
// saved level after the menu, the boss after a level, the next level after the boss.
std::vector<std::string> LikelyNextScenes(const std::string& scene) {
    const int32_t level = ProgressSystem::Instance().Level.Get();
    const auto levelScene = [](int32_t n) {
        return n >= 1 && n <= 13 ? std::string(ScenesEnum::gameplayScenes[static_cast<size_t>(n - 1)])
                                 : std::string(ScenesEnum::WIN_SCENE);
    };
    // The logo's seconds are the longest wait a player has: the menu and the level its Play opens
    // are made ready then.
    if (scene == ScenesEnum::LOADING_SCENE) return {ScenesEnum::MAIN_MENU_SCENE, levelScene(level)};
    if (scene == ScenesEnum::MAIN_MENU_SCENE)
        return {levelScene(level), ScenesEnum::GAMEPLAY_SCENE_SUPER_BOSS};
    if (scene == ScenesEnum::GAMEPLAY_SCENE_SUPER_BOSS) return {levelScene(level + 1)};
    if (scene.starts_with("Gameplay")) return {ScenesEnum::GAMEPLAY_SCENE_SUPER_BOSS};
    return {ScenesEnum::MAIN_MENU_SCENE};
}
