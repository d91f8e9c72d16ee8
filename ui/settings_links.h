#pragma once
// Addresses the game opens in the system's browser: the store page for rating and the maker's
// privacy policy.
#include <string>

#include "engine/object.h"

namespace gemfall {

// Opens an address with the system (the browser or the store).
void OpenAddress(const std::string& address);

// The privacy-policy button of the menu.
class PrivacyPolicy : public engine::Component {
public:
    std::string _urlPrivacyPolicy = "https://gemfall.org/privacy";
    void OpenUrlPrivacyPolicy();
};

}  // namespace gemfall
