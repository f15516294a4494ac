#include "engine/net/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <memory>

namespace kw {

Reachability CurrentReachability() {
    ifaddrs* first = nullptr;
    if (::getifaddrs(&first) != 0) return Reachability::NotReachable;
    const std::unique_ptr<ifaddrs, void (*)(ifaddrs*)> list(first, ::freeifaddrs);
    for (const ifaddrs* entry = first; entry; entry = entry->ifa_next) {
        const int family = entry->ifa_addr ? entry->ifa_addr->sa_family : AF_UNSPEC;
        const bool isUp = (entry->ifa_flags & (IFF_RUNNING | IFF_LOOPBACK)) == IFF_RUNNING;
        if (isUp && (family == AF_INET || family == AF_INET6)) return Reachability::ReachableViaLocalAreaNetwork;
    }
    return Reachability::NotReachable;
}

}  // namespace kw
