#pragma once
// Addresses the game opens in the system's browser: the store page for rating and the maker's
// privacy policy.
#include <string>

#include "engine/object.h"

namespace gemfall {

// Opens an address with the system. The engine has no call for it yet, so the request is logged
// ("open <address>") for the platform layer to pick up.
void OpenAddress(const std::string& address);

// The privacy-policy button of the menu.
class PrivacyPolicy : public engine::Component {
public:
    std::string _urlPrivacyPolicy = "https://gemfall.org/privacy";
    void OpenUrlPrivacyPolicy();
};

}  // namespace gemfall
