#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

// What an ad can report. A manager attaches its handlers here and clears them before it lets the ad go.
struct AdEvents {
    std::function<void(const std::string& error)> onLoadFailed;
    std::function<void()> onFullScreenOpened;
    std::function<void()> onFullScreenClosed;
    std::function<void(const std::string& error)> onFullScreenFailed;
    std::function<void(int64_t value, const std::string& currencyCode)> onPaid;
    std::function<void()> onImpressionRecorded;
    std::function<void()> onClicked;

    void Clear() { *this = AdEvents{}; }
};

// A banner of the standard size at the bottom of the screen.
class BannerView {
  public:
    virtual ~BannerView() = default;
    AdEvents events;
    virtual void Load() = 0;
    virtual void Destroy() = 0;
};

class InterstitialAd {
  public:
    virtual ~InterstitialAd() = default;
    AdEvents events;
    virtual std::string ResponseInfo() const = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;
};

class RewardedAd {
  public:
    using RewardCallback = std::function<void(const std::string& type, double amount)>;
    virtual ~RewardedAd() = default;
    AdEvents events;
    virtual std::string ResponseInfo() const = 0;
    virtual bool CanShowAd() const = 0;
    virtual void Show(RewardCallback onReward) = 0;
    virtual void Destroy() = 0;
};

class NativeOverlayAd {
  public:
    virtual ~NativeOverlayAd() = default;
    AdEvents events;
    virtual std::string ResponseInfo() const = 0;
    // With the default template style, at the bottom of the screen.
    virtual void Render() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
};

// The ad network the managers talk to. Load results arrive on the main thread: the ad, or the
// error's text (both empty is the network's own fault).
class AdNetworkClient {
  public:
    template <class Ad>
    using Loaded = std::function<void(std::unique_ptr<Ad> ad, std::optional<std::string> error)>;

    virtual ~AdNetworkClient() = default;
    virtual void Initialize(std::function<void()> onDone) = 0;
    // Null when the network cannot make one.
    virtual std::unique_ptr<BannerView> CreateBannerView(const std::string& adUnitId) = 0;
    virtual void LoadInterstitial(const std::string& adUnitId, Loaded<InterstitialAd> onLoaded) = 0;
    virtual void LoadRewarded(const std::string& adUnitId, Loaded<RewardedAd> onLoaded) = 0;
    // With a default request and default native ad options.
    virtual void LoadNativeOverlay(const std::string& adUnitId, Loaded<NativeOverlayAd> onLoaded) = 0;
};
