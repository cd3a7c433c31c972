/*
 * Fills in the account button of the menu and makes it open the sign-in scene. The text is worked
 * out once, in OnStart, from the name and e-mail address in the save store.
 */
#include "account/AccountStatusView.h"

#include "foundation/SceneSystem.h"
#include "foundation/ScenesEnum.h"
#include "persistence/SaveSystem.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/TextLabel.h"
#include "presentation/AudioClipsEnum.h"
#include "presentation/AudioSystem.h"

namespace {
const auto reg = ComponentType<AccountStatusView>("AccountStatusView");
}

// Reads the store afresh on each call. With the name "Ann" and an e-mail address saved it gives
// "Signed in: Ann"; if either is empty, the invitation.
std::string AccountStatusView::StatusText() {
    SaveSystem& save = SaveSystem::Instance();
    const std::string name = save.LoadData(SaveSystem::PLAYER_NAME_KEY, "");
    const std::string email = save.LoadData(SaveSystem::PLAYER_EMAIL_KEY, "");
    // Signed in means the sign-in screen stored an account; a name alone is not one.
    if (name.empty() || email.empty()) return SIGNED_OUT_TEXT;
    return SIGNED_IN_PREFIX + name;
}

void AccountStatusView::OnStart() {
    if (auto* label = gameObject().GetComponentInChildren<TextLabel>(true)) label->text = StatusText();
    auto* button = gameObject().GetComponent<Button>();
    if (!button) return;
    // Set only once a button was found, so that OnDestroyed leaves the listeners alone when
    // nothing was attached here.
    wired = true;
    button->AddListener([] {
        // The sound is optional: without an audio system the click still changes the scene.
        if (auto* audio = AudioSystem::Instance.get()) audio->PlaySFX(AudioClipsEnum::CLICK_SFX);
        SceneSystem::Instance().SetScene(std::string(ScenesEnum::AUTH_SCENE));
    });
}

void AccountStatusView::OnDestroyed() {
    if (!wired) return;
    if (auto* button = gameObject().GetComponent<Button>()) button->RemoveAllListeners();
}
