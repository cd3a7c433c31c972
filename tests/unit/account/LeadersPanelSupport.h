#pragma once
// The leaderboard panel as the rewards menu carries it: the menu's object on a 1920x1080 canvas with
// the LeadersManager on it and the panel's template, switched off, below it.
#include "BuildSettings.h"
#include "account/LeadersConfettiView.h"
#include "account/LeadersManager.h"
#include "platform/Assets.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/TextLabel.h"

#include <string>

struct LeadersPanel {
    GameObject* menu = nullptr;
    GameObject* container = nullptr;
    LeadersManager* manager = nullptr;

    // The game's own template from the source tree's assets.
    static LeadersPanel Make() {
        Assets::SetRoot(ZORVANTIS_ASSETS_DIR);
        auto& scenes = SceneManager::Instance();
        GameObject* canvas = scenes.CreateObject("RewardsCanvas");
        canvas->AddComponent<RectTransform>();
        auto* c = canvas->AddComponent<Canvas>();
        c->referenceResolution = {1920, 1080};
        c->sortingOrder = 20;
        LeadersPanel panel;
        panel.menu = scenes.CreateObject("RewardsMenu", &canvas->transform);
        auto* layout = panel.menu->AddComponent<RectTransform>();
        layout->anchorMin = {0, 0};
        layout->anchorMax = {1, 1};
        layout->sizeDelta = {0, 0};
        panel.container = scenes.Instantiate(LeadersManager::CONTAINER_NAME, {}, {}, &panel.menu->transform);
        if (panel.container) panel.container->SetActive(false);
        panel.manager = panel.menu->AddComponent<LeadersManager>();
        return panel;
    }
    // The board of the scene's own rewards menu, as a level carries it.
    static LeadersPanel InScene() {
        LeadersPanel panel;
        if (LeadersManager* manager = SceneManager::Instance().FindComponent<LeadersManager>()) {
            panel.manager = manager;
            panel.menu = &manager->gameObject();
            panel.container = panel.menu->FindBelow(LeadersManager::CONTAINER_NAME);
        }
        return panel;
    }
    // Opens the panel as the menu does: the container is switched on and slides in.
    void Open() const { container->SetActive(true); }

    // Inside the panel only: the HUD of a level has a play-again button of its own.
    GameObject* Named(const std::string& name) const { return menu->FindBelow(name); }
    std::string Text(const std::string& name) const {
        GameObject* object = Named(name);
        TextLabel* label = object ? object->GetComponentInChildren<TextLabel>(true) : nullptr;
        return label ? label->text : "<no label " + name + ">";
    }
    std::string Board() const { return Text(LeadersManager::TABLE_ROW_PROTO); }
    std::string Title() const { return Text(LeadersManager::LEADER_DESCRIPTION); }
    bool PlayAgainShown() const {
        GameObject* button = Named(LeadersManager::PLAY_AGAIN_BUTTON);
        return button && button->activeInHierarchy();
    }
    LeadersConfettiView* Confetti() const {
        GameObject* object = Named(LeadersManager::CONFETTI_VFX);
        return object ? object->GetComponent<LeadersConfettiView>() : nullptr;
    }
    void Press(const char* buttonName) const {
        if (GameObject* object = Named(buttonName))
            if (auto* button = object->GetComponent<Button>()) button->Click();
    }
};
