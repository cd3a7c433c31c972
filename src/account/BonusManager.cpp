/*
 * Drives the button that deletes the player's account, keeping it hidden until the server accepts
 * the stored login. Opening the panel sends that login, and the status code of the answer shows or
 * hides the button. A press asks for confirmation, sends the delete request and, after a 200,
 * wipes the local data. Both requests run as routines of this component and take their fields from
 * GetRequestLoginData.
 */
#include "account/BonusManager.h"

#include "account/ReferralPanelWidgets.h"
#include "foundation/ApiEndPoints.h"
#include "foundation/DebugSystem.h"
#include "gameplay/GameManager.h"
#include "gameplay/GameplayLinks.h"
#include "persistence/ProgressSystem.h"
#include "persistence/SaveSystem.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Http.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneManager.h"
#include "presentation/ModalDialogManager.h"
#include "presentation/UISlideEffectView.h"
#include "server_api/HttpSystem.h"

using namespace ReferralPanelWidgets;

namespace {
const auto reg = ComponentType<BonusManager>("BonusManager");
} // namespace

// The button is switched off before any request goes out, so it stays hidden until a 200 arrives.
// A missing button is logged, yet the panel is still hooked up below.
void BonusManager::OnCreated() {
    removeAccountGo = FindInPanel(gameObject(), REMOVE_ACCOUNT_BUTTON);
    if (removeAccountGo) {
        removeAccountButton = removeAccountGo->GetComponent<Button>();
        removeAccountGo->SetActive(false);
    } else {
        DebugSystem::Instance().Error(std::string("BonusManager: ") + REMOVE_ACCOUNT_BUTTON +
                                      " was not found");
    }
    if (removeAccountButton) {
        const Ref<BonusManager> self(this);
        removeAccountButton->AddListener([self] {
            if (self) self->OnRemoveAccountButtonHandler();
        });
    }
    // The component may sit on the panel itself or on another object: its own object is used when
    // it carries the panel's name, otherwise the scene is searched for it.
    GameObject* panel = gameObject().name == CONTAINER_NAME
                            ? &gameObject()
                            : SceneManager::Instance().Find(CONTAINER_NAME, true);
    if (panel) container = panel;
    if (container)
        if (auto* slide = container->GetComponent<UISlideEffectView>()) {
            const Ref<BonusManager> self(this);
            slide->OnEnablePromise = [self] {
                if (self) self->CheckIsExistUserOnServerAndGetSubscribeParams();
            };
            // A panel closed since the scene began comes to life on its first opening, after its
            // slide-in (listed first on the panel) was switched on: that opening is checked here.
            if (container.get() == &gameObject() && container->activeInHierarchy())
                CheckIsExistUserOnServerAndGetSubscribeParams();
        }
}

// The slide effect may belong to another object that outlasts this component, so its callback is
// cleared here. Stopping the routines also ends a check or removal still waiting for its answer.
void BonusManager::OnDestroyed() {
    if (removeAccountButton) removeAccountButton->RemoveAllListeners();
    if (container)
        if (auto* slide = container->GetComponent<UISlideEffectView>()) slide->OnEnablePromise = nullptr;
    StopAllRoutines();
}

void BonusManager::SetRemoveShown(bool shown) {
    if (removeAccountGo) removeAccountGo->SetActive(shown);
}

// Reads the stored identity afresh for each request and keeps a copy of both values in the public
// fields. The results of Find are dereferenced directly, so Identity() has to supply "email" and
// "password" as strings.
JsonDictionary BonusManager::GetRequestLoginData() {
    JsonDictionary identity = Identity();
    currentEmail = identity.Find("email")->GetString();
    currentPassword = identity.Find("password")->GetString();
    return identity;
}

void BonusManager::CheckIsExistUserOnServerAndGetSubscribeParams() {
    const Ref<BonusManager> self(this);
    StartRoutine(HttpSystem::GetRequest(GetRequestLoginData(), ApiEndPoints::ACCOUNT_API_URL,
                                        [self](const HttpResponse& response) {
                                            if (self) self->ResponseAuthHandler(response);
                                        }));
}

// A 200 shows the button and every other code hides it. A 401 is the expected answer for an
// unknown login and is not logged, while a 500, for example, is logged as well.
void BonusManager::ResponseAuthHandler(const HttpResponse& response) {
    if (response.responseCode == 200) {
        SetRemoveShown(true);
        return;
    }
    if (response.responseCode != 401) DebugSystem::Instance().Error("ResponseAuthHandler " + response.text);
    SetRemoveShown(false);
}

void BonusManager::OnRemoveAccountButtonHandler() {
    DebugSystem::Instance().Log("OnRemoveAccountButtonClick  ");
    auto* dialog = gameObject().GetComponent<ModalDialogManager>();
    if (!dialog) {
        DebugSystem::Instance().Error("ModalDialogController not found");
        return;
    }
    const Ref<BonusManager> self(this);
    // The login is read inside the callback, so the request carries what is stored when the player
    // confirms, not when the dialog opened.
    dialog->Show(REMOVE_QUESTION, [self](bool confirmed) {
        if (!confirmed || !self) return;
        DebugSystem::Instance().Log("User pressed RemoveAccount OK");
        self->StartRoutine(HttpSystem::DeleteRequest(
            self->GetRequestLoginData(), ApiEndPoints::ACCOUNT_API_URL, [self](const HttpResponse& response) {
                if (self) self->ResponseRemoveAccountHandler(response);
            }));
    });
}

void BonusManager::ResponseRemoveAccountHandler(const HttpResponse& response) {
    // Local data is touched only after the server reports success; on any other code the account,
    // the saved values and the button stay as they were.
    if (response.responseCode != 200) {
        DebugSystem::Instance().Error("ResponseRemoveAccountHandler " + response.text);
        return;
    }
    SetRemoveShown(false);
    ClearLoginData();
    PreferenceStore::Instance().DeleteAll();
    if (GameManager* manager = GameManager::Instance.get()) {
        manager->ClearAll();
    } else {
        // Outside a level there is no level manager; the same wipe and refill, without its audio step.
        SaveSystem::Instance().ClearAll();
        GameplayLinks::RefillReferralViews();
    }
    // Progress is reset after either branch, so this step runs both inside and outside a level.
    ProgressSystem::Instance().ResetAllCurrentProgress();
}

void BonusManager::ClearLoginData() {
    SaveSystem& save = SaveSystem::Instance();
    save.SaveData(SaveSystem::PLAYER_NAME_KEY, "");
    save.SaveData(SaveSystem::PLAYER_EMAIL_KEY, "");
    save.SaveCryptData(SaveSystem::PLAYER_PASSWORD_KEY, "");
}
