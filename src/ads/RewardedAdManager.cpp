#include "ads/RewardedAdManager.h"

void RewardedAdManager::ShowRewardedAd() {
    // No ad is held while the layer is switched off.
}
