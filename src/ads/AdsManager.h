#pragma once
#include "ads/RewardedAdManager.h"
#include "platform/Component.h"
#include "platform/Ref.h"

#include <memory>

// The advertising layer's scene component: it owns the ad managers and is reached through Instance.
class AdsManager : public Component {
  public:
    static inline Ref<AdsManager> Instance;
    std::unique_ptr<RewardedAdManager> rewardedAdManager = std::make_unique<RewardedAdManager>();
};
