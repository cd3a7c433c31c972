#pragma once
#include "ads/AdNetworkClient.h"
#include "ads/BannerAdManager.h"
#include "ads/InterstitialAdManager.h"
#include "ads/RewardedAdManager.h"
#include "platform/Component.h"
#include "platform/Ref.h"

#include <memory>

// The advertising layer's scene component: it owns the ad managers and is reached through Instance.
// The build has no ad network and IS_USE_ADS off, so its managers never hold an ad.
class AdsManager : public Component {
  public:
    static inline Ref<AdsManager> Instance;

    AdsManager();
    ~AdsManager() override;

    std::unique_ptr<BannerAdManager> bannerAdManager;
    std::unique_ptr<InterstitialAdManager> interstitialAdManager;
    std::unique_ptr<RewardedAdManager> rewardedAdManager;

    void DestroyAllAd();
    void DestroyAllWithoutRewardedAd();
    // The network the managers talk to, and whether ads are on (the build's null network and
    // IS_USE_ADS unless given); the managers are made afresh.
    void UseAdNetwork(std::unique_ptr<AdNetworkClient> network, bool isUseAds);

    void OnCreated() override;
    void OnStart() override;
    void OnDestroyed() override;

  private:
    std::unique_ptr<AdNetworkClient> client;
    bool isUseAds = false;
};
