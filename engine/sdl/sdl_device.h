#pragma once
// The device in the window: addresses open in the system's browser through SDL.
#include "engine/device.h"

namespace engine {

class SdlDevice : public Device {
public:
    bool OpenURL(std::string_view url) override;
};

}  // namespace engine
