#pragma once
#include "ads/AdFailureCount.h"
#include "ads/AdNetworkClient.h"

#include <memory>
#include <optional>
#include <string>

// Rewarded ads. While ads are switched off no ad is ever held and showing one does nothing: the
// caller applies its own reward whether or not an ad was shown.
class RewardedAdManager : public AdFailureCount {
  public:
    RewardedAdManager(AdNetworkClient& client, bool isUseAds) : client(client), isUseAds(isUseAds) {}
    ~RewardedAdManager() { DestroyRewardedAd(); }

    // Nothing while ads are switched off.
    void LoadRewardedAd();
    // Shows the held rewarded ad when there is one the client can show; returns at once either way.
    void ShowRewardedAd();
    void DestroyRewardedAd();
    // The network's answer to a load.
    void OnAdLoaded(std::unique_ptr<RewardedAd> ad, std::optional<std::string> error);
    // Handlers for an ad that is loaded again after it closed: failures there are not counted.
    static void RegisterReloadHandler(RewardedAd& ad);
    RewardedAd* rewardedAd() const { return held.get(); }

  private:
    AdNetworkClient& client;
    bool isUseAds;
    std::unique_ptr<RewardedAd> held;
};
