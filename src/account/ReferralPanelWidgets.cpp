/*
 * Gives the friends panel its shared helpers: finding widgets by name, showing messages, playing
 * sounds, reading the saved identity and the server's message, and going to sign-in. They keep no
 * state of their own and reach the save, audio and scene systems through their instances.
 */
#include "account/ReferralPanelWidgets.h"

#include "foundation/DebugSystem.h"
#include "foundation/SceneSystem.h"
#include "foundation/ScenesEnum.h"
#include "persistence/SaveSystem.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Http.h"
#include "platform/InputField.h"
#include "platform/TextLabel.h"
#include "presentation/AudioClipsEnum.h"
#include "presentation/AudioSystem.h"
#include "server_api/JsonParser.h"

namespace ReferralPanelWidgets {

GameObject* FindInPanel(GameObject& root, const std::string& name) {
    return root.FindBelow(name);
}

template <class T>
T* FindInPanel(GameObject& root, const std::string& name) {
    GameObject* object = FindInPanel(root, name);
    return object ? object->GetComponent<T>() : nullptr;
}
// The template's body is in this source file, so each component type used elsewhere needs its own
// line here, or linking fails.
template Button* FindInPanel<Button>(GameObject&, const std::string&);
template InputField* FindInPanel<InputField>(GameObject&, const std::string&);
template TextLabel* FindInPanel<TextLabel>(GameObject&, const std::string&);

void ShowMessage(GameObject& root, const std::string& labelName, const std::string& text, Color color) {
    auto* label = FindInPanel<TextLabel>(root, labelName);
    if (!label) {
        // The text goes to the log, so a message is not lost when its label is missing.
        DebugSystem::Instance().Log("The friends panel has no message label " + labelName + " for: " + text);
        return;
    }
    label->text = text;
    label->color = color;
    label->faceColor = color;
}

void PlayClick() {
    PlaySfx(AudioClipsEnum::CLICK_SFX);
}

// Without an audio system the call does nothing, so handlers need no check of their own.
void PlaySfx(const char* clip) {
    if (auto* audio = AudioSystem::Instance.get()) audio->PlaySFX(clip);
}

JsonDictionary Identity() {
    SaveSystem& save = SaveSystem::Instance();
    return {{"email", save.LoadData(SaveSystem::PLAYER_EMAIL_KEY, "")},
            {"password", save.LoadCryptData(SaveSystem::PLAYER_PASSWORD_KEY, "")}};
}

std::string AnswerMessage(const HttpResponse& response) {
    return JsonParser::getTextByKeyFromJson(response.text, "message");
}

void GoSignIn() {
    SceneSystem::Instance().SetScene(std::string(ScenesEnum::AUTH_SCENE));
}

} // namespace ReferralPanelWidgets
