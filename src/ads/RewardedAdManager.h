#pragma once

// Rewarded ads. The advertising layer is switched off in this build, so no ad is ever held and
// showing one does nothing: the caller applies its own reward whether or not an ad was shown.
class RewardedAdManager {
  public:
    // Shows the held rewarded ad when there is one the client can show; returns at once either way.
    void ShowRewardedAd();
};
