#pragma once
#include "ads/AdFailureCount.h"
#include "ads/AdNetworkClient.h"

#include <memory>
#include <optional>
#include <string>

// Full-screen ads between screens.
class InterstitialAdManager : public AdFailureCount {
  public:
    InterstitialAdManager(AdNetworkClient& client, bool isUseAds) : client(client), isUseAds(isUseAds) {}
    ~InterstitialAdManager() { DestroyInterstitialAd(); }

    // Both do nothing while ads are switched off.
    void LoadInterstitialAd();
    void ShowInterstitialAd();
    void DestroyInterstitialAd();
    // The network's answer to a load.
    void OnAdLoaded(std::unique_ptr<InterstitialAd> ad, std::optional<std::string> error);
    InterstitialAd* interstitialAd() const { return held.get(); }

  private:
    AdNetworkClient& client;
    bool isUseAds;
    std::unique_ptr<InterstitialAd> held;
};
