#pragma once
#include "ads/AdNetworkClient.h"

// The build's ad network: there is none, so nothing is ever made or loaded.
class NullAdNetworkClient : public AdNetworkClient {
  public:
    static constexpr const char* NO_NETWORK = "no ad network in this build";

    void Initialize(std::function<void()> onDone) override;
    std::unique_ptr<BannerView> CreateBannerView(const std::string&) override { return nullptr; }
    void LoadInterstitial(const std::string&, Loaded<InterstitialAd> onLoaded) override;
    void LoadRewarded(const std::string&, Loaded<RewardedAd> onLoaded) override;
    void LoadNativeOverlay(const std::string&, Loaded<NativeOverlayAd> onLoaded) override;
};
