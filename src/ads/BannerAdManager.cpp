/*
 * Keeps at most one banner view, created by the first load and reused by later ones until it is
 * destroyed.
 */
#include "ads/BannerAdManager.h"

#include "foundation/DebugSystem.h"
#include "foundation/MarketingConfigEnum.h"

#include <exception>

void BannerAdManager::CreateBannerView() {
    DebugSystem::Instance().Log("Creating banner view");
    try {
        if (banner) DestroyBannerAd();
        banner = client.CreateBannerView(MarketingConfigEnum::bannerAdUnitId);
        // The client may be unable to make a view; banner then stays empty and LoadBannerAd skips
        // the load.
        if (!banner) return;
        // Goes through Count, so repeated load failures stop being errors after the limit.
        banner->events.onLoadFailed = [this](const std::string& error) {
            Count("Banner view failed to load an ad with error : " + error);
        };
        banner->events.onFullScreenClosed = [] {
            DebugSystem::Instance().Log("Banner view full screen content closed.");
        };
    } catch (const std::exception& e) {
        DebugSystem::Instance().Error(std::string("CreateBannerView: ") + e.what());
    }
}

void BannerAdManager::LoadBannerAd() {
    if (!isUseAds) return;
    if (!banner) CreateBannerView();
    if (banner) banner->Load();
}

void BannerAdManager::DestroyBannerAd() {
    if (!banner) return;
    DebugSystem::Instance().Log("Destroying banner view.");
    // Detached before Destroy, so that the view cannot call back into this manager while it goes.
    banner->events.onLoadFailed = nullptr;
    banner->events.onFullScreenClosed = nullptr;
    banner->Destroy();
    banner.reset();
}
