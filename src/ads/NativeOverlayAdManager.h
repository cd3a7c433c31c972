#pragma once
#include "ads/AdNetworkClient.h"

#include <memory>
#include <optional>
#include <string>

// A native ad drawn over the game at the bottom of the screen. Nothing in the game makes one yet.
class NativeOverlayAdManager {
  public:
    explicit NativeOverlayAdManager(AdNetworkClient& client) : client(client) {}
    ~NativeOverlayAdManager() { DestroyAd(); }

    void LoadAd();
    void RenderAd();
    void ShowAd();
    void HideAd();
    void DestroyAd();
    // The network's answer to a load.
    void OnAdLoaded(std::unique_ptr<NativeOverlayAd> ad, std::optional<std::string> error);
    NativeOverlayAd* nativeOverlayAd() const { return held.get(); }

  private:
    AdNetworkClient& client;
    std::unique_ptr<NativeOverlayAd> held;
    std::unique_ptr<NativeOverlayAd> spent; // destroyed, and let go with the next one
};
