// The string tables the game ships: all of them readable, complete and consistent with English.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/resources.h"
#include "localisation/languages.h"
#include "localisation/localisation.h"
#include "localisation/string_table.h"
#include "localisation_fixture.h"

namespace gemfall::testing {
namespace {

// A translation is compared with English only if it is listed here. Each name must be both the
// stem of a file in the Localisation folder and a name that LanguageFromName accepts.
const std::vector<std::string> kShipped = {"English", "Russian",  "German",     "French",
                                           "Spanish", "Italian",  "Portuguese", "Polish",
                                           "Turkish", "Ukrainian"};

// Reads the file directly from the assets folder, past the world and the table Localisation keeps.
// A missing file is recorded as a failure and gives an empty table, because the fatal ASSERT
// macros cannot be used in a function that returns a value; the caller therefore goes on running.
StringTable Load(const std::string& language) {
    const engine::Resources assets(GEMFALL_ASSETS_DIR);
    const auto text = assets.LoadText("Localisation/" + language + ".xml");
    if (!text) {
        ADD_FAILURE() << language << ".xml is missing";
        return {};
    }
    ParsedStrings parsed = ParseStringTable(*text);
    EXPECT_TRUE(parsed.ok()) << language << ".xml: " << parsed.error;
    return parsed.strings;
}

// "{0}", "{1}" and "%n" in a text, sorted.
std::vector<std::string> Placeholders(const std::string& text) {
    // Static, so the pattern is compiled once and not for every text. It takes several digits, so
    // "{12}" is one match, while "{name}" is none.
    static const std::regex pattern(R"(\{\d+\}|%n)");
    std::vector<std::string> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern);
         it != std::sregex_iterator(); ++it)
        out.push_back(it->str());
    // Sorting lets a translation change the word order: "{1} / {0}" compares equal to "{0} / {1}".
    // Repeats are kept, so a placeholder that English uses twice must also appear twice in the
    // translation.
    std::sort(out.begin(), out.end());
    return out;
}

TEST(LanguageFiles, EveryLanguageHasEveryEnglishKeyAndNoOther) {
    const StringTable english = Load("English");
    // With an empty English table the first loop below would check nothing and the second would
    // blame every key of the other languages, so the test stops here.
    ASSERT_FALSE(english.empty());
    for (const std::string& language : kShipped) {
        SCOPED_TRACE(language);
        const StringTable table = Load(language);
        for (const auto& [key, text] : english) {
            const auto it = table.find(key);
            if (it == table.end()) {
                ADD_FAILURE() << language << " lacks \"" << key << "\" (English: " << text << ")";
                continue;
            }
            EXPECT_FALSE(it->second.empty()) << key;
            EXPECT_EQ(Placeholders(it->second), Placeholders(text)) << key << ": " << it->second;
        }
        // The reverse direction finds keys that are misspelt or were dropped from English, which
        // the loop over the English keys cannot see.
        for (const auto& [key, text] : table)
            EXPECT_TRUE(english.contains(key))
                << language << " has \"" << key << "\", English has not";
    }
}

TEST(LanguageFiles, EveryFileIsNamedAfterALanguage) {
    std::set<std::string> found;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(GEMFALL_ASSETS_DIR) + "/Localisation")) {
        // Only the last extension is cut off: "Russian.old.xml" gives "Russian.old", not
        // "Russian".
        const std::string stem = entry.path().stem().string();
        EXPECT_EQ(entry.path().extension(), ".xml") << entry.path();
        EXPECT_TRUE(LanguageFromName(stem).has_value()) << entry.path() << " would never be loaded";
        found.insert(stem);
    }
    for (const std::string& language : kShipped) EXPECT_TRUE(found.contains(language)) << language;
}

TEST(LanguageFiles, EnglishHasTheKeysTheGameAsksFor) {
    const StringTable english = Load("English");
    std::vector<std::string> keys = {"Full",
                                     "BestScore",
                                     "GetScores",
                                     "CollectAllBlocks",
                                     "CollectAllArtifacts",
                                     "CollectTheItems",
                                     "Timer",
                                     "Moves",
                                     "NoMoreMatches",
                                     "LevelNumber"};
    // Each boost needs a name and a description, so "Bomb" asks for BoostName_Bomb and
    // BoostInfo_Bomb. Case and underscores are part of the key.
    for (const char* boost : {"ExtraMoves", "Packages", "Stripes", "ExtraTime", "Bomb",
                              "Colorful_bomb", "Hand", "Random_color"}) {
        keys.push_back(std::string("BoostName_") + boost);
        keys.push_back(std::string("BoostInfo_") + boost);
    }
    for (const std::string& key : keys) EXPECT_TRUE(english.contains(key)) << key;
    // The goal panel replaces "%n" in this one, and the best score follows this one directly.
    EXPECT_EQ(Placeholders(english.at("GetScores")), std::vector<std::string>{"%n"});
    // This also requires the parser to keep a space at the end of an entry.
    EXPECT_TRUE(english.at("BestScore").ends_with(' '));
}

TEST(LanguageFiles, CyrillicTranslationsHoldNoLatinLookalikes) {
    // A Latin "o" or "c" inside a Russian word looks right and breaks search and hyphenation.
    static const std::regex latin("[A-Za-z]");
    for (const char* language : {"Russian", "Ukrainian"}) {
        for (const auto& [key, text] : Load(language)) {
            // The game's name and "%n" are the Latin letters a translation may hold, so they are
            // cut out before the search. Placeholders such as "{0}" have no letters and need no
            // exception.
            std::string words = std::regex_replace(text, std::regex("Gemfall|%n"), "");
            EXPECT_FALSE(std::regex_search(words, latin)) << language << " " << key << ": " << text;
        }
    }
}

class ShippedTables : public LocalisationTest {
protected:
    // The base constructor has already run, so this replaces its root without files by the real
    // assets, while the fixed locale and the fresh localisation table remain.
    ShippedTables() {
        world_.SetResources(std::make_unique<engine::Resources>(GEMFALL_ASSETS_DIR));
    }
};

TEST_F(ShippedTables, LookupsReadTheShippedTranslations) {
    struct Case {
        const char* locale;
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {"en_GB.UTF-8", "Play", "Play"},
        {"ru_RU.UTF-8", "Play", "Играть"},
        {"uk_UA.UTF-8", "Play", "Грати"},
        {"de_DE.UTF-8", "Moves", "Züge"},
        {"pt_BR.UTF-8", "Settings", "Configurações"},
        {"tr_TR.UTF-8", "Timer", "Süre"},
        {"ja_JP.UTF-8", "Play", "Play"},  // no Japanese table: English
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        // Without the reset the table loaded for the first case would answer all the later ones,
        // and the Russian case would read "Play".
        Localisation::Reset();
        SetDeviceLocale(c.locale);
        EXPECT_EQ(Localisation::GetString(c.key), c.expected);
    }
}

TEST_F(ShippedTables, ScoreGoalSentenceTakesTheScore) {
    // The preference must be set before the first lookup, since that lookup chooses the language
    // for the run.
    world_.prefs().SetString("TestLanguage", "Polish");
    std::string sentence = Localisation::GetString("GetScores");
    // If "%n" were missing, find would return npos and replace would throw std::out_of_range, so
    // the test cannot pass on a sentence without the placeholder. The 2 is the length of "%n".
    sentence.replace(sentence.find("%n"), 2, "2500");
    EXPECT_EQ(sentence, "Zdobądź 2500 punktów");
}

}  // namespace
}  // namespace gemfall::testing
