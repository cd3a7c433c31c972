#pragma once
#include "ads/AdFailureCount.h"
#include "ads/AdNetworkClient.h"

#include <memory>

// The banner at the bottom of the screen.
class BannerAdManager : public AdFailureCount {
  public:
    BannerAdManager(AdNetworkClient& client, bool isUseAds) : client(client), isUseAds(isUseAds) {}
    ~BannerAdManager() { DestroyBannerAd(); }

    void CreateBannerView();
    // Nothing while ads are switched off.
    void LoadBannerAd();
    void DestroyBannerAd();
    BannerView* bannerView() const { return banner.get(); }

  private:
    AdNetworkClient& client;
    bool isUseAds;
    std::unique_ptr<BannerView> banner;
};
