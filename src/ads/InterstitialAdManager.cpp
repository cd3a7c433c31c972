/*
 * Requests full-screen ads and holds the latest one that loaded. A load's answer comes back
 * through OnAdLoaded, which swaps the new ad in, and ShowInterstitialAd works only on an ad that
 * is held.
 */
#include "ads/InterstitialAdManager.h"

#include "foundation/DebugSystem.h"
#include "foundation/MarketingConfigEnum.h"

void InterstitialAdManager::LoadInterstitialAd() {
    if (!isUseAds) return;
    client.LoadInterstitial(MarketingConfigEnum::interstitialAdUnitId,
                            [this](std::unique_ptr<InterstitialAd> ad, std::optional<std::string> error) {
                                OnAdLoaded(std::move(ad), std::move(error));
                            });
}

void InterstitialAdManager::ShowInterstitialAd() {
    if (!isUseAds || !held) return;
    held->Show();
}

void InterstitialAdManager::OnAdLoaded(std::unique_ptr<InterstitialAd> ad, std::optional<std::string> error) {
    // A failed load returns before the swap, so an ad loaded earlier stays held and can still be
    // shown.
    if (error || !ad) {
        DebugSystem::Instance().Error("interstitial ad failed to load an ad with error : " +
                                      error.value_or(""));
        return;
    }
    DebugSystem::Instance().Log("Interstitial ad loaded with response : " + ad->ResponseInfo());
    // Only one is held: the one it replaces is let go properly.
    DestroyInterstitialAd();
    held = std::move(ad);
    // Handlers go on after the move into held, so they are attached to the very object that
    // DestroyInterstitialAd later detaches them from.
    held->events.onFullScreenClosed = [] {
        DebugSystem::Instance().Log("Interstitial ad full screen content closed.");
    };
    held->events.onFullScreenFailed = [this](const std::string& e) {
        Count("Interstitial ad failed to open full screen content with error : " + e);
    };
}

void InterstitialAdManager::DestroyInterstitialAd() {
    if (!held) return;
    // The failure handler captures this, so both are cleared before Destroy and before the ad is
    // released.
    held->events.onFullScreenClosed = nullptr;
    held->events.onFullScreenFailed = nullptr;
    held->Destroy();
    held.reset();
}
