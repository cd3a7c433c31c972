#pragma once
#include "BuildSettings.h"
#include "foundation/SceneSystem.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/UIEventSystem.h"
#include "support/FreshSaveStore.h"
#include "unit/platform/UITestSupport.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

// The game's own scene files on a 1280x720 screen, driven through the real pointer path, with an
// empty save store; Open goes to a scene as the game itself would.
class RealSceneFixture : public UIFixture {
  protected:
    void SetUp() override {
        UIFixture::SetUp();
        Assets::SetRoot(ZORVANTIS_ASSETS_DIR);
        SceneSystem::Instance().ResetForTests();
        save = std::make_unique<FreshSaveStore>();
    }
    void TearDown() override {
        SceneManager::Instance().Reset();
        save.reset();
        SceneSystem::Instance().ResetForTests();
        UIFixture::TearDown();
    }
    void Open(const char* scene) {
        SceneSystem::Instance().SetScene(std::string(scene));
        SceneManager::Instance().ProcessPendingLoad();
        ASSERT_EQ(SceneManager::Instance().activeSceneName(), scene);
        Frame();
    }
    // One frame in which `key` goes down and up, read by the UI as a keyboard player's press.
    void Key(KeyCode key) {
        Input::BeginFrame();
        Input::SetKey(key, true);
        Input::SetKey(key, false);
        UIEventSystem::Process();
        StepFrames(1);
    }
    static ScreenRect RectOf(const std::string& name) {
        GameObject* o = SceneManager::Instance().Find(name);
        EXPECT_NE(o, nullptr) << name;
        return o ? o->GetComponent<RectTransform>()->ScreenRectangle() : ScreenRect{};
    }

    std::unique_ptr<FreshSaveStore> save;
};
