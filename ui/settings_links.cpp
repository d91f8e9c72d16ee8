/*
 * Hands addresses to the current device to open; the privacy button passes its own field.
 */
#include "ui/settings_links.h"

#include "engine/device.h"

namespace gemfall {

void OpenAddress(const std::string& address) {
    engine::Device::Current().OpenURL(address);
}

void PrivacyPolicy::OpenUrlPrivacyPolicy() {
    OpenAddress(_urlPrivacyPolicy);
}

}  // namespace gemfall
