#pragma once
// What the game asks of the device beyond drawing and sound: open an address with the system
// (the browser or the app store) and whether a network is there. The base answers from the
// operating system where it can and only logs what it cannot do; the window installs the SDL one.
#include <memory>
#include <string_view>

namespace engine {

class Device {
public:
    virtual ~Device() = default;
    // Opens `url` with the system; false (with a log line) when it could not.
    virtual bool OpenURL(std::string_view url);
    // Whether a network interface other than the loopback one is up.
    virtual bool NetworkReachable() const;

    // The installed device (the base one until the window installs its own).
    static Device& Current();
    static void Install(std::unique_ptr<Device> device);
};

}  // namespace engine
