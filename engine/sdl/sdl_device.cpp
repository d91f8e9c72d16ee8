/*
 * Hands a web address to SDL for the system to open, logs the outcome and returns whether SDL
 * accepted it.
 */
#include "engine/sdl/sdl_device.h"

#include <SDL.h>

#include <string>

#include "engine/log.h"

namespace engine {

bool SdlDevice::OpenURL(std::string_view url) {
    const std::string address(url);
    if (SDL_OpenURL(address.c_str()) == 0) {
        log::Info("opened " + address);
        return true;
    }
    log::Warning("could not open " + address + ": " + SDL_GetError());
    return false;
}

}  // namespace engine
