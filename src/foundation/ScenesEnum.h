/*
 * Names the scenes and puts them in two lists with different jobs. SceneSystem accepts a scene
 * only if the first list has it and uses its position there as the id, while the second list
 * decides what counts as a level. SceneFlow picks from the second list by level number.
 */
#pragma once
#include <array>
#include <string_view>

// Every scene the game can load, by name.
struct ScenesEnum {
    static constexpr const char* LOADING_SCENE = "Loading";
    static constexpr const char* MAIN_MENU_SCENE = "MainMenu";
    static constexpr const char* SETTINGS_SCENE = "SettingsScene";
    // Also what LikelyNextScenes gives for a level number outside 1 to 13, such as 14 after the
    // last boss.
    static constexpr const char* WIN_SCENE = "WinScene";
    static constexpr const char* LOSE_SCENE = "LoseScene";
    static constexpr const char* SHARE_SCENE = "ShareScene";
    static constexpr const char* BONUS_SCENE = "BonusScene";
    static constexpr const char* AUTH_SCENE = "AuthScene";
    // Level 1 carries no number in its name, so a level's scene is looked up in gameplayScenes
    // rather than built from text.
    static constexpr const char* GAMEPLAY_SCENE = "Gameplay";
    static constexpr const char* GAMEPLAY_SCENE2 = "Gameplay2";
    static constexpr const char* GAMEPLAY_SCENE3 = "Gameplay3";
    static constexpr const char* GAMEPLAY_SCENE4 = "Gameplay4";
    static constexpr const char* GAMEPLAY_SCENE5 = "Gameplay5";
    static constexpr const char* GAMEPLAY_SCENE6 = "Gameplay6";
    static constexpr const char* GAMEPLAY_SCENE7 = "Gameplay7";
    static constexpr const char* GAMEPLAY_SCENE8 = "Gameplay8";
    static constexpr const char* GAMEPLAY_SCENE9 = "Gameplay9";
    static constexpr const char* GAMEPLAY_SCENE10 = "Gameplay10";
    static constexpr const char* GAMEPLAY_SCENE11 = "Gameplay11";
    static constexpr const char* GAMEPLAY_SCENE12 = "Gameplay12";
    static constexpr const char* GAMEPLAY_SCENE13 = "Gameplay13";
    // Starts with "Gameplay" like the levels do, so a prefix test matches it as well;
    // LikelyNextScenes has to compare this full name before it tests the prefix.
    static constexpr const char* GAMEPLAY_SCENE_SUPER_BOSS = "GameplaySuperBoss";
    static constexpr const char* ENEMY_SHAPES_SCENE = "EnemyShapesScene";
    // A new scene also needs an entry in availableScenes, or SetScene refuses it. Add it after
    // this one, which has id 23, because an entry put in earlier shifts the ids behind it.
    static constexpr const char* NARRATION_SCENE = "NarrationScene";

    // The scenes the scene flow may load, in this order (a scene's id is its index here).
    static constexpr std::array<std::string_view, 24> availableScenes = {
        LOADING_SCENE,      MAIN_MENU_SCENE,
        SETTINGS_SCENE,     WIN_SCENE,
        LOSE_SCENE,         SHARE_SCENE,
        BONUS_SCENE,        AUTH_SCENE,
        GAMEPLAY_SCENE,     GAMEPLAY_SCENE2,
        GAMEPLAY_SCENE3,    GAMEPLAY_SCENE4,
        GAMEPLAY_SCENE5,    GAMEPLAY_SCENE6,
        GAMEPLAY_SCENE7,    GAMEPLAY_SCENE8,
        GAMEPLAY_SCENE9,    GAMEPLAY_SCENE10,
        GAMEPLAY_SCENE11,   GAMEPLAY_SCENE12,
        GAMEPLAY_SCENE13,   GAMEPLAY_SCENE_SUPER_BOSS,
        ENEMY_SHAPES_SCENE, NARRATION_SCENE};

    // The thirteen level scenes; entry n-1 is level n. The boss arena is not one of them.
    static constexpr std::array<std::string_view, 13> gameplayScenes = {
        GAMEPLAY_SCENE,   GAMEPLAY_SCENE2,  GAMEPLAY_SCENE3, GAMEPLAY_SCENE4, GAMEPLAY_SCENE5,
        GAMEPLAY_SCENE6,  GAMEPLAY_SCENE7,  GAMEPLAY_SCENE8, GAMEPLAY_SCENE9, GAMEPLAY_SCENE10,
        GAMEPLAY_SCENE11, GAMEPLAY_SCENE12, GAMEPLAY_SCENE13};
};
