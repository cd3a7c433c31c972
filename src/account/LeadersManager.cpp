/*
 * Fills the leaderboard from the server and answers the panel's buttons. Creation finds the
 * container first, then the buttons, labels and confetti inside it, and hooks the container's
 * slide effect so that its enable callback clears the title and requests the board. A request
 * carries the saved email and name, the player's progress and a cache key. The answer handler
 * writes the board text on status 200, shows a toast on other codes, and on status 0 falls back to
 * the copy cached under that same key. Widgets that were not found stay null and are tested before
 * use.
 */
#include "account/LeadersManager.h"

#include "account/LeadersConfettiView.h"
#include "account/LeadersMenuClose.h"
#include "account/ShareSystem.h"
#include "foundation/ApiEndPoints.h"
#include "foundation/DebugSystem.h"
#include "foundation/SceneSystem.h"
#include "foundation/ScenesEnum.h"
#include "gameplay/GameManager.h"
#include "persistence/ProgressSystem.h"
#include "persistence/SaveSystem.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Http.h"
#include "platform/SceneManager.h"
#include "platform/TextLabel.h"
#include "platform/Toast.h"
#include "presentation/AudioClipsEnum.h"
#include "presentation/AudioSystem.h"
#include "presentation/UISlideEffectView.h"
#include "rewards/MarketingManager.h"
#include "server_api/GameStatsSystem.h"
#include "server_api/HttpSystem.h"
#include "server_api/JsonParser.h"

namespace {
// Registered during static initialisation, with leaderKeyCache as the one field reachable by its
// name.
const auto reg =
    ComponentType<LeadersManager>("LeadersManager").Field("leaderKeyCache", &LeadersManager::leaderKeyCache);

void PlayClick() {
    if (auto* audio = AudioSystem::Instance.get()) audio->PlaySFX(AudioClipsEnum::CLICK_SFX);
}

// The empty default lets ShareButtonHandler treat a value that was not saved and a blank one
// alike.
std::string SavedText(const char* key) {
    return SaveSystem::Instance().LoadData(key, "");
}

// The board's text from an answer, or nothing when the answer carries none.
std::optional<std::string> LeadersText(const std::string& answer) {
    const JsonDictionary json = JsonParser::ParseJsonToDictionary(answer);
    const JsonValue* leaders = json.Find("leaders");
    if (!leaders) return std::nullopt;
    // A string value is used as it stands, without JSON quotes; a value of another type, such as
    // an array, is turned into text by ToText.
    return leaders->IsString() ? leaders->GetString() : JsonParser::ToText(*leaders);
}
} // namespace

// The order matters: container is set before InitButton and InitContainers, which search inside
// it, and InitButton comes before InitButtonListeners, which skips null buttons.
void LeadersManager::OnCreated() {
    // The panel's widgets live under its container; the HUD may carry a button of the same name.
    GameObject* scope = gameObject().FindBelow(CONTAINER_NAME);
    if (scope) container = scope;
    if (!scope) scope = &gameObject();
    if (GameObject* description = scope->FindBelow(LEADER_DESCRIPTION))
        leaderDescription = description->GetComponent<TextLabel>();
    InitButton();
    InitButtonListeners();
    InitContainers();
    if (container)
        if (auto* slide = container->GetComponent<UISlideEffectView>()) {
            // The callback holds a Ref and tests it, so nothing is called on a manager the Ref no
            // longer reaches. Since the callback clears the title, a win or lose title has to be
            // set after it has run to stay visible.
            const Ref<LeadersManager> self(this);
            slide->OnEnablePromise = [self] {
                if (!self) return;
                self->DisplayLeaderTitle(LeaderMode::none);
                self->RefreshReferrerList();
            };
        }
    // Hidden until DisplayLeadersBoard is called, so a board opened by other means starts without
    // play again.
    if (playAgainButton) playAgainButton->gameObject().SetActive(false);
    if (GameObject* confetti = scope->FindBelow(CONFETTI_VFX)) {
        confettiVFX = confetti->GetComponent<LeadersConfettiView>();
        if (confettiVFX) confettiVFX->Stop();
    }
}

void LeadersManager::OnDestroyed() {
    for (const Ref<Button>& button :
         {refreshButton, rulesButton, shareButton, playAgainButton, selfCloseLeaderButton})
        if (button) button->RemoveAllListeners();
    // Takes back the callback set in OnCreated, as the slide effect belongs to the container and
    // not to this component.
    if (container)
        if (auto* slide = container->GetComponent<UISlideEffectView>()) slide->OnEnablePromise = nullptr;
}

void LeadersManager::InitButton() {
    // Falls back to this component's own object when there is no container, the same choice
    // OnCreated makes for its searches.
    GameObject& scope = container ? *container.get() : gameObject();
    const auto find = [&](const char* name) -> Ref<Button> {
        GameObject* object = scope.FindBelow(name);
        return object ? object->GetComponent<Button>() : nullptr;
    };
    refreshButton = find(REFRESH_BUTTON);
    rulesButton = find(RULES_BUTTON);
    shareButton = find(SHARE_BUTTON);
    playAgainButton = find(PLAY_AGAIN_BUTTON);
    selfCloseLeaderButton = find(SELF_CLOSE_BUTTON);
}

// Works on the Refs that InitButton filled; a button that was not found is passed over silently
// and its handler is then never attached here.
void LeadersManager::InitButtonListeners() {
    const Ref<LeadersManager> self(this);
    const auto attach = [&](const Ref<Button>& button, void (LeadersManager::*handler)()) {
        if (button)
            button->AddListener([self, handler] {
                if (self) (self.get()->*handler)();
            });
    };
    attach(refreshButton, &LeadersManager::ButtonHandlerRefreshReferrerList);
    attach(rulesButton, &LeadersManager::RulesButtonHandler);
    attach(shareButton, &LeadersManager::ShareButtonHandler);
    attach(playAgainButton, &LeadersManager::PlayAgainButtonHandler);
    attach(selfCloseLeaderButton, &LeadersManager::SelfCloseLeaderButtonHandler);
}

void LeadersManager::InitContainers() {
    GameObject& scope = container ? *container.get() : gameObject();
    if (GameObject* proto = scope.FindBelow(TABLE_ROW_PROTO))
        leadersTable = proto->GetComponentInChildren<TextLabel>(true);
    // Reported once here, because SetBoardText later drops the text silently when the label is
    // null.
    if (!leadersTable)
        DebugSystem::Instance().Error(std::string("LeadersManager: the board's text label inside ") +
                                      TABLE_ROW_PROTO + " was not found");
}

void LeadersManager::DisplayLeadersBoard(LeaderMode mode) {
    DisplayLeaderTitle(mode);
    if (playAgainButton) playAgainButton->gameObject().SetActive(true);
    if (confettiVFX) confettiVFX->Play();
}

// Sets only the label's text, so none clears a title left by an earlier game.
void LeadersManager::DisplayLeaderTitle(LeaderMode mode) {
    if (!leaderDescription) {
        DebugSystem::Instance().Error(std::string("LeadersManager: the title label ") + LEADER_DESCRIPTION +
                                      " was not found; title for " + LeaderModeName(mode) + " not shown");
        return;
    }
    switch (mode) {
    case LeaderMode::win:
        leaderDescription->text = WIN_TITLE;
        break;
    case LeaderMode::lose:
        leaderDescription->text = LOSE_TITLE;
        break;
    case LeaderMode::none:
        leaderDescription->text.clear();
        break;
    }
}

void LeadersManager::ButtonHandlerRefreshReferrerList() {
    PlayClick();
    RefreshReferrerList();
}

JsonDictionary LeadersManager::GetAuthData() const {
    return {{"email", SavedText(SaveSystem::PLAYER_EMAIL_KEY)},
            {"name", SavedText(SaveSystem::PLAYER_NAME_KEY)},
            {"resultId", GameStatsSystem::ACTION_OPEN_LEADERS_AND_GET}};
}

// Merges the identity fields with the whole progress dictionary and sends them as one GET; the
// answer arrives later in ResponseHandlerRefreshBonusesList.
void LeadersManager::RefreshReferrerList() {
    JsonDictionary fields = GetAuthData();
    for (auto& [key, value] : ProgressSystem::Instance().ToDictionary())
        fields.Set(key, value);
    // The offline branch of the answer handler reads the cache under this same key, so the two
    // places must keep using the same field.
    fields.Set(HttpSystem::KEY_CACHED_DATA_PARAM, leaderKeyCache);
    const Ref<LeadersManager> self(this);
    StartRoutine(HttpSystem::GetRequest(std::move(fields), ApiEndPoints::GET_LEADERS_API_URL,
                                        [self](const HttpResponse& response) {
                                            // The answer may come after the panel is gone, hence
                                            // the test before the call.
                                            if (self) self->ResponseHandlerRefreshBonusesList(response);
                                        }));
}

// Sorts the answer by status: 200 updates the board, another nonzero code shows a toast and leaves
// the board alone, and 0 means that no HTTP answer came, so the cache is tried.
void LeadersManager::ResponseHandlerRefreshBonusesList(const HttpResponse& response) {
    const int64_t status = response.responseCode;
    if (status == 200) {
        if (const auto text = LeadersText(response.text)) {
            SetBoardText(*text);
        } else {
            // The text already on the board stays; only the log tells of the missing field.
            DebugSystem::Instance().Warning("Leaderboard answer without \"leaders\": " + response.text);
        }
        return;
    }
    // The server's own message wins. Without one the code is appended to the fixed text, so a 503
    // ends in "Temporary server error: 503".
    if (status != 0) {
        const JsonDictionary json = JsonParser::ParseJsonToDictionary(response.text);
        const JsonValue* message = json.Find("message");
        if (message)
            Toast::Show(message->IsString() ? message->GetString() : JsonParser::ToText(*message));
        else
            Toast::Show(SERVER_ERROR_TEXT + std::to_string(status));
        return;
    }
    // The cached copy goes through the same LeadersText step as a live answer, so both must have
    // the same JSON shape. An empty string counts as no copy and leads to the connection toast
    // below.
    const std::string cached = HttpSystem::GetCache(leaderKeyCache);
    if (!cached.empty()) {
        if (const auto text = LeadersText(cached)) SetBoardText(*text);
        Toast::Show(OFFLINE_TEXT, OFFLINE_TOAST_SECONDS, "Info");
        return;
    }
    Toast::Show(HttpSystem::WhatHappenedToInternet(), NO_CONNECTION_TOAST_SECONDS, "error");
}

void LeadersManager::SetBoardText(const std::string& text) {
    if (leadersTable) leadersTable->text = text;
}

void LeadersManager::RulesButtonHandler() {
    PlayClick();
    Application::OpenURL(ApiEndPoints::PRIVACY_POLICY_SITE_URL);
}

void LeadersManager::ShareButtonHandler() {
    PlayClick();
    const std::string name = SavedText(SaveSystem::PLAYER_NAME_KEY);
    const std::string email = SavedText(SaveSystem::PLAYER_EMAIL_KEY);
    // The link needs both values; if either is empty the player goes to the share scene instead
    // and no link is built.
    if (name.empty() || email.empty()) {
        SceneSystem::Instance().SetScene(std::string(ScenesEnum::SHARE_SCENE));
        return;
    }
    const ShareDTO dto =
        ShareSystem::Instance().encryptDataHex(name, email, GameStatsSystem::ACTION_SHARE_IN_PLAYING);
    Application::OpenURL(ShareSystem::ShareLink(dto));
}

void LeadersManager::PlayAgainButtonHandler() {
    PlayClick();
    // Restarting is left to the level manager; without it the click only leaves an error in the
    // log.
    if (GameManager* manager = GameManager::Instance.get()) {
        manager->SetSceneByLevel(false);
        return;
    }
    DebugSystem::Instance().Error(
        "LeadersManager: play again needs the level manager (GameManager), which is missing");
}

// With a rewards menu present, that menu does the closing: its containers are hidden first, then
// the bonus button is shown, and the game-over panel comes last so that the hiding cannot run
// after it.
void LeadersManager::SelfCloseLeaderButtonHandler() {
    PlayClick();
    if (MarketingManager* menu = MarketingManager::Instance.get()) {
        menu->HideAllContainers();
        menu->DisplayBonusButton();
        // A board closed after a lost game leaves the game-over panel, with play again and the way to
        // the menu: a lost level has nothing else to go on with.
        if (GameManager* manager = GameManager::Instance.get(); manager && manager->isGameOver)
            manager->ShowGameOverPanel();
        return;
    }
    // A board shown without the rewards menu closes by itself.
    CloseLeadersThroughMenu(container.get());
}
