#include "ui/settings_links.h"

#include "engine/log.h"

namespace gemfall {

void OpenAddress(const std::string& address) {
    engine::log::Info("open " + address);
}

void PrivacyPolicy::OpenUrlPrivacyPolicy() {
    OpenAddress(_urlPrivacyPolicy);
}

}  // namespace gemfall
