#pragma once
// A text widget whose design-time text is a key: when it starts, the widget shows the key's
// translation instead, and languages that need another typeface can name one.
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/ui.h"
#include "localisation/languages.h"

namespace gemfall {

// A typeface for the widget when the game runs in `Language`; an empty FontFile changes nothing.
struct AdditionalSettingForUIText {
    Languages Language = Languages::Undefined;
    std::string FontFile;
};

class LocalisedUIText : public engine::Component {
public:
    // Checked in order; the last entry for the current language that names a font wins.
    std::vector<AdditionalSettingForUIText> AdditionalSettings;

    // The text widget on the same object, once the component has started.
    engine::Ref<engine::UIText> CurrentText;
    // The typeface chosen for the current language; empty keeps the widget's own. The renderer
    // has no per-widget typeface yet, so the choice is kept here for it to read.
    std::string Font;

    // Replaces the widget's text (a key) by its translation, then applies the font settings.
    void LocaliseString();
    void ApplyAdditionalStringSetting();

protected:
    void Start() override { LocaliseString(); }
};

}  // namespace gemfall
