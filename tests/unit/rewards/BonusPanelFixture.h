#pragma once
#include "persistence/ProgressSystem.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/SceneManager.h"
#include "platform/TextLabel.h"
#include "rewards/DailyBonusManager.h"
#include "rewards/PanelObjects.h"
#include "server_api/JsonParser.h"
#include "support/LogCapture.h"
#include "support/RealSceneFixture.h"

#include <string>
#include <vector>

// One of the real bonus panel templates, open on a canvas laid out as the levels' canvases are
// (1920x1080 reference) on a 1280x720 screen, with a fresh save and a clock the test sets.
class BonusPanelFixture : public RealSceneFixture {
  protected:
    static constexpr int64_t DAY = DailyBonusManager::SECONDS_IN_DAY;
    // Some Thursday, in Unix seconds.
    static constexpr int64_t START = 1'800'000'000;

    void SetUp() override {
        RealSceneFixture::SetUp();
        now = START;
        DailyBonusManager::clock = [this] { return now; };
        SetUpCanvasAgain();
    }
    // The canvas the panel goes on; again after a test emptied the scene.
    void SetUpCanvasAgain() {
        panelCanvas = SceneManager::Instance().CreateObject("RewardsCanvas");
        auto* c = panelCanvas->AddComponent<Canvas>();
        c->referenceResolution = {1920, 1080};
        c->matchWidthOrHeight = 0.5f;
        panel = nullptr;
    }
    void TearDown() override {
        DailyBonusManager::clock = nullptr;
        RealSceneFixture::TearDown();
    }
    GameObject* OpenPanel(const std::string& templateName) {
        panel = SceneManager::Instance().Instantiate(templateName, {}, {}, &panelCanvas->transform);
        EXPECT_NE(panel, nullptr) << templateName;
        SlideIn();
        return panel;
    }
    // Closes the panel as the menu does and opens it again.
    void Reopen() {
        panel->SetActive(false);
        Frame();
        panel->SetActive(true);
        SlideIn();
    }
    // The frames the panel takes to slide into place.
    void SlideIn() {
        for (int i = 0; i < 40; ++i)
            Frame();
    }
    GameObject& Object(const std::string& name) const {
        GameObject* o = PanelObjects::Find(*panel, name);
        EXPECT_NE(o, nullptr) << name;
        return o ? *o : *panel;
    }
    std::string Text(const std::string& name) const {
        TextLabel* label = PanelObjects::FirstLabel(Object(name));
        return label ? label->text : "";
    }
    Button& ButtonOf(const std::string& name) const {
        return *Object(name).GetComponentInChildren<Button>(true);
    }
    // A click on the button where it is drawn, through the real pointer path.
    void Press(const std::string& name) {
        const ScreenRect r = Object(name).GetComponent<RectTransform>()->ScreenRectangle();
        Click({r.x + r.w / 2, r.y + r.h / 2});
    }
    // The bodies the client logged for requests to `path`, in the order they were made.
    std::vector<JsonDictionary> Sent(const std::string& path) const {
        std::vector<JsonDictionary> out;
        const std::string head = "Client POST requested " + path + " ";
        for (const std::string& line : log.Infos())
            if (line.starts_with(head))
                out.push_back(JsonParser::ParseJsonToDictionary(line.substr(head.size())));
        return out;
    }
    static std::vector<std::string> Keys(const JsonDictionary& d, size_t count) {
        std::vector<std::string> keys;
        for (const auto& [key, value] : d)
            if (keys.size() < count) keys.push_back(key);
        return keys;
    }
    static int32_t Soft() { return ProgressSystem::Instance().SoftCurrency.Get(); }
    static int32_t Super() { return ProgressSystem::Instance().SuperWeapon.Get(); }

    LogCapture log;
    int64_t now = START;
    GameObject* panelCanvas = nullptr;
    GameObject* panel = nullptr;
};
