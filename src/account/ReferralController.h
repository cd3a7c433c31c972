/*
 * Holds the friends panel's widgets, its click handlers and the handlers for the answers to its
 * requests. The ButtonHandler methods start requests and the matching ResponseHandler methods
 * finish them later, while the DisplayState methods bring the buttons in line with the saved
 * codes.
 */
#pragma once
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "server_api/JsonDictionary.h"

#include <functional>

class BonusTableView;
class Button;
struct HttpResponse;

// The friends panel's codes and bonuses: the player's own code (asked for once, then copied), the
// friend's code (registered once), the bonus list and collecting each new bonus into the progress.
class ReferralController : public Component {
  public:
    // These names are searched below the component's object and must match the panel's objects; a
    // control that is not found stays unattached.
    static constexpr const char* GET_REFERRER_BUTTON = "GetReferrerButton";
    static constexpr const char* COPY_REFERRER_BUTTON = "CopyReferrerButton";
    static constexpr const char* SAVE_REFERRER_BUTTON = "SaveReferrerButton";
    static constexpr const char* REFRESH_BUTTON = "FriendBonusRefreshButton";
    static constexpr const char* BACK_BUTTON = "BackFromReferrerButton";
    static constexpr const char* RULES_BUTTON = "RulesButton";
    static constexpr const char* GET_REFERRER_INPUT = "GetReferrerInputField";
    static constexpr const char* SAVE_REFERRER_INPUT = "SaveReferrerInputField";
    static constexpr const char* GET_REFERRER_MESSAGE = "GetReferrerMessage";
    static constexpr const char* SAVE_REFERRER_MESSAGE = "SaveReferrerMessage";
    // Sent as emitter_game_id with each request that marks a bonus as received.
    static constexpr int32_t EMITTER_GAME_ID = 73;

    Ref<Button> getReferrerButton;
    Ref<Button> copyReferrerButton;
    Ref<Button> saveReferrerButton;
    Ref<Button> refreshButton;
    Ref<Button> backFromReferrerButton;
    Ref<Button> rulesButton;
    // Used for messages of successful answers and for those restored from the save; failures use
    // ERROR_COLOR instead.
    Color successColor{1, 1, 1, 1};
    // Filled in OnCreated and null when the object carries no such view, in which case no bonuses
    // are listed or claimed.
    Ref<BonusTableView> bonusTableView;

    void OnCreated() override;
    void OnDestroyed() override;

    void FillLabelsAndInputsFromSaveSystem();
    void FillMessageToLabels();
    void DisplayStateEmitterCode();
    void DisplayStateInviterCode();

    void ButtonHandlerGetReferrer();
    void ButtonHandlerCopyReferrer();
    void ButtonHandlerSaveReferrer();
    void ButtonHandlerRefreshReferrerList();
    void GoBackFromReferrerHandler();
    void RulesButtonHandler();

    void ResponseHandlerGetReferrer(const HttpResponse& response);
    void ResponseHandlerSaveReferrer(const HttpResponse& response);
    void ResponseHandlerRefreshBonusesList(const HttpResponse& response);
    void ResponseHandlerApplyBonusAfterConfirmReceive(const HttpResponse& response);
    void ApplyBonusesAndMarkRecived();
    JsonDictionary GetAuthData() const;

  private:
    // Status 0, 401 and the other failures, the same way for every request of the panel.
    bool HandleFailure(const HttpResponse& response, const char* messageLabel);
    // Binds a handler to this component for a request that may outlive it.
    std::function<void(const HttpResponse&)> Reply(void (ReferralController::*handler)(const HttpResponse&));
};
