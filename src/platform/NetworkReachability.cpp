/*
 * Works out the kind of connection by walking the interface list of the operating system, unless a
 * pinned answer is set, which wins before the list is read. A local link outranks a mobile one
 * when both are up, and a failed listing gives Other rather than NotReachable.
 */
#include "platform/NetworkReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <string_view>

namespace {
std::optional<NetworkReachability::Kind>& Override() {
    static std::optional<NetworkReachability::Kind> kind;
    return kind;
}

bool IsMobileLink(std::string_view name) {
    // Cellular modems show up under these names on Linux and Android.
    for (std::string_view prefix : {"rmnet", "wwan", "ccmni", "pdp", "ppp"})
        if (name.starts_with(prefix)) return true;
    return false;
}
} // namespace

void NetworkReachability::SetOverride(std::optional<Kind> kind) {
    Override() = kind;
}

NetworkReachability::Kind NetworkReachability::Current() {
    if (Override()) return *Override();
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return Kind::Other;
    bool local = false, mobile = false;
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        // An entry may come without an address, so the pointer is tested before its family is read
        // below.
        if (!a->ifa_addr || !(a->ifa_flags & IFF_UP) || !(a->ifa_flags & IFF_RUNNING)) continue;
        if (a->ifa_flags & IFF_LOOPBACK) continue;
        const int family = a->ifa_addr->sa_family;
        // Link-level entries carry no IP address and do not count as a connection.
        if (family != AF_INET && family != AF_INET6) continue;
        if (IsMobileLink(a->ifa_name))
            mobile = true;
        else
            local = true;
    }
    freeifaddrs(list);
    if (local) return Kind::ViaLocalNetwork;
    if (mobile) return Kind::ViaMobileData;
    return Kind::NotReachable;
}
