/*
 * Builds the three ad managers around one network client and ties them to the component's life.
 * The constructor installs the null client, UseAdNetwork swaps in another, OnStart initializes the
 * client and requests the first ads, and OnDestroyed lets the held ads go.
 */
#include "ads/AdsManager.h"

#include "ads/NullAdNetworkClient.h"
#include "foundation/MarketingConfigEnum.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace {
const auto reg = ComponentType<AdsManager>("AdsManager");
} // namespace

AdsManager::AdsManager() {
    UseAdNetwork(std::make_unique<NullAdNetworkClient>(), MarketingConfigEnum::IS_USE_ADS);
}

AdsManager::~AdsManager() {
    // The managers talk to the client, so they go first.
    bannerAdManager.reset();
    interstitialAdManager.reset();
    rewardedAdManager.reset();
}

void AdsManager::UseAdNetwork(std::unique_ptr<AdNetworkClient> network, bool useAds) {
    // The old managers go before the client is replaced: they hold a plain reference to it, and
    // their destructors still let their ads go. The new managers start with a failure count of
    // zero. No load starts here; OnStart does that for the network in place at that time.
    bannerAdManager.reset();
    interstitialAdManager.reset();
    rewardedAdManager.reset();
    client = std::move(network);
    isUseAds = useAds;
    bannerAdManager = std::make_unique<BannerAdManager>(*client, isUseAds);
    interstitialAdManager = std::make_unique<InterstitialAdManager>(*client, isUseAds);
    rewardedAdManager = std::make_unique<RewardedAdManager>(*client, isUseAds);
}

void AdsManager::OnCreated() {
    // The first component keeps Instance; a later one removes itself.
    if (AdsManager* other = Instance.get(); other && other != this) {
        gameObject().scene()->DestroyComponent(*this);
        return;
    }
    Instance = this;
}

void AdsManager::OnStart() {
    if (!isUseAds) return;
    client->Initialize([this] {
        bannerAdManager->LoadBannerAd();
        interstitialAdManager->LoadInterstitialAd();
        rewardedAdManager->LoadRewardedAd();
    });
}

void AdsManager::DestroyAllAd() {
    bannerAdManager->DestroyBannerAd();
    interstitialAdManager->DestroyInterstitialAd();
    rewardedAdManager->DestroyRewardedAd();
}

void AdsManager::DestroyAllWithoutRewardedAd() {
    bannerAdManager->DestroyBannerAd();
    interstitialAdManager->DestroyInterstitialAd();
}

void AdsManager::OnDestroyed() {
    DestroyAllAd();
    // Only the registered component clears Instance, so removing a duplicate leaves the first one
    // reachable.
    if (Instance.get() == this) Instance = {};
}
