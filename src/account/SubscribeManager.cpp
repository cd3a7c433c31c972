/*
 * Runs the panel that pays a one-time reward for opening a social network's page. The scene's list
 * fills socialMedias, OnCreated finds the panel and binds its rows, and an opening of the panel
 * sends a request whose answer decides which rows show. A click goes through OpenSocialMedia to
 * ConfirmSubscription, which pays, saves the flag and hands the row to DisplaySubscription. That
 * saved flag, keyed by the network's name, is what prevents a second payment after a restart.
 */
#include "account/SubscribeManager.h"

#include "foundation/ApiEndPoints.h"
#include "foundation/DebugSystem.h"
#include "foundation/ProgressCurrenciesEnum.h"
#include "foundation/SceneObjectNamesEnum.h"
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
#include "presentation/PulsateSceneObjectView.h"
#include "presentation/UISlideEffectView.h"
#include "rewards/PanelObjects.h"
#include "server_api/GameStatsSystem.h"
#include "server_api/HttpSystem.h"
#include "server_api/JsonParser.h"

#include <nlohmann/json.hpp>

namespace {
using Names = SubscribePanelNamesEnum;

// The scene lists the networks as records: {"name", "rewardCoins", "button", "coin"}; a record that
// is not one is skipped with a message that names it, and the others still work.
void ReadSocialMedias(SubscribeManager& manager, const nlohmann::json& list) {
    // Cleared first, so a second assignment replaces the list and a value that is not an array
    // leaves it empty.
    manager.socialMedias.clear();
    if (!list.is_array()) {
        DebugSystem::Instance().Error("SubscribeManager socialMedias must be a list of networks");
        return;
    }
    for (const nlohmann::json& row : list) {
        // is_object is tested first because value() throws on other kinds of JSON. A missing key
        // yields null and fails its type test; a reward of 5 passes, while 5.0 is a float and is
        // refused.
        const bool good = row.is_object() && row.value("name", nlohmann::json()).is_string() &&
                          row.value("rewardCoins", nlohmann::json()).is_number_integer() &&
                          row.value("button", nlohmann::json()).is_string() &&
                          row.value("coin", nlohmann::json()).is_string();
        // An empty name is refused too, since the name is both the key looked up in the server's
        // answer and the save key. The name is read only once the record is known to be good.
        if (!good || row["name"].get<std::string>().empty()) {
            DebugSystem::Instance().Error("SubscribeManager skips the network record " + row.dump() +
                                          ": it needs a name, rewardCoins, button and coin");
            continue;
        }
        SubscribeManager::SocialMedia media;
        media.name = row["name"].get<std::string>();
        media.rewardCoins = row["rewardCoins"].get<int32_t>();
        media.buttonName = row["button"].get<std::string>();
        media.coinName = row["coin"].get<std::string>();
        manager.socialMedias.push_back(std::move(media));
    }
}

// Runs during static initialization, which makes the component and its property known by name. The
// list has to be set before OnCreated, because BindRows walks it only once.
const auto reg =
    ComponentType<SubscribeManager>("SubscribeManager")
        .Setter<nlohmann::json>("socialMedias",
                                [](SubscribeManager& m, const nlohmann::json& v) { ReadSocialMedias(m, v); });

void PlayCure() {
    if (auto* audio = AudioSystem::Instance.get()) audio->PlaySFX(AudioClipsEnum::CURE_SFX);
}
} // namespace

void SubscribeManager::OnCreated() {
    GameObject* panel = SceneManager::Instance().Find(CONTAINER_NAME, true);
    if (!panel) {
        DebugSystem::Instance().Error("SubscibeContainer  not found in SubscribeManager");
        return;
    }
    // Must be set before BindRows, which dereferences it without a test.
    subscribeGO = panel;
    if (GameObject* description = PanelObjects::Find(*panel, Names::SUBSCRIBE_DESCRIPTION))
        subscribeDescriptionLabel = PanelObjects::FirstLabel(*description);
    // The request hangs on the slide effect, so the offers are refreshed at each opening it
    // announces. The callback holds a Ref and tests it, since the panel may outlive this
    // component.
    if (auto* slide = panel->GetComponent<UISlideEffectView>()) {
        const Ref<SubscribeManager> self(this);
        slide->OnEnablePromise = [self] {
            if (self) self->GetSubscribeParams();
        };
    }
    BindRows();
    // A manager on the panel itself is created by the panel's first opening, after its slide-in
    // already announced it: that opening asks here.
    if (&gameObject() == panel && panel->activeInHierarchy() && panel->GetComponent<UISlideEffectView>())
        GetSubscribeParams();
}

void SubscribeManager::BindRows() {
    GameObject& panel = *subscribeGO.get();
    const Ref<SubscribeManager> self(this);
    for (SocialMedia& media : socialMedias) {
        GameObject* button = PanelObjects::Find(panel, media.buttonName);
        media.subscribeButton = button ? button->GetComponent<Button>() : nullptr;
        media.coinGO = PanelObjects::Find(panel, media.coinName);
        // Both are needed: the button takes the click, and the badge leads to the row through
        // RowOf. An incomplete network gets no listener, and the loop goes on with the others.
        if (!media.subscribeButton || !media.coinGO) {
            DebugSystem::Instance().Error("SubscribeManager: the row of " + media.name +
                                          " lacks its button " + media.buttonName + " or its reward badge " +
                                          media.coinName);
            continue;
        }
        // Rows stay hidden until the server offers their network.
        if (GameObject* row = RowOf(media)) row->SetActive(false);
        // A network paid in an earlier session gets its finished look now and no listener; its row
        // still waits for the server's offer.
        if (IsSubscribed(media.name)) {
            DisplaySubscription(media);
            continue;
        }
        // The listener keeps the name and looks the network up on each click, because a reference
        // into socialMedias would dangle once the vector is refilled.
        const std::string name = media.name;
        media.subscribeButton->AddListener([self, name] {
            if (!self) return;
            if (SocialMedia* found = self->Find(name)) self->OpenSocialMedia(*found);
        });
    }
}

// Detaches the callbacks that BindRows and OnCreated left on other objects. Those objects may
// already be gone, hence the tests.
void SubscribeManager::OnDestroyed() {
    for (SocialMedia& media : socialMedias)
        if (media.subscribeButton) media.subscribeButton->RemoveAllListeners();
    if (subscribeGO)
        if (auto* slide = subscribeGO->GetComponent<UISlideEffectView>()) slide->OnEnablePromise = nullptr;
}

SubscribeManager::SocialMedia* SubscribeManager::Find(const std::string& name) {
    for (SocialMedia& media : socialMedias)
        if (media.name == name) return &media;
    return nullptr;
}

// A network without a stored flag counts as unpaid. The bare name is the key, so renaming a
// network in the scene makes its reward payable again.
bool SubscribeManager::IsSubscribed(const std::string& name) {
    return SaveSystem::Instance().LoadData<bool>(name, false);
}

// Works for a hidden badge as well, which matters because DisplaySubscription deactivates it. Null
// when the badge is gone or has no parent.
GameObject* SubscribeManager::RowOf(const SocialMedia& media) {
    GameObject* coin = media.coinGO.get();
    Transform* parent = coin ? coin->transform.parent() : nullptr;
    return parent ? &parent->gameObject() : nullptr;
}

void SubscribeManager::GetSubscribeParams() {
    // The answer arrives later, when this component may no longer exist, so the callback tests its
    // Ref before using it.
    const Ref<SubscribeManager> self(this);
    StartRoutine(
        HttpSystem::GetRequest(ApiEndPoints::SUBSCRIBE_API_URL, [self](const HttpResponse& response) {
            if (self) self->ResponseAuthHandler(response);
        }));
}

// Accepts an answer only with status 200, both keys present and the networks as a dictionary.
// Anything else is logged and leaves the text and rows as they were, so offers from an earlier
// opening stay visible.
void SubscribeManager::ResponseAuthHandler(const HttpResponse& response) {
    const JsonDictionary json = JsonParser::ParseJsonToDictionary(response.text);
    const JsonValue* networks = json.Find("social_network");
    const JsonValue* message = json.Find("subscribe_info_message");
    if (response.responseCode == 200 && networks && message && networks->IsDictionary()) {
        if (subscribeDescriptionLabel)
            subscribeDescriptionLabel->text =
                message->IsString() ? message->GetString() : JsonParser::ToText(*message);
        std::map<std::string, std::string> links;
        // A link that is not text is dropped here, which makes its network count as not offered.
        for (const auto& [key, value] : networks->GetDictionary())
            if (value.IsString()) links[key] = value.GetString();
        UpdateSocialLink(links);
        return;
    }
    DebugSystem::Instance().Error(
        "Invalid response format: 'social_network' of 'subscribe_info_message' key is missing.");
    DebugSystem::Instance().Error(
        "Or response.responseCode != 200 with SubscribeManager.ResponseAuthHandler=" + response.text +
        ", response.responseCode=" + std::to_string(response.responseCode));
}

// Each row is hidden first and shown again only for a non-empty link, so a network withdrawn since
// the last opening disappears. If the scene has A, B and C and the answer gives A a link and B an
// empty text, only A shows. Names that the scene lacks are ignored.
void SubscribeManager::UpdateSocialLink(const std::map<std::string, std::string>& socialNetworkLinks) {
    for (SocialMedia& media : socialMedias) {
        GameObject* row = RowOf(media);
        if (!row) continue;
        row->SetActive(false);
        const auto link = socialNetworkLinks.find(media.name);
        if (link == socialNetworkLinks.end() || link->second.empty()) continue;
        media.url = link->second;
        row->SetActive(true);
    }
}

void SubscribeManager::OpenSocialMedia(SocialMedia& media) {
    Application::OpenURL(media.url);
    // The reward does not wait for the page: nothing the player does there reaches the game.
    ConfirmSubscription(media);
}

void SubscribeManager::ConfirmSubscription(SocialMedia& media) {
    try {
        // Throws when there is no connection. Returning then leaves the flag unsaved and the
        // listener attached, so the player can press again later and still be paid.
        HttpSystem::CheckPhisycalConnectionInternet();
    } catch (const ConnectionException& error) {
        Toast::Show(std::string(error.what()) + " , please connect to internet.", NO_CONNECTION_TOAST_SECONDS,
                    "error");
        DebugSystem::Instance().Error(std::string("ConfirmSubscription ") + error.what());
        return;
    }
    // Paid before the flag is saved: if this threw, the network would not be marked as paid
    // without its reward.
    ProgressSystem::Instance().incProgressByType(ProgressCurrenciesEnum::SOFT_CURRENCY, media.rewardCoins);
    PlayCure();
    SaveSystem::Instance().SaveData(media.name, true);
    DisplaySubscription(media);
    // Reporting is optional; the reward is already paid and saved when no stats system exists.
    if (GameStatsSystem* stats = GameStatsSystem::Instance.get())
        stats->SaveStartAction(GameStatsSystem::ACTION_SUBSCRIBE, media.name);
}

// Serves both a network paid just now and one found paid by BindRows. It hides only the badge, not
// the row that holds it.
void SubscribeManager::DisplaySubscription(SocialMedia& media) {
    if (media.coinGO) media.coinGO->SetActive(false);
    Button* button = media.subscribeButton.get();
    if (!button) return;
    button->interactable = false;
    // The listener goes too: a subscribed network is never paid again, whatever reaches the button.
    button->RemoveAllListeners();
    // The pulse is stopped before the scale is restored, as it could otherwise leave the button at
    // a size from the middle of a beat.
    if (auto* pulse = button->gameObject().GetComponent<PulsateSceneObjectView>()) {
        pulse->SetEnabled(false);
        button->transform().SetLocalScale(pulse->initialScale);
    }
    if (TextLabel* label = button->gameObject().GetComponentInChildren<TextLabel>(true))
        label->text = Names::SUBSCRIBED_TEXT;
}
