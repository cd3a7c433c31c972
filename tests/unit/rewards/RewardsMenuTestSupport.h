/*
 * Puts the rewards menu on a test screen and gives tests helpers to find its parts and read their
 * state. SetUp prepares the save store, the log capture and the server address before it creates
 * the sound and statistics objects, and TearDown undoes these steps in reverse. A test calls
 * BuildMenu before it uses root or menu, which stay null until then. The raw pointers refer to
 * scene objects that the fixture does not own, so they must not be used after the scene is reset.
 */
#pragma once
#include "BuildSettings.h"
#include "foundation/SceneObjectNamesEnum.h"
#include "platform/Assets.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/TextLabel.h"
#include "presentation/AudioSystem.h"
#include "presentation/UISlideEffectView.h"
#include "rewards/MarketingManager.h"
#include "server_api/GameStatsSystem.h"
#include "server_api/HttpSystem.h"
#include "support/ClosedPort.h"
#include "support/FreshSaveStore.h"
#include "support/LogCapture.h"
#include "unit/platform/UITestSupport.h"

#include <memory>
#include <string>

// The game's own rewards menu template on a 1280x720 screen, with the sound system and the
// statistics reporter of a level beside it (its reports go to a port nobody answers on).
class RewardsMenuFixture : public UIFixture {
  protected:
    void SetUp() override {
        UIFixture::SetUp();
        Assets::SetRoot(ZORVANTIS_ASSETS_DIR);
        store = std::make_unique<FreshSaveStore>();
        log = std::make_unique<LogCapture>();
        // The base URL is shared by the whole process, so the old one is kept here for TearDown to
        // put back.
        previousBaseUrl = HttpSystem::BaseUrl();
        HttpSystem::SetBaseUrl(ClosedPort::Url());
        audio = SceneManager::Instance().CreateObject("AudioSystem")->AddComponent<AudioSystem>();
        stats = SceneManager::Instance().CreateObject("GameStatsSystem")->AddComponent<GameStatsSystem>();
    }
    void TearDown() override {
        // The scene goes first, while the closed port, the log capture and the save store are
        // still in place for whatever its objects do as they go.
        SceneManager::Instance().Reset();
        HttpSystem::SetBaseUrl(previousBaseUrl);
        log.reset();
        store.reset();
        UIFixture::TearDown();
    }
    void BuildMenu() {
        root = SceneManager::Instance().Instantiate("RewardsMenu");
        // A failed ASSERT leaves only BuildMenu, not the test that called it, so a caller can go
        // on with menu still null.
        ASSERT_NE(root, nullptr);
        Frame();
        menu = MarketingManager::Instance.get();
        ASSERT_NE(menu, nullptr);
    }
    static GameObject* Object(const std::string& name) { return SceneManager::Instance().Find(name, true); }
    static Button* ButtonNamed(const std::string& name) {
        GameObject* o = Object(name);
        return o ? o->GetComponent<Button>() : nullptr;
    }
    // A missing object, or one without a slide effect, counts as closed. So does an active panel
    // whose effect says it is hidden.
    static bool IsOpen(const std::string& panel) {
        GameObject* o = Object(panel);
        auto* effect = o ? o->GetComponent<UISlideEffectView>() : nullptr;
        return effect && o->activeSelf() && !effect->GetIsHidden();
    }
    // Frames enough for every slide and every button restyling to end.
    void Settle() {
        for (int i = 0; i < 90; ++i)
            Frame();
    }
    // Without a music source the answer is false, the same as for music that plays.
    bool SoundsPaused() const { return audio->musicSource && audio->musicSource->IsPaused(); }

    std::unique_ptr<FreshSaveStore> store;
    std::unique_ptr<LogCapture> log;
    std::string previousBaseUrl;
    AudioSystem* audio = nullptr;
    GameStatsSystem* stats = nullptr;
    GameObject* root = nullptr;
    MarketingManager* menu = nullptr;
};
