#pragma once
#include "foundation/SceneSystem.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Sound.h"
#include "presentation/AudioSystem.h"
#include "server_api/HttpSystem.h"
#include "support/ClosedPort.h"
#include "support/EngineFixture.h"
#include "support/FreshSaveStore.h"
#include "support/LogCapture.h"
#include "unit/presentation/TestWav.h"

#include <string>

// A fresh install with an audio system that knows the menu music and the click, empty files for
// the scenes the menus lead to, and every diagnostics line captured.
class MenuFixture : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Statistics reports go to a closed port, never to a server another test runs.
        previousBaseUrl = HttpSystem::BaseUrl();
        HttpSystem::SetBaseUrl(ClosedPort::Url());
        std::filesystem::create_directories(assets / "sounds");
        WriteAsset("sounds/Tune.wav", SilentWav(2.0));
        WriteAsset("sounds/Tick.wav", SilentWav(0.5));
        for (const char* scene :
             {"MainMenu", "SettingsScene", "ShareScene", "BonusScene", "EnemyShapesScene"})
            WriteAsset(std::string("scenes/") + scene + ".json", R"({"objects": []})");
        SceneSystem::Instance().ResetForTests();
        save = std::make_unique<FreshSaveStore>();
        log = std::make_unique<LogCapture>();
        audio = SceneManager::Instance().CreateObject("AudioSystem")->AddComponent<AudioSystem>();
        audio->musicSoundCollection = {{"Menu", AudioClip::Find("Tune")}};
        audio->sfxSoundCollection = {{"Click", AudioClip::Find("Tick")}};
    }
    void TearDown() override {
        log.reset();
        SceneManager::Instance().Reset();
        save.reset();
        SceneSystem::Instance().ResetForTests();
        HttpSystem::SetBaseUrl(previousBaseUrl);
        EngineFixture::TearDown();
    }
    static GameObject* Object(const std::string& name) { return SceneManager::Instance().CreateObject(name); }
    bool ClickSounded() const { return audio->sfxSource && audio->sfxSource->IsPlaying(); }
    bool MenuMusicPlaying() const { return audio->musicSource && audio->musicSource->IsPlaying(); }

    std::unique_ptr<FreshSaveStore> save;
    std::string previousBaseUrl;
    std::unique_ptr<LogCapture> log;
    AudioSystem* audio = nullptr;
};
