#pragma once
#include <optional>

// How the device can reach the network, from its interfaces: none that is up with an address,
// a mobile-data link, or a local network (Wi-Fi or Ethernet).
class NetworkReachability {
  public:
    enum class Kind { NotReachable, ViaMobileData, ViaLocalNetwork, Other };

    static Kind Current();
    // Tests and offline play pin the answer; nullopt returns to the interfaces' view.
    static void SetOverride(std::optional<Kind> kind);
};
