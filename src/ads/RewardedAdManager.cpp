/*
 * Requests rewarded ads from the client, holds at most one and shows it on demand. LoadRewardedAd
 * hands the answer to OnAdLoaded, which swaps in the new ad and sets its full-screen events.
 * Showing does not let go of the ad: it stays held until the next successful load,
 * DestroyRewardedAd or the destructor.
 */
#include "ads/RewardedAdManager.h"

#include "foundation/DebugSystem.h"
#include "foundation/MarketingConfigEnum.h"

#include <sstream>

void RewardedAdManager::LoadRewardedAd() {
    if (!isUseAds) return;
    client.LoadRewarded(MarketingConfigEnum::rewardedAdUnitId,
                        [this](std::unique_ptr<RewardedAd> ad, std::optional<std::string> error) {
                            OnAdLoaded(std::move(ad), std::move(error));
                        });
}

void RewardedAdManager::ShowRewardedAd() {
    if (!held || !held->CanShowAd()) return;
    held->Show([](const std::string& type, double amount) {
        std::ostringstream line;
        line << "Rewarded ad rewarded the user. Type: " << type << ", amount: " << amount << ".";
        DebugSystem::Instance().Log(line.str());
    });
}

void RewardedAdManager::OnAdLoaded(std::unique_ptr<RewardedAd> ad, std::optional<std::string> error) {
    // A null ad counts as a failure even without an error text. Either way the ad already held
    // stays in place.
    if (error || !ad) {
        DebugSystem::Instance().Error("Rewarded ad failed to load an ad with error : " + error.value_or(""));
        return;
    }
    DebugSystem::Instance().Log("Rewarded ad loaded with response : " + ad->ResponseInfo());
    // The old ad goes only once its replacement has arrived, and before held is overwritten, so
    // its handlers are detached and Destroy is called on it.
    DestroyRewardedAd();
    held = std::move(ad);
    held->events.onFullScreenClosed = [] {
        DebugSystem::Instance().Log("Rewarded ad full screen content closed.");
    };
    held->events.onFullScreenFailed = [this](const std::string& e) {
        Count("Rewarded ad failed to open full screen content with error : " + e);
    };
}

void RewardedAdManager::RegisterReloadHandler(RewardedAd& ad) {
    ad.events.onFullScreenClosed = [] {
        DebugSystem::Instance().Log("Rewarded Ad full screen content closed.");
    };
    ad.events.onFullScreenFailed = [](const std::string& e) {
        DebugSystem::Instance().Error("Rewarded ad failed to open full screen content with error : " + e);
    };
}

void RewardedAdManager::DestroyRewardedAd() {
    if (!held) return;
    // Handlers are cleared first, so nothing that happens during Destroy can call back into this
    // manager through them.
    held->events.onFullScreenClosed = nullptr;
    held->events.onFullScreenFailed = nullptr;
    held->Destroy();
    held.reset();
}
