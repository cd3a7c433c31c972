/*
 * Builds the friends panel, or finds it in a loaded scene, and lets tests read and drive it by
 * object name. Make puts the template under a canvas of its own, while InScene looks the container
 * up in the active scene. Either one returns with null pointers if there is no container, so
 * callers check it before opening the panel or looking anything up. The struct only borrows scene
 * objects and frees none of them.
 */
#pragma once
// The friends panel as the rewards menu carries it: the game's own template on the menu's canvas
// (named as in the levels, so the confirmation dialog finds it), switched off until opened.
#include "BuildSettings.h"
#include "account/BonusManager.h"
#include "account/BonusTableView.h"
#include "account/ReferralController.h"
#include "platform/Assets.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/InputField.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/TextLabel.h"
#include "presentation/ModalDialogManager.h"

#include <string>

struct FriendsPanel {
    GameObject* menu = nullptr;
    GameObject* container = nullptr;
    ReferralController* referral = nullptr;
    BonusTableView* table = nullptr;
    BonusManager* removal = nullptr;

    static FriendsPanel Make() {
        Assets::SetRoot(ZORVANTIS_ASSETS_DIR);
        auto& scenes = SceneManager::Instance();
        FriendsPanel panel;
        panel.menu = scenes.CreateObject("RewardsMenu");
        panel.menu->AddComponent<RectTransform>();
        auto* canvas = panel.menu->AddComponent<Canvas>();
        canvas->referenceResolution = {1920, 1080};
        canvas->sortingOrder = 20;
        panel.container = scenes.Instantiate(BonusManager::CONTAINER_NAME, {}, {}, &panel.menu->transform);
        if (!panel.container) return panel;
        // Off from the start, so that Open is a real switch from inactive to active.
        panel.container->SetActive(false);
        panel.referral = panel.container->GetComponent<ReferralController>();
        panel.table = panel.container->GetComponent<BonusTableView>();
        panel.removal = panel.container->GetComponent<BonusManager>();
        return panel;
    }
    // The panel of the scene's own rewards menu, as a level carries it.
    static FriendsPanel InScene() {
        FriendsPanel panel;
        panel.container = SceneManager::Instance().Find(BonusManager::CONTAINER_NAME, true);
        if (!panel.container) return panel;
        panel.referral = panel.container->GetComponent<ReferralController>();
        panel.table = panel.container->GetComponent<BonusTableView>();
        panel.removal = panel.container->GetComponent<BonusManager>();
        return panel;
    }
    void Open() const { container->SetActive(true); }

    GameObject* Named(const std::string& name) const { return container->FindBelow(name); }
    std::string Text(const std::string& name) const {
        GameObject* object = Named(name);
        auto* label = object ? object->GetComponent<TextLabel>() : nullptr;
        // A missing object or label gives a text holding the wanted name, so a failed comparison
        // says what was not found.
        return label ? label->text : "<no label " + name + ">";
    }
    InputField* Field(const std::string& name) const {
        GameObject* object = Named(name);
        return object ? object->GetComponent<InputField>() : nullptr;
    }
    // Reads the object's own switch, not its parents', so it works before Open; a missing name
    // counts as not shown.
    bool Shown(const std::string& name) const {
        GameObject* object = Named(name);
        return object && object->activeSelf();
    }
    void Press(const std::string& name) const {
        // Nothing happens without the object or its Button, so tests check the effect of the
        // press.
        if (GameObject* object = Named(name))
            if (auto* button = object->GetComponent<Button>()) button->Click();
    }
    ModalDialogManager* Dialog() const { return container->GetComponent<ModalDialogManager>(); }
};
