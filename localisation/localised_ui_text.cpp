/*
 * Swaps a widget's key for its translation, then picks a font for the current language; the key is
 * overwritten, so a second run would look up the translated text instead.
 */
#include "localisation/localised_ui_text.h"

#include "localisation/localisation.h"

namespace gemfall {

void LocalisedUIText::LocaliseString() {
    engine::UIText* text = gameObject().GetComponent<engine::UIText>();
    if (!text) return;
    CurrentText = text;
    text->text = Localisation::GetString(text->text);
    ApplyAdditionalStringSetting();
}

void LocalisedUIText::ApplyAdditionalStringSetting() {
    const Languages current = Localisation::GetCurrentLanguage();
    for (const AdditionalSettingForUIText& setting : AdditionalSettings) {
        if (setting.Language == current && !setting.FontFile.empty()) Font = setting.FontFile;
    }
}

}  // namespace gemfall
