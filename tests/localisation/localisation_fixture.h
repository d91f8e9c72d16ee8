#pragma once
// A world whose resources hold only the string tables a test brings, with a fixed device locale
// and a fresh localisation table before and after each test.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/prefs.h"
#include "engine/resources.h"
#include "engine/world.h"
#include "localisation/device_language.h"
#include "localisation/localisation.h"

namespace gemfall::testing {

// <strings> with one <string name="key">text</string> per pair.
inline std::string Table(std::initializer_list<std::pair<const char*, const char*>> entries) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<strings>\n";
    for (const auto& [key, text] : entries)
        xml += "  <string name=\"" + std::string(key) + "\">" + text + "</string>\n";
    return xml + "</strings>\n";
}

class LocalisationTest : public ::testing::Test {
protected:
    LocalisationTest() : scope_(world_) {
        // A root with no files: only what a test serves exists.
        world_.SetResources(std::make_unique<engine::Resources>("/nonexistent/gemfall-l10n-test"));
        SetDeviceLocale("en_US.UTF-8");
        Localisation::Reset();
    }
    ~LocalisationTest() override {
        Localisation::Reset();
        SetDeviceLocale(std::nullopt);
    }

    void Serve(const std::string& language, const std::string& xml) {
        world_.resources().Override("Localisation/" + language + ".xml", xml);
    }

    engine::World world_;
    engine::WorldScope scope_;
};

}  // namespace gemfall::testing
