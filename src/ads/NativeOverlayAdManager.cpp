/*
 * Loads, shows and replaces a single overlay ad. LoadAd lets the current one go and requests
 * another, and OnAdLoaded takes the answer and attaches the handlers. Closing an ad's full-screen
 * content calls LoadAd again, so the cycle runs on by itself, with spent keeping the ad just
 * released alive for a while.
 */
#include "ads/NativeOverlayAdManager.h"

#include "foundation/DebugSystem.h"

void NativeOverlayAdManager::LoadAd() {
    // The old ad goes before the request, so until an answer arrives nothing is held and RenderAd,
    // ShowAd and HideAd do nothing.
    if (held) DestroyAd();
    DebugSystem::Instance().Log("Loading native overlay ad.");
    client.LoadNativeOverlay("",
                             [this](std::unique_ptr<NativeOverlayAd> ad, std::optional<std::string> error) {
                                 OnAdLoaded(std::move(ad), std::move(error));
                             });
}

void NativeOverlayAdManager::OnAdLoaded(std::unique_ptr<NativeOverlayAd> ad,
                                        std::optional<std::string> error) {
    // An error and a missing ad are told apart, as the second has no error text to log. Both leave
    // held empty after a LoadAd, and no retry follows.
    if (error) {
        DebugSystem::Instance().Error("Native Overlay ad failed to load an ad  with error: " + *error);
        return;
    }
    if (!ad) {
        DebugSystem::Instance().Error(
            "Unexpected error: Native Overlay ad load event  fired with null ad and null error.");
        return;
    }
    DebugSystem::Instance().Log("Native Overlay ad loaded with response : " + ad->ResponseInfo());
    held = std::move(ad);
    AdEvents& events = held->events;
    // The amount is logged as the network reports it, with no conversion of units.
    events.onPaid = [](int64_t value, const std::string& currencyCode) {
        DebugSystem::Instance().Log("Native Overlay ad paid " + std::to_string(value) + " " + currencyCode +
                                    ".");
    };
    events.onImpressionRecorded = [] {
        DebugSystem::Instance().Log("Native Overlay ad recorded an impression.");
    };
    events.onClicked = [] { DebugSystem::Instance().Log("NativeOverlay ad was clicked."); };
    events.onFullScreenOpened = [] {
        DebugSystem::Instance().Log("NativeOverlay ad full screen content opened.");
    };
    events.onFullScreenClosed = [this] {
        // A closed overlay is spent: a fresh one takes its place.
        LoadAd();
        DebugSystem::Instance().Log("NativeOverlay ad full screen content closed.");
    };
}

void NativeOverlayAdManager::RenderAd() {
    // Nothing is queued: a call made before an ad has loaded has no effect once it arrives.
    if (!held) return;
    DebugSystem::Instance().Log("Rendering Native Overlay ad.");
    held->Render();
}

void NativeOverlayAdManager::ShowAd() {
    if (!held) return;
    DebugSystem::Instance().Log("Showing Native Overlay ad.");
    held->Show();
}

void NativeOverlayAdManager::HideAd() {
    if (!held) return;
    DebugSystem::Instance().Log("Hiding Native Overlay ad.");
    held->Hide();
}

// Clears the handlers before Destroy, so the ad reports nothing more, then moves it to spent,
// which leaves held null. If ad A closes, A becomes spent and B is loaded; when B closes, B takes
// the place of A, and only then is A freed.
void NativeOverlayAdManager::DestroyAd() {
    if (!held) return;
    held->events.Clear();
    DebugSystem::Instance().Log("Destroying native overlay ad.");
    held->Destroy();
    // Kept until the next one goes: the closed handler that replaces an ad runs inside that ad.
    spent = std::move(held);
}
