/*
 * Runs the friends panel from saved state and server answers. Creation finds the widgets, attaches
 * the listeners and restores the codes and messages from the save. Each request goes out with the
 * saved identity and returns through Reply to its handler; the code and list handlers let
 * HandleFailure deal with everything but status 200. A successful code answer is saved first, and
 * the buttons are then redrawn from the save. A refreshed bonus list is stored and shown, after
 * which each bonus not yet received is confirmed with the server, and only that confirmation adds
 * it to the progress.
 */
#include "account/ReferralController.h"

#include "account/BonusTableView.h"
#include "account/ReferralPanelWidgets.h"
#include "foundation/ApiEndPoints.h"
#include "foundation/DebugSystem.h"
#include "foundation/SceneSystem.h"
#include "foundation/ScenesEnum.h"
#include "persistence/ProgressSystem.h"
#include "persistence/SaveSystem.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Http.h"
#include "platform/InputField.h"
#include "presentation/AudioClipsEnum.h"
#include "server_api/HttpSystem.h"
#include "server_api/JsonParser.h"

#include <charconv>

using namespace ReferralPanelWidgets;

namespace {
const auto reg = ComponentType<ReferralController>("ReferralController")
                     .Field("successColor", &ReferralController::successColor);

std::string Saved(const char* key) {
    return SaveSystem::Instance().LoadData(key, "");
}

// Reads a number from the start of the text and reports failure for empty text, a leading
// non-digit other than a minus, or a value outside int32_t. On failure value keeps what it held.
// Characters after the digits do not count as failure: "12x" gives 12.
bool Decimal(const std::string& text, int32_t& value) {
    return std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc{};
}
} // namespace

// The button Refs must be filled before attach, which skips null ones, and before the final fill
// from the save, which shows and hides those same buttons.
void ReferralController::OnCreated() {
    GameObject& root = gameObject();
    getReferrerButton = FindInPanel<Button>(root, GET_REFERRER_BUTTON);
    copyReferrerButton = FindInPanel<Button>(root, COPY_REFERRER_BUTTON);
    saveReferrerButton = FindInPanel<Button>(root, SAVE_REFERRER_BUTTON);
    refreshButton = FindInPanel<Button>(root, REFRESH_BUTTON);
    backFromReferrerButton = FindInPanel<Button>(root, BACK_BUTTON);
    rulesButton = FindInPanel<Button>(root, RULES_BUTTON);
    const Ref<ReferralController> self(this);
    const auto attach = [&](const Ref<Button>& button, void (ReferralController::*handler)()) {
        // Handlers are passed as member pointers so one lambda serves all six buttons; the Ref is
        // tested at each click.
        if (button)
            button->AddListener([self, handler] {
                if (self) (self.get()->*handler)();
            });
    };
    attach(getReferrerButton, &ReferralController::ButtonHandlerGetReferrer);
    attach(copyReferrerButton, &ReferralController::ButtonHandlerCopyReferrer);
    attach(saveReferrerButton, &ReferralController::ButtonHandlerSaveReferrer);
    attach(refreshButton, &ReferralController::ButtonHandlerRefreshReferrerList);
    attach(backFromReferrerButton, &ReferralController::GoBackFromReferrerHandler);
    attach(rulesButton, &ReferralController::RulesButtonHandler);
    // The keyboard reaches buttons only: the friend's code field carries one, and Enter on it starts typing.
    if (auto* field = FindInPanel<InputField>(root, SAVE_REFERRER_INPUT))
        if (auto* fieldButton = field->gameObject().GetComponent<Button>()) {
            const Ref<InputField> target(field);
            fieldButton->AddListener([target] {
                if (target) target->ActivateInputField();
            });
        }
    // Looked up on this component's own object, not below it. If it is absent the Ref stays null
    // and the refresh handler reports that.
    bonusTableView = root.GetComponent<BonusTableView>();
    FillLabelsAndInputsFromSaveSystem();
}

void ReferralController::OnDestroyed() {
    for (const Ref<Button>& button : {getReferrerButton, copyReferrerButton, saveReferrerButton,
                                      refreshButton, backFromReferrerButton, rulesButton})
        if (button) button->RemoveAllListeners();
    // The field has no Ref among the members, so it is searched again to drop the listener added
    // to its button in OnCreated.
    if (auto* field = FindInPanel<InputField>(gameObject(), SAVE_REFERRER_INPUT))
        if (auto* fieldButton = field->gameObject().GetComponent<Button>()) fieldButton->RemoveAllListeners();
}

// Texts come first, then the state of the controls; all three steps read the save, so this can be
// repeated without a server request.
void ReferralController::FillLabelsAndInputsFromSaveSystem() {
    FillMessageToLabels();
    DisplayStateEmitterCode();
    DisplayStateInviterCode();
}

void ReferralController::FillMessageToLabels() {
    GameObject& root = gameObject();
    if (auto* own = FindInPanel<InputField>(root, GET_REFERRER_INPUT))
        own->SetText(Saved(SaveSystem::EMITTER_CODE_REFERRER_INPUT_FIELD_KEY));
    if (auto* friends = FindInPanel<InputField>(root, SAVE_REFERRER_INPUT))
        friends->SetText(Saved(SaveSystem::INVITER_CODE_REFERRER_INPUT_FIELD_KEY));
    // Restored messages take the success colour because only the status 200 handlers save them;
    // failure messages are shown but not stored.
    ShowMessage(root, GET_REFERRER_MESSAGE, Saved(SaveSystem::GET_REFERRER_MESSAGE_KEY), successColor);
    ShowMessage(root, SAVE_REFERRER_MESSAGE, Saved(SaveSystem::SAVE_REFERRER_MESSAGE_KEY), successColor);
}

// Both buttons are hidden before the check, so if one is missing the other does not stay visible
// alone.
void ReferralController::DisplayStateEmitterCode() {
    if (getReferrerButton) getReferrerButton->gameObject().SetActive(false);
    if (copyReferrerButton) copyReferrerButton->gameObject().SetActive(false);
    if (!getReferrerButton || !copyReferrerButton) {
        DebugSystem::Instance().Error("Can't find getReferrerButton or copyReferrerButton");
        return;
    }
    // Exactly one button is left showing: without a saved code the player can ask for one, with a
    // saved code only copy it.
    const bool hasOwnCode = !Saved(SaveSystem::EMITTER_CODE_REFERRER_INPUT_FIELD_KEY).empty();
    getReferrerButton->gameObject().SetActive(!hasOwnCode);
    copyReferrerButton->gameObject().SetActive(hasOwnCode);
}

// Locks the friend's code once one is saved: the save button disappears and the field stops taking
// input. With an empty saved code both are opened again.
void ReferralController::DisplayStateInviterCode() {
    auto* field = FindInPanel<InputField>(gameObject(), SAVE_REFERRER_INPUT);
    if (!field || !saveReferrerButton) {
        DebugSystem::Instance().Error("Can't find SaveReferrerInputField or SaveReferrerButton");
        return;
    }
    const bool registered = !Saved(SaveSystem::INVITER_CODE_REFERRER_INPUT_FIELD_KEY).empty();
    saveReferrerButton->gameObject().SetActive(!registered);
    field->interactable = !registered;
    // The field's button starts typing through its own listener, so it has to be locked together
    // with the field.
    if (auto* fieldButton = field->gameObject().GetComponent<Button>())
        fieldButton->interactable = !registered;
    // Ends typing that may still be in progress when the code has just been accepted.
    if (registered) field->DeactivateInputField();
}

JsonDictionary ReferralController::GetAuthData() const {
    return Identity();
}

// Wraps a member handler into the callback a request expects. The Ref is tested when the answer
// arrives, so an answer that outlives the panel is dropped.
std::function<void(const HttpResponse&)>
ReferralController::Reply(void (ReferralController::*handler)(const HttpResponse&)) {
    const Ref<ReferralController> self(this);
    return [self, handler](const HttpResponse& response) {
        if (self) (self.get()->*handler)(response);
    };
}

// Returns true when the answer has been dealt with and the caller must stop, false only for 200. A
// 401 leads to sign-in without a message, while 0 and the remaining codes put an error text into
// the given label, which is not saved.
bool ReferralController::HandleFailure(const HttpResponse& response, const char* messageLabel) {
    switch (response.responseCode) {
    case 200:
        return false;
    case 0:
        ShowMessage(gameObject(), messageLabel, HttpSystem::WhatHappenedToInternet(), ERROR_COLOR);
        return true;
    case 401:
        GoSignIn();
        return true;
    default:
        ShowMessage(gameObject(), messageLabel, AnswerMessage(response), ERROR_COLOR);
        return true;
    }
}

void ReferralController::ButtonHandlerGetReferrer() {
    PlayClick();
    StartRoutine(HttpSystem::PostRequest(GetAuthData(), ApiEndPoints::CREATE_CODE_BY_EMITTER_API_URL,
                                         Reply(&ReferralController::ResponseHandlerGetReferrer)));
}

// Past the failure check, the message and code go both to the widgets and to the save, so they
// survive a reopening of the panel.
void ReferralController::ResponseHandlerGetReferrer(const HttpResponse& response) {
    if (HandleFailure(response, GET_REFERRER_MESSAGE)) return;
    SaveSystem& save = SaveSystem::Instance();
    const std::string message = AnswerMessage(response);
    ShowMessage(gameObject(), GET_REFERRER_MESSAGE, message, successColor);
    save.SaveData(SaveSystem::GET_REFERRER_MESSAGE_KEY, message);
    const std::string code = JsonParser::getTextByKeyFromJson(response.text, "code");
    if (auto* own = FindInPanel<InputField>(gameObject(), GET_REFERRER_INPUT)) own->SetText(code);
    save.SaveData(SaveSystem::EMITTER_CODE_REFERRER_INPUT_FIELD_KEY, code);
    // Must follow the saving of the code, since it chooses between the get and copy buttons from
    // the saved value.
    DisplayStateEmitterCode();
}

void ReferralController::ButtonHandlerCopyReferrer() {
    PlayClick();
    if (auto* own = FindInPanel<InputField>(gameObject(), GET_REFERRER_INPUT))
        Application::SetClipboardText(own->text);
}

void ReferralController::ButtonHandlerSaveReferrer() {
    PlayClick();
    auto* field = FindInPanel<InputField>(gameObject(), SAVE_REFERRER_INPUT);
    JsonDictionary fields = GetAuthData();
    // A missing field sends an empty code; the request still goes out and the server decides on
    // the answer.
    fields.Set("code", field ? field->text : std::string());
    StartRoutine(HttpSystem::PostRequest(std::move(fields), ApiEndPoints::REGISTER_CODE_BY_INVITER_API_URL,
                                         Reply(&ReferralController::ResponseHandlerSaveReferrer)));
}

void ReferralController::ResponseHandlerSaveReferrer(const HttpResponse& response) {
    if (HandleFailure(response, SAVE_REFERRER_MESSAGE)) return;
    SaveSystem& save = SaveSystem::Instance();
    // The code is taken from the answer, not from what was typed, and replaces the field's text
    // below.
    const std::string code = JsonParser::getTextByKeyFromJson(response.text, "code");
    const std::string message = AnswerMessage(response);
    save.SaveData(SaveSystem::INVITER_CODE_REFERRER_INPUT_FIELD_KEY, code);
    save.SaveData(SaveSystem::SAVE_REFERRER_MESSAGE_KEY, message);
    if (auto* field = FindInPanel<InputField>(gameObject(), SAVE_REFERRER_INPUT)) field->SetText(code);
    ShowMessage(gameObject(), SAVE_REFERRER_MESSAGE, message, successColor);
    // Reads the saved code, so it comes after SaveData; called earlier it would leave the field
    // open.
    DisplayStateInviterCode();
}

void ReferralController::ButtonHandlerRefreshReferrerList() {
    PlayClick();
    StartRoutine(HttpSystem::GetRequest(GetAuthData(), ApiEndPoints::GET_BONUSES_API_URL,
                                        Reply(&ReferralController::ResponseHandlerRefreshBonusesList)));
}

void ReferralController::ResponseHandlerRefreshBonusesList(const HttpResponse& response) {
    if (HandleFailure(response, BonusTableView::LIST_MESSAGE)) return;
    if (!bonusTableView) {
        DebugSystem::Instance().Error("ReferralController: no BonusTableView on " + gameObject().name);
        return;
    }
    BonusTableView& table = *bonusTableView;
    // Old rows are cleared before the answer's rows are collected, or a second refresh would add
    // to the first. Saving and display follow once the list is filled, and the unreceived bonuses
    // are claimed last from that same list.
    table.ClearBonusTableRows();
    table.CollectReferrers(JsonParser::ParseJsonToDictionary(response.text), 2, "",
                           BonusTableView::BONUSES_FIELD);
    table.SaveBonusTable();
    table.DisplayInTableBonuses(AnswerMessage(response));
    ApplyBonusesAndMarkRecived();
}

// Sends one request for each row not marked received and changes no progress itself. The fields
// are built anew in each pass because they are moved into the request.
void ReferralController::ApplyBonusesAndMarkRecived() {
    if (!bonusTableView) return;
    for (const BonusRow& row : bonusTableView->bonusesList) {
        if (row.is_received) continue;
        JsonDictionary fields = GetAuthData();
        fields.Set("bonus_earned_uuid", row.bonus_earned_uuid);
        fields.Set("emitter_game_id", EMITTER_GAME_ID);
        StartRoutine(HttpSystem::PostRequest(
            std::move(fields), ApiEndPoints::MARK_AS_RECIEVED_BONUSE_API_URL,
            Reply(&ReferralController::ResponseHandlerApplyBonusAfterConfirmReceive)));
    }
}

// Has its own switch instead of HandleFailure, as 499 is only logged here and not shown to the
// player. On 200 the bonus is credited: type_id "2" with value "50" calls incProgressByType(2,
// 50).
void ReferralController::ResponseHandlerApplyBonusAfterConfirmReceive(const HttpResponse& response) {
    switch (response.responseCode) {
    case 200: {
        int32_t typeId = 0, value = 0;
        const std::string typeText = JsonParser::getTextByKeyFromJson(response.text, "type_id");
        const std::string valueText = JsonParser::getTextByKeyFromJson(response.text, "value");
        // Both numbers must be readable before the progress is touched, so a bad answer credits
        // nothing and plays no sound.
        if (!Decimal(typeText, typeId) || !Decimal(valueText, value)) {
            DebugSystem::Instance().Error("ResponseHandlerApplyBonusAfterConfirmReceive: unreadable bonus " +
                                          response.text);
            return;
        }
        ProgressSystem::Instance().incProgressByType(typeId, value);
        PlaySfx(AudioClipsEnum::CURE_SFX);
        return;
    }
    case 401:
        GoSignIn();
        return;
    case 499:
        DebugSystem::Instance().Log("ResponseHandlerApplyBonusAfterConfirmReceive " +
                                    AnswerMessage(response));
        return;
    case 0:
        ShowMessage(gameObject(), BonusTableView::LIST_MESSAGE, HttpSystem::WhatHappenedToInternet(),
                    ERROR_COLOR);
        return;
    default:
        ShowMessage(gameObject(), BonusTableView::LIST_MESSAGE, AnswerMessage(response), ERROR_COLOR);
        return;
    }
}

void ReferralController::GoBackFromReferrerHandler() {
    PlayClick();
    SceneSystem::Instance().SetScene(std::string(ScenesEnum::GAMEPLAY_SCENE));
}

void ReferralController::RulesButtonHandler() {
    PlayClick();
    Application::OpenURL(ApiEndPoints::BONUS_RULES_URL);
}
