#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class Button;
class GameObject;
class TextLabel;
struct HttpResponse;

// The subscription panel of the rewards menu: each time it opens it asks the server which social
// networks to offer, shows a row per offered network with its reward, and a row's button opens the
// page and pays the reward once, for good.
class SubscribeManager : public Component {
  public:
    static constexpr const char* CONTAINER_NAME = "SubscibeContainer";
    static constexpr float NO_CONNECTION_TOAST_SECONDS = 5;

    // One network of the panel. The scene gives its name (the server's key and the save key of its
    // flag), its reward and the names of its button and reward badge; the badge's parent is the row.
    struct SocialMedia {
        std::string name;
        std::string url;
        int32_t rewardCoins = 0;
        Ref<Button> subscribeButton;
        Ref<GameObject> coinGO;
        std::string buttonName;
        std::string coinName;
    };

    Ref<GameObject> subscribeGO;
    Ref<TextLabel> subscribeDescriptionLabel;
    std::vector<SocialMedia> socialMedias;

    void OnCreated() override;
    void OnDestroyed() override;

    void GetSubscribeParams();
    void ResponseAuthHandler(const HttpResponse& response);
    void UpdateSocialLink(const std::map<std::string, std::string>& socialNetworkLinks);
    void OpenSocialMedia(SocialMedia& media);
    void ConfirmSubscription(SocialMedia& media);
    void DisplaySubscription(SocialMedia& media);

    SocialMedia* Find(const std::string& name);
    // Whether the network's reward was paid, as the save store keeps it.
    static bool IsSubscribed(const std::string& name);
    // The row of a network: the parent of its reward badge.
    static GameObject* RowOf(const SocialMedia& media);

  private:
    void BindRows();
};
