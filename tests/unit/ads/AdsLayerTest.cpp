/*
 * Runs the ad managers against a fake ad network and checks what they ask of it, which ads they
 * hold and what they log. The fake network answers each load at once with a fake ad, and the fakes
 * count calls in one NetworkLog owned by the fixture, so the counts outlive the ads. Tests raise
 * an ad's events by calling the handlers the managers put on it. A line listener collects log
 * output, and Count() matches it by level and exact text. Most scenarios attach the network first
 * and then step a frame, which lets the start-up loads run.
 */
#include "ads/AdsManager.h"
#include "ads/NativeOverlayAdManager.h"
#include "foundation/DebugSystem.h"
#include "foundation/MarketingConfigEnum.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

// What the fake network was asked, and the ads it made, so a test can raise their events.
struct NetworkLog {
    int initialised = 0, bannersMade = 0, bannerLoads = 0, interstitialLoads = 0, rewardedLoads = 0,
        nativeLoads = 0;
    // Shared by the fake ads of different kinds, so tests read them as totals: one rewarded and
    // one interstitial show make shown 2.
    int shown = 0, destroyed = 0, rendered = 0, hidden = 0;
    // What the fake rewarded ad answers from CanShowAd(). It is read at each call, so a test can
    // change it while the ad is held.
    bool canShow = true;
};

// Holds a reference to the log, not a copy, so its counts can still be read after a manager has
// destroyed the ad.
struct FakeBanner : BannerView {
    explicit FakeBanner(NetworkLog& log) : log(log) {}
    void Load() override { ++log.bannerLoads; }
    void Destroy() override { ++log.destroyed; }
    NetworkLog& log;
};
struct FakeInterstitial : InterstitialAd {
    explicit FakeInterstitial(NetworkLog& log) : log(log) {}
    std::string ResponseInfo() const override { return "interstitial-response"; }
    void Show() override { ++log.shown; }
    void Destroy() override { ++log.destroyed; }
    NetworkLog& log;
};
struct FakeRewarded : RewardedAd {
    explicit FakeRewarded(NetworkLog& log) : log(log) {}
    std::string ResponseInfo() const override { return "rewarded-response"; }
    bool CanShowAd() const override { return log.canShow; }
    // Grants the reward inside the call, so the reward's log line is there as soon as the show
    // returns. The fraction in 2.5 shows that the amount is not cut to a whole number.
    void Show(RewardCallback onReward) override {
        ++log.shown;
        onReward("coins", 2.5);
    }
    void Destroy() override { ++log.destroyed; }
    NetworkLog& log;
};
struct FakeNative : NativeOverlayAd {
    explicit FakeNative(NetworkLog& log) : log(log) {}
    std::string ResponseInfo() const override { return "native-response"; }
    void Render() override { ++log.rendered; }
    void Show() override { ++log.shown; }
    void Hide() override { ++log.hidden; }
    void Destroy() override { ++log.destroyed; }
    NetworkLog& log;
};

// Loads succeed at once with a fresh fake ad.
struct FakeNetwork : AdNetworkClient {
    explicit FakeNetwork(NetworkLog& log) : log(log) {}
    // Calls back before returning, so whatever waits for initialisation can go on in the same
    // frame.
    void Initialize(std::function<void()> onDone) override {
        ++log.initialised;
        onDone();
    }
    // A banner is handed back directly and loads later through its own Load(), which is why making
    // and loading are counted apart. The other kinds arrive through a callback, already loaded.
    std::unique_ptr<BannerView> CreateBannerView(const std::string&) override {
        ++log.bannersMade;
        return std::make_unique<FakeBanner>(log);
    }
    // Ownership of the ad moves into the callback, and the empty optional means no error. The
    // callback runs before this returns, so the manager holds the ad when its load call ends.
    void LoadInterstitial(const std::string&, Loaded<InterstitialAd> done) override {
        ++log.interstitialLoads;
        done(std::make_unique<FakeInterstitial>(log), std::nullopt);
    }
    void LoadRewarded(const std::string&, Loaded<RewardedAd> done) override {
        ++log.rewardedLoads;
        done(std::make_unique<FakeRewarded>(log), std::nullopt);
    }
    void LoadNativeOverlay(const std::string&, Loaded<NativeOverlayAd> done) override {
        ++log.nativeLoads;
        done(std::make_unique<FakeNative>(log), std::nullopt);
    }
    NetworkLog& log;
};

class AdsLayerTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Keeps the level and the bare message and drops the formatted line, whose time stamp
        // would defeat exact comparison.
        listener = DebugSystem::Instance().AddLineListener(
            [this](int32_t level, const std::string& message, const std::string&) {
                lines.emplace_back(level, message);
            });
    }
    void TearDown() override {
        // The listener captures this and DebugSystem is a singleton, so it has to be removed
        // before the fixture goes away.
        DebugSystem::Instance().RemoveLineListener(listener);
        EngineFixture::TearDown();
    }
    int Count(int32_t level, const std::string& message) const {
        int n = 0;
        for (const auto& [l, m] : lines)
            n += l == level && m == message;
        return n;
    }
    // The fake is attached right after the component is added and before any frame is stepped, so
    // the start-up that runs in the first frame already meets it. useAds is the switch that the
    // tests turn on or off.
    AdsManager* Ads(bool useAds) {
        auto* ads = SceneManager::Instance().CreateObject("Ads")->AddComponent<AdsManager>();
        ads->UseAdNetwork(std::make_unique<FakeNetwork>(network), useAds);
        return ads;
    }

    NetworkLog network;
    std::vector<std::pair<int32_t, std::string>> lines;
    int listener = 0;
};

TEST_F(AdsLayerTest, SwitchedOffTheLayerAsksTheNetworkNothingAndHoldsNoAd) {
    // Checked when the test is compiled: a build with ads switched on stops here instead of
    // failing at run time.
    static_assert(!MarketingConfigEnum::IS_USE_ADS, "the build ships with ads off");
    EXPECT_STREQ(MarketingConfigEnum::rewardedAdUnitId, "");
    AdsManager* ads = Ads(false);
    // Gives the start-up its chance to run; with ads off it must not even initialise the network.
    StepFrames(2);
    ads->bannerAdManager->LoadBannerAd();
    ads->interstitialAdManager->LoadInterstitialAd();
    ads->interstitialAdManager->ShowInterstitialAd();
    ads->rewardedAdManager->LoadRewardedAd();
    ads->rewardedAdManager->ShowRewardedAd(); // returns at once, grants nothing
    ads->DestroyAllAd();
    // The counters only go up, so a sum of zero means that each of them is zero.
    EXPECT_EQ(network.initialised + network.bannersMade + network.bannerLoads + network.interstitialLoads +
                  network.rewardedLoads + network.shown + network.destroyed,
              0);
    EXPECT_EQ(ads->rewardedAdManager->rewardedAd(), nullptr);
    EXPECT_TRUE(lines.empty());
}

TEST_F(AdsLayerTest, TheBuildsOwnLayerIsOffWithNoNetworkBehindIt) {
    // No UseAdNetwork() call here, so the component runs with the network and the switch it has by
    // itself.
    auto* ads = SceneManager::Instance().CreateObject("Ads")->AddComponent<AdsManager>();
    StepFrames(2);
    ads->rewardedAdManager->ShowRewardedAd();
    ads->bannerAdManager->CreateBannerView(); // the null network makes none
    EXPECT_EQ(ads->bannerAdManager->bannerView(), nullptr);
    EXPECT_EQ(AdsManager::Instance.get(), ads);
    // Unlike the test before, log lines are allowed here as long as none of them is an error.
    for (const auto& [level, message] : lines)
        EXPECT_NE(level, DebugSystem::ERROR_TYPE) << message;
}

TEST_F(AdsLayerTest, SwitchedOnTheStartLoadsBannerInterstitialAndRewardedAndShowsWhatIsHeld) {
    AdsManager* ads = Ads(true);
    // One frame is enough for the whole chain, because the fake answers initialisation and loads
    // without delay.
    StepFrames(1);
    EXPECT_EQ(network.initialised, 1);
    EXPECT_EQ(network.bannersMade, 1);
    EXPECT_EQ(network.bannerLoads, 1);
    EXPECT_EQ(Count(DebugSystem::INFO_TYPE, "Interstitial ad loaded with response : interstitial-response"),
              1);
    EXPECT_EQ(Count(DebugSystem::INFO_TYPE, "Rewarded ad loaded with response : rewarded-response"), 1);
    ads->rewardedAdManager->ShowRewardedAd();
    EXPECT_EQ(network.shown, 1);
    EXPECT_EQ(Count(DebugSystem::INFO_TYPE, "Rewarded ad rewarded the user. Type: coins, amount: 2.5."), 1);
    // The ad is still held but says it cannot be shown, so the next call must not reach Show() and
    // the count stays at 1.
    network.canShow = false;
    ads->rewardedAdManager->ShowRewardedAd();
    EXPECT_EQ(network.shown, 1);
    ads->interstitialAdManager->ShowInterstitialAd();
    // The same counter serves both kinds: one rewarded show before, one interstitial show now.
    EXPECT_EQ(network.shown, 2);
}

TEST_F(AdsLayerTest, DestroyingAllButTheRewardedAdLeavesItHeldWithItsHandlers) {
    AdsManager* ads = Ads(true);
    StepFrames(1);
    // Kept to prove below that the manager still holds this very ad and has not loaded another.
    RewardedAd* rewarded = ads->rewardedAdManager->rewardedAd();
    ASSERT_NE(rewarded, nullptr);
    ads->DestroyAllWithoutRewardedAd();
    // The banner and the interstitial.
    EXPECT_EQ(network.destroyed, 2);
    EXPECT_EQ(ads->bannerAdManager->bannerView(), nullptr);
    EXPECT_EQ(ads->interstitialAdManager->interstitialAd(), nullptr);
    EXPECT_EQ(ads->rewardedAdManager->rewardedAd(), rewarded);
    // Checked before the call because calling an empty std::function throws. That it is set shows
    // the handlers were not cleared along with the other ads.
    ASSERT_TRUE(rewarded->events.onFullScreenClosed);
    rewarded->events.onFullScreenClosed();
    EXPECT_EQ(Count(DebugSystem::INFO_TYPE, "Rewarded ad full screen content closed."), 1);
    EXPECT_EQ(Count(DebugSystem::INFO_TYPE, "Destroying banner view."), 1);
    ads->DestroyAllAd();
    // Two from before plus the rewarded ad, the only one still held.
    EXPECT_EQ(network.destroyed, 3);
    ads->DestroyAllAd(); // nothing held: nothing more
    EXPECT_EQ(network.destroyed, 3);
}

// One failure past the limit is raised: numbers 1 to 100 are logged as errors and number 101 as
// info, with the same text. The count itself goes on past the limit.
TEST_F(AdsLayerTest, TheFirstHundredFailuresOfAManagerAreErrorsAndLaterOnesInfo) {
    AdsManager* ads = Ads(true);
    StepFrames(1);
    BannerView* banner = ads->bannerAdManager->bannerView();
    RewardedAd* rewarded = ads->rewardedAdManager->rewardedAd();
    InterstitialAd* interstitial = ads->interstitialAdManager->interstitialAd();
    // Events are raised through these pointers below, so a missing ad ends the test here.
    ASSERT_TRUE(banner && rewarded && interstitial);
    for (int i = 0; i < 101; ++i)
        banner->events.onLoadFailed("no fill");
    const std::string bannerText = "Banner view failed to load an ad with error : no fill";
    EXPECT_EQ(Count(DebugSystem::ERROR_TYPE, bannerText), 100);
    EXPECT_EQ(Count(DebugSystem::INFO_TYPE, bannerText), 1);
    EXPECT_EQ(ads->bannerAdManager->wrongLoadCount, 101);
    // Each manager counts on its own.
    rewarded->events.onFullScreenFailed("busy");
    interstitial->events.onFullScreenFailed("busy");
    EXPECT_EQ(
        Count(DebugSystem::ERROR_TYPE, "Rewarded ad failed to open full screen content with error : busy"),
        1);
    EXPECT_EQ(Count(DebugSystem::ERROR_TYPE,
                    "Interstitial ad failed to open full screen content with error : busy"),
              1);
    // Still 1 after the banner's 101 failures, so the limit is not shared.
    EXPECT_EQ(ads->rewardedAdManager->wrongLoadCount, 1);
    // A destroyed ad's handlers are gone, so its late events reach nobody.
    ads->DestroyAllAd();
    EXPECT_FALSE(banner == ads->bannerAdManager->bannerView());
}

TEST_F(AdsLayerTest, LoadFailuresAreLoggedWithTheNetworksText) {
    AdsManager* ads = Ads(true);
    // The fake network's loads succeed, so failures are handed straight to the managers' load
    // callbacks.
    ads->interstitialAdManager->OnAdLoaded(nullptr, "timeout");
    ads->rewardedAdManager->OnAdLoaded(nullptr, "timeout");
    // Neither an ad nor an error text: it still counts as a failed load and is logged with nothing
    // after the colon.
    ads->rewardedAdManager->OnAdLoaded(nullptr, std::nullopt);
    EXPECT_EQ(Count(DebugSystem::ERROR_TYPE, "interstitial ad failed to load an ad with error : timeout"), 1);
    EXPECT_EQ(Count(DebugSystem::ERROR_TYPE, "Rewarded ad failed to load an ad with error : timeout"), 1);
    EXPECT_EQ(Count(DebugSystem::ERROR_TYPE, "Rewarded ad failed to load an ad with error : "), 1);
    EXPECT_EQ(ads->rewardedAdManager->rewardedAd(), nullptr);
    // Load failures are not counted: only display failures are.
    EXPECT_EQ(ads->rewardedAdManager->wrongLoadCount, 0);
}

TEST_F(AdsLayerTest, ASecondAdsComponentRemovesItselfAndTheFirstStaysRegistered) {
    auto* first = SceneManager::Instance().CreateObject("Ads1")->AddComponent<AdsManager>();
    GameObject* secondObject = SceneManager::Instance().CreateObject("Ads2");
    // The returned pointer is not kept, because the component removes itself; the object is asked
    // for it after a frame instead.
    secondObject->AddComponent<AdsManager>();
    StepFrames(1);
    EXPECT_EQ(AdsManager::Instance.get(), first);
    EXPECT_EQ(secondObject->GetComponent<AdsManager>(), nullptr);
    // Taking down the object of the rejected component must not clear the registration that
    // belongs to the first.
    SceneManager::Instance().Destroy(*secondObject);
    StepFrames(1);
    EXPECT_EQ(AdsManager::Instance.get(), first);
    // Only the end of the registered component empties Instance, so that a later one can take its
    // place.
    SceneManager::Instance().Destroy(first->gameObject());
    StepFrames(1);
    EXPECT_EQ(AdsManager::Instance.get(), nullptr);
}

TEST_F(AdsLayerTest, TheNativeOverlayRendersShowsHidesAndIsReplacedWhenClosed) {
    // Used without an AdsManager. Declared before the manager built on it, so it is destroyed
    // after it.
    FakeNetwork net(network);
    NativeOverlayAdManager native(net);
    native.RenderAd(); // nothing held: nothing happens
    EXPECT_TRUE(lines.empty());
    native.LoadAd();
    ASSERT_NE(native.nativeOverlayAd(), nullptr);
    native.RenderAd();
    native.ShowAd();
    native.HideAd();
    EXPECT_EQ(network.rendered + network.shown + network.hidden, 3);
    NativeOverlayAd* first = native.nativeOverlayAd();
    // The close handler destroys the very ad that raised the event and loads the next, so first
    // must not be used after this call. That makes two loads and one destroyed ad.
    first->events.onFullScreenClosed();
    EXPECT_EQ(network.nativeLoads, 2);
    EXPECT_EQ(network.destroyed, 1);
    // Only checked for null: comparing with first would prove little, since a new ad may be given
    // the freed address.
    EXPECT_NE(native.nativeOverlayAd(), nullptr);
    EXPECT_EQ(Count(DebugSystem::INFO_TYPE, "NativeOverlay ad full screen content closed."), 1);
    // With neither ad nor error the manager logs a message of its own, apart from the ordinary
    // load failure below. Both texts are compared exactly, double spaces included.
    native.OnAdLoaded(nullptr, std::nullopt);
    native.OnAdLoaded(nullptr, "no fill");
    EXPECT_EQ(Count(DebugSystem::ERROR_TYPE,
                    "Unexpected error: Native Overlay ad load event  fired with null ad and null error."),
              1);
    EXPECT_EQ(Count(DebugSystem::ERROR_TYPE, "Native Overlay ad failed to load an ad  with error: no fill"),
              1);
}

} // namespace
