/*
 * Puts a LocalisedUIText beside a text widget in a small world and checks the text and font path
 * it settles on. The fixture serves an English and a Russian table that share one key. A test
 * picks the device locale if it needs one, then Widget builds the object and steps a frame, and
 * the results are read from the component. The locale is set before Widget because the component
 * does its work in that first step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui.h"
#include "localisation/localised_ui_text.h"
#include "localisation_fixture.h"

namespace gemfall::testing {
namespace {

class LocalisedText : public LocalisationTest {
protected:
    LocalisedText() {
        Serve("English", Table({{"Play", "Play"}}));
        Serve("Russian", Table({{"Play", "Играть"}}));
    }

    // A text widget showing `key` with a LocalisedUIText, after its first frame.
    LocalisedUIText* Widget(const std::string& key,
                            std::vector<AdditionalSettingForUIText> settings = {}) {
        // The key and the settings are both in place before Step, so the component finds them when
        // it starts.
        engine::GameObject* object = world_.Create("Label");
        object->AddComponent<engine::UIText>()->text = key;
        auto* localised = object->AddComponent<LocalisedUIText>();
        localised->AdditionalSettings = std::move(settings);
        world_.Step(0.016);
        return localised;
    }
};

TEST_F(LocalisedText, ShowsTheTranslationOfItsKeyWhenItStarts) {
    SetDeviceLocale("ru_RU.UTF-8");
    LocalisedUIText* widget = Widget("Play");
    ASSERT_TRUE(widget->CurrentText);
    EXPECT_EQ(widget->CurrentText->text, "Играть");
    // CurrentText is the object's own UIText, so the translation replaces the key in place.
    EXPECT_EQ(widget->CurrentText.get(), widget->gameObject().GetComponent<engine::UIText>());
}

TEST_F(LocalisedText, KeyMissingFromTheTableShowsUnknownString) {
    EXPECT_EQ(Widget("NotAKey")->CurrentText->text, "Unknown string");
}

TEST_F(LocalisedText, WithoutATextWidgetNothingHappens) {
    engine::GameObject* object = world_.Create("Bare");
    auto* localised = object->AddComponent<LocalisedUIText>();
    // The setting matches English, so an empty Font shows that the missing widget stopped the font
    // choice too.
    localised->AdditionalSettings = {{Languages::English, "fonts/Wide.ttf"}};
    world_.Step(0.016);
    EXPECT_FALSE(localised->CurrentText);
    EXPECT_EQ(localised->Font, "");
}

TEST_F(LocalisedText, LastFontSetForTheCurrentLanguageWins) {
    SetDeviceLocale("ru_RU.UTF-8");
    // The English entry is skipped and the final Russian one has an empty path, which does not
    // replace Second.
    const LocalisedUIText* widget = Widget("Play", {{Languages::Russian, "fonts/First.ttf"},
                                                    {Languages::English, "fonts/Latin.ttf"},
                                                    {Languages::Russian, "fonts/Second.ttf"},
                                                    {Languages::Russian, ""}});
    EXPECT_EQ(widget->Font, "fonts/Second.ttf");
}

TEST_F(LocalisedText, FontsForOtherLanguagesAreIgnored) {
    const LocalisedUIText* widget = Widget("Play", {{Languages::Russian, "fonts/Cyrillic.ttf"}});
    EXPECT_EQ(widget->CurrentText->text, "Play");
    EXPECT_EQ(widget->Font, "");
}

TEST_F(LocalisedText, FontFollowsTheDetectedLanguageEvenWithoutItsFile) {
    // No French table: the texts are English, but French font settings still apply.
    SetDeviceLocale("fr_FR.UTF-8");
    const LocalisedUIText* widget = Widget("Play", {{Languages::French, "fonts/French.ttf"}});
    EXPECT_EQ(widget->CurrentText->text, "Play");
    EXPECT_EQ(widget->Font, "fonts/French.ttf");
}

}  // namespace
}  // namespace gemfall::testing
