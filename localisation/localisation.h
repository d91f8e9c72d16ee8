#pragma once
// Every text the player reads comes from the string table of one language, the packaged file
// "Localisation/<Language>.xml" (see string_table.h for its form). The first lookup picks the
// language, loads its table and keeps it for the rest of the run:
//   - the preference "TestLanguage", when present, names the language (exactly as in Languages);
//   - otherwise the device's language is used (device_language.h);
//   - a language without a file, and a name the game does not know, give the English table.
// A key missing from the table reads as "Unknown string".
//
// Placeholders. Texts that carry numbers or names mark them "{0}", "{1}", ... and the caller
// fills them with FormatText (text_format.h) or GetFormatted. A translation uses the same
// placeholders as the English text and may reorder them. The one exception is "GetScores",
// whose "%n" the goal panel replaces by the score to reach. Translations avoid nouns that must
// agree with a number ("Moves: {0}" rather than "{0} moves"), so one text fits every count.
//
// The table lives per thread: the simulator runs one game per thread, each with its own
// preference store and resources, taken from the thread's current world (engine::World::Current)
// when the table loads; with no current world the default assets and no preferences are used.
#include <string>
#include <string_view>

#include "localisation/languages.h"
#include "localisation/text_format.h"

namespace gemfall {

class Localisation {
public:
    // The translation of `key`, or "Unknown string"; loads the table first when needed.
    static std::string GetString(std::string_view key);
    // GetString(key) with its placeholders filled: GetFormatted("LevelNumber", 12).
    template <class... Args>
    static std::string GetFormatted(std::string_view key, const Args&... args) {
        return FormatText(GetString(key), args...);
    }
    // The language chosen for this run; loads the table first when needed.
    static Languages GetCurrentLanguage();

    // Chooses the language from the preferences and the device.
    static void DetectLanguage();
    // Chooses the language and loads its table. A faulty file is logged and leaves the table
    // unloaded (every lookup then reads "Unknown string" and tries loading again).
    static void LoadLanguage();
    static bool LanguageLoaded();
    // The resource the table was read from ("Localisation/English.xml"); empty before loading.
    static const std::string& LoadedFile();

    // Forgets this thread's table, so the next lookup detects and loads afresh. A thread that
    // starts another game (the simulator, tests) calls it between games.
    static void Reset();

    static constexpr std::string_view kUnknownString = "Unknown string";
    static constexpr std::string_view kTestLanguageKey = "TestLanguage";
};

// The resource path of a language's table: "Localisation/Russian.xml".
std::string LanguageFilePath(Languages language);

}  // namespace gemfall
