/*
 * Gives the gameplay tests a clean, repeatable world and the parts of a level. SetUp and TearDown
 * surround each test with a fresh save store, a log capture, an empty scene history and a fixed
 * random seed. Tests then call EnterScene and MakeLevel, and step a frame before using the
 * manager, since its start needs the objects and symbols that MakeLevel provides. The pointer
 * fields refer to the objects of the latest MakeLevel call.
 */
#pragma once
#include "foundation/DebugSystem.h"
#include "foundation/SceneSystem.h"
#include "foundation/ScenesEnum.h"
#include "gameplay/GameManager.h"
#include "persistence/ProgressSystem.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/TextLabel.h"
#include "platform/UIImage.h"
#include "support/EngineFixture.h"
#include "support/FreshSaveStore.h"
#include "support/LogCapture.h"

#include <memory>
#include <string>

// A fresh save store, a scene history, empty scene files for every scene name (so that scene
// changes really happen), and helpers that build the objects a gameplay scene provides.
class GameplayFixture : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        store = std::make_unique<FreshSaveStore>();
        log = std::make_unique<LogCapture>();
        // The scene system is a singleton that outlives a test, so its history is cleared before
        // and after each one.
        SceneSystem::Instance().ResetForTests();
        for (auto name : ScenesEnum::availableScenes)
            WriteAsset("scenes/" + std::string(name) + ".json", R"({"objects": []})");
        Random::Seed(7);
    }
    void TearDown() override {
        // The objects go first, while the log and the save store they may still use exist. The two
        // are then released in the reverse order of their creation.
        SceneManager::Instance().Reset();
        SceneSystem::Instance().ResetForTests();
        log.reset();
        store.reset();
        EngineFixture::TearDown();
    }
    // Loads an empty scene by name, as the scene flow would.
    void EnterScene(const std::string& name) {
        // SetScene only requests the change, and ProcessPendingLoad carries it out without
        // stepping a frame.
        SceneSystem::Instance().SetScene(name);
        SceneManager::Instance().ProcessPendingLoad();
    }
    static GameObject* Make(const std::string& name, const std::string& tag = "Untagged", Vec3 at = {}) {
        GameObject* o = SceneManager::Instance().CreateObject(name);
        o->tag = tag;
        o->transform.SetPosition(at);
        return o;
    }
    // Player, effect, HUD objects, `coins` flashes, then the level manager.
    GameManager* MakeLevel(int coins, Vec3 playerAt = {0, 0, 0}) {
        player = Make("Player", "Player", playerAt);
        vfx = Make("VfxPlayer", "VfxPlayer");
        Make("Instruction");
        bar = Make("CountLeftFlashes")->AddComponent<UIImage>();
        GameObject* info = Make("TargetInfo");
        GameObject* panel = SceneManager::Instance().CreateObject("TargetPanel", &info->transform);
        targetText = panel->AddComponent<TextLabel>();
        symbol =
            SceneManager::Instance().CreateObject("TargetSymbol", &info->transform)->AddComponent<UIImage>();
        for (int i = 0; i < coins; ++i)
            Make("Coin", "Coin", {static_cast<float>(i), 1, 0});
        GameObject* gm = Make("GameManager");
        auto* manager = gm->AddComponent<GameManager>();
        // The symbols are added after the component but before its first frame, when the manager
        // looks one up. The 13 names are numbered from 0, so level 1 uses all-symbols_0.
        for (int i = 0; i < 13; ++i)
            manager->levelSymbols.push_back("all-symbols_" + std::to_string(i));
        return manager;
    }
    static std::string CurrentScene() { return SceneSystem::Instance().GetCurrentScene().value_or(""); }
    static size_t SceneRequests() { return SceneSystem::Instance().stackScenes.size(); }
    static ProgressSystem& P() { return ProgressSystem::Instance(); }
    // Counts lines equal to the whole text; a line that merely contains it does not count.
    int Count(const std::vector<std::string>& lines, const std::string& text) const {
        int n = 0;
        for (const auto& l : lines)
            n += l == text ? 1 : 0;
        return n;
    }

    std::unique_ptr<FreshSaveStore> store;
    std::unique_ptr<LogCapture> log;
    // These pointers own nothing. The scene manager holds the objects, so the pointers must not be
    // used once their scene has been replaced or reset.
    GameObject* player = nullptr;
    GameObject* vfx = nullptr;
    UIImage* bar = nullptr;
    TextLabel* targetText = nullptr;
    UIImage* symbol = nullptr;
};
