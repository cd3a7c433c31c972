/*
 * Answers every request at once, inside the call itself: initialisation reports done, and each
 * load passes on a null ad with the NO_NETWORK text, unless its callback is empty.
 */
#include "ads/NullAdNetworkClient.h"

void NullAdNetworkClient::Initialize(std::function<void()> onDone) {
    if (onDone) onDone();
}

void NullAdNetworkClient::LoadInterstitial(const std::string&, Loaded<InterstitialAd> onLoaded) {
    if (onLoaded) onLoaded(nullptr, NO_NETWORK);
}

void NullAdNetworkClient::LoadRewarded(const std::string&, Loaded<RewardedAd> onLoaded) {
    if (onLoaded) onLoaded(nullptr, NO_NETWORK);
}

void NullAdNetworkClient::LoadNativeOverlay(const std::string&, Loaded<NativeOverlayAd> onLoaded) {
    if (onLoaded) onLoaded(nullptr, NO_NETWORK);
}
