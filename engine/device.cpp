/*
 * Keeps one replaceable process-wide device, whose default behaviour logs links and judges
 * reachability from the network interfaces.
 */
#include "engine/device.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <string>

#include "engine/log.h"

namespace engine {

namespace {
std::unique_ptr<Device>& Installed() {
    static std::unique_ptr<Device> device = std::make_unique<Device>();
    return device;
}
}  // namespace

bool Device::OpenURL(std::string_view url) {
    log::Info("open " + std::string(url) + " (no browser on this device)");
    return false;
}

bool Device::NetworkReachable() const {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    // One running, non-loopback interface with an address is enough; no remote host is contacted.
    for (const ifaddrs* a = list; a && !up; a = a->ifa_next)
        up = a->ifa_addr && (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING) &&
             !(a->ifa_flags & IFF_LOOPBACK);
    freeifaddrs(list);
    return up;
}

Device& Device::Current() {
    return *Installed();
}

void Device::Install(std::unique_ptr<Device> device) {
    // Null is ignored, so Current still has a device; a replacement destroys the old one, ending
    // references to it.
    if (device) Installed() = std::move(device);
}

}  // namespace engine
