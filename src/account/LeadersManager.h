#pragma once
#include "account/LeaderMode.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "server_api/JsonDictionary.h"

#include <string>

class Button;
class GameObject;
class LeadersConfettiView;
class TextLabel;
struct HttpResponse;

// The leaderboard panel of the rewards menu: it sits on the rewards menu's own object, asks the server
// for the board (with an offline copy from the cache), shows a title after a lost game, and offers
// share, rules, play again and close.
class LeadersManager : public Component {
  public:
    static constexpr const char* CONTAINER_NAME = "LeadersContainer";
    static constexpr const char* CONTAINER_BUTTON_NAME = "LeadersButton";
    static constexpr const char* REFRESH_BUTTON = "RefreshLeadersButton";
    static constexpr const char* RULES_BUTTON = "RulesLeaderButton";
    static constexpr const char* SHARE_BUTTON = "ShareLeaderButton";
    static constexpr const char* PLAY_AGAIN_BUTTON = "PlayAgainButton";
    static constexpr const char* SELF_CLOSE_BUTTON = "SelfCloseLeaderButton";
    static constexpr const char* TABLE_ROW_PROTO = "LeadersTableRowProto";
    static constexpr const char* LEADER_DESCRIPTION = "LeaderDescription";
    static constexpr const char* CONFETTI_VFX = "ConfettiVFX";

    static constexpr const char* WIN_TITLE = "Victory! You did it!";
    static constexpr const char* LOSE_TITLE = "You lost... Try again!";
    static constexpr const char* SERVER_ERROR_TEXT = "Please try againe later, Temporary server error: ";
    static constexpr const char* OFFLINE_TEXT = "You are offline. Cached leaderboard data is displayed.";
    static constexpr float OFFLINE_TOAST_SECONDS = 3;
    static constexpr float NO_CONNECTION_TOAST_SECONDS = 5;

    Ref<Button> refreshButton;
    Ref<Button> rulesButton;
    Ref<Button> shareButton;
    Ref<Button> playAgainButton;
    Ref<Button> selfCloseLeaderButton;
    Ref<TextLabel> leadersTable;
    Ref<TextLabel> leaderDescription;
    Ref<LeadersConfettiView> confettiVFX;
    std::string leaderKeyCache = "leaders_key_cache";

    void OnCreated() override;
    void OnDestroyed() override;

    // Shows the board in `mode`: the title, the play-again button and the confetti it calls for.
    void DisplayLeadersBoard(LeaderMode mode);
    void DisplayLeaderTitle(LeaderMode mode);

    void ButtonHandlerRefreshReferrerList();
    void RefreshReferrerList();
    void ResponseHandlerRefreshBonusesList(const HttpResponse& response);
    JsonDictionary GetAuthData() const;

    void RulesButtonHandler();
    void ShareButtonHandler();
    void PlayAgainButtonHandler();
    void SelfCloseLeaderButtonHandler();

    void InitButton();
    void InitButtonListeners();
    void InitContainers();

  private:
    void SetBoardText(const std::string& text);
    Ref<GameObject> container;
};
