/*
 * Checks which string table a lookup reads and how long that table is kept. A test serves tables
 * as text, sets the device locale or the "TestLanguage" preference, and then asks Localisation,
 * whose first lookup chooses the language and loads its table. That table stays until Reset, so
 * the inputs must be in place before the first lookup, and a test that tries several inputs resets
 * between them. The last test runs two games on two threads to show that they do not share a
 * current table.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/log.h"
#include "localisation/localisation.h"
#include "localisation_fixture.h"

namespace gemfall::testing {
namespace {

// "Full" is in the English table alone, which shows whether a lookup in another language borrows
// from English. "Play" has a different text in each of the three tables, so its answer tells which
// one was read.
const std::string kEnglish = Table({{"Play", "Play"}, {"Moves", "Moves"}, {"Full", "Full"}});
const std::string kRussian = Table({{"Play", "Играть"}, {"Moves", "Ходы"}});
const std::string kGerman = Table({{"Play", "Spielen"}, {"Moves", "Züge"}});

// Collects the log lines written while it is in scope. The sink keeps a pointer to this object, so
// the destructor must remove the sink before the lines are gone. Do not copy or move an instance:
// the sink would still write to the first one, and the end of either would remove it.
class LogLines {
public:
    LogLines() {
        engine::log::SetSink([this](engine::log::Level level, std::string_view line) {
            lines.emplace_back(level, std::string(line));
        });
    }
    ~LogLines() { engine::log::SetSink({}); }
    // A line counts only when the whole of it equals the text; a line that merely contains the
    // text adds nothing.
    int Count(std::string_view text) const {
        int n = 0;
        for (const auto& line : lines) n += line.second == text;
        return n;
    }
    bool HasError() const {
        for (const auto& line : lines)
            if (line.first == engine::log::Level::Error) return true;
        return false;
    }
    std::vector<std::pair<engine::log::Level, std::string>> lines;
};

using LocalisationLookup = LocalisationTest;

TEST_F(LocalisationLookup, EnglishDeviceReadsTheEnglishTable) {
    Serve("English", kEnglish);
    // The Russian table is served as well, so that English is read by choice and not because it is
    // the only table.
    Serve("Russian", kRussian);
    EXPECT_EQ(Localisation::GetString("Play"), "Play");
    EXPECT_EQ(Localisation::GetCurrentLanguage(), Languages::English);
    EXPECT_EQ(Localisation::LoadedFile(), "Localisation/English.xml");
}

TEST_F(LocalisationLookup, DeviceLanguageReadsItsTranslation) {
    SetDeviceLocale("ru_RU.UTF-8");
    Serve("English", kEnglish);
    Serve("Russian", kRussian);
    EXPECT_EQ(Localisation::GetString("Play"), "Играть");
    EXPECT_EQ(Localisation::GetString("Moves"), "Ходы");
    EXPECT_EQ(Localisation::GetCurrentLanguage(), Languages::Russian);
}

TEST_F(LocalisationLookup, MissingKeyReadsUnknownString) {
    SetDeviceLocale("ru_RU.UTF-8");
    Serve("English", kEnglish);
    Serve("Russian", kRussian);
    // "Full" exists in English only: a language's table does not borrow English entries.
    EXPECT_EQ(Localisation::GetString("Full"), "Unknown string");
    EXPECT_EQ(Localisation::GetString("NoSuchKey"), "Unknown string");
}

// Keys are matched as given, without folding case or trimming spaces.
TEST_F(LocalisationLookup, KeysAreExact) {
    Serve("English", kEnglish);
    EXPECT_EQ(Localisation::GetString("play"), "Unknown string");
    EXPECT_EQ(Localisation::GetString("Play "), "Unknown string");
    EXPECT_EQ(Localisation::GetString(""), "Unknown string");
}

TEST_F(LocalisationLookup, LanguageWithoutFileFallsBackToEnglish) {
    SetDeviceLocale("fr_FR.UTF-8");
    Serve("English", kEnglish);
    // With a Russian table also present, the test shows that the fallback is English and not just
    // whichever table exists.
    Serve("Russian", kRussian);
    EXPECT_EQ(Localisation::GetString("Play"), "Play");
    EXPECT_EQ(Localisation::LoadedFile(), "Localisation/English.xml");
    // The detected language stays French: font settings for French still apply.
    EXPECT_EQ(Localisation::GetCurrentLanguage(), Languages::French);
}

// The device asks for Russian and all three tables exist, so only the preference can lead to
// German.
TEST_F(LocalisationLookup, TestLanguageWinsOverTheDevice) {
    SetDeviceLocale("ru_RU.UTF-8");
    Serve("English", kEnglish);
    Serve("Russian", kRussian);
    Serve("German", kGerman);
    world_.prefs().SetString("TestLanguage", "German");
    EXPECT_EQ(Localisation::GetString("Play"), "Spielen");
    EXPECT_EQ(Localisation::GetCurrentLanguage(), Languages::German);
}

TEST_F(LocalisationLookup, TestLanguageMustNameALanguageExactly) {
    SetDeviceLocale("ru_RU.UTF-8");
    Serve("English", kEnglish);
    Serve("Russian", kRussian);
    Serve("German", kGerman);
    // A preference that names no language does not hand the choice back to the device: the locale
    // is Russian, yet the result is English. "german" fails by its case alone.
    for (const char* name : {"german", "Deutsch", "de_DE", ""}) {
        SCOPED_TRACE(name);
        // Each name needs a new load; otherwise the table kept from the first one would answer for
        // the rest.
        Localisation::Reset();
        world_.prefs().SetString("TestLanguage", name);
        EXPECT_EQ(Localisation::GetString("Play"), "Play");
        EXPECT_EQ(Localisation::GetCurrentLanguage(), Languages::English);
    }
}

TEST_F(LocalisationLookup, TableIsLoadedOnceAndKeptForTheRun) {
    LogLines log;
    Serve("English", kEnglish);
    Serve("German", kGerman);
    EXPECT_EQ(Localisation::GetString("Play"), "Play");
    // A later change of the override or the file takes effect at the next start only.
    world_.prefs().SetString("TestLanguage", "German");
    Serve("English", Table({{"Play", "Changed"}}));
    // Reading the file again would give "Changed", and choosing the language again would give
    // "Spielen"; "Play" shows that neither happened.
    EXPECT_EQ(Localisation::GetString("Play"), "Play");
    EXPECT_EQ(Localisation::GetCurrentLanguage(), Languages::English);
    // Two lookups and a question for the language have run by now, but only the first of them
    // loaded a table.
    EXPECT_EQ(log.Count("LoadingLanguage"), 1);

    Localisation::Reset();
    // The reset drops the kept table, so this lookup reads the preference set above and loads
    // German, which makes the second load in the log.
    EXPECT_EQ(Localisation::GetString("Play"), "Spielen");
    EXPECT_EQ(log.Count("LoadingLanguage"), 2);
}

// Tables read once are shared between games; a file that changed between games is read afresh,
// and going back to an earlier text gives that text's table again.
TEST_F(LocalisationLookup, AChangedFileIsReadAfreshAtTheNextStart) {
    // The third text repeats the first, to go back to a table read before. The fourth gives "Play"
    // the same text as the second but lacks "Full", so an entry left over from an earlier table
    // would show up as "Full" or "All lives" in place of "Unknown string".
    const std::string texts[] = {kEnglish, Table({{"Play", "Go"}, {"Full", "All lives"}}),
                                 kEnglish, Table({{"Play", "Go"}})};
    const char* play[] = {"Play", "Go", "Play", "Go"};
    const char* full[] = {"Full", "All lives", "Full", "Unknown string"};
    for (size_t i = 0; i < std::size(texts); ++i) {
        Localisation::Reset();
        Serve("English", texts[i]);
        EXPECT_EQ(Localisation::GetString("Play"), play[i]) << i;
        EXPECT_EQ(Localisation::GetString("Full"), full[i]) << i;
        EXPECT_EQ(Localisation::LoadedFile(), "Localisation/English.xml");
    }
}

TEST_F(LocalisationLookup, CurrentLanguageBeforeAnyLookupLoadsTheTable) {
    SetDeviceLocale("ru_RU.UTF-8");
    Serve("English", kEnglish);
    Serve("Russian", kRussian);
    // Asking whether a table is loaded does not load one. The call of GetCurrentLanguage between
    // the two checks does, because the language is chosen as part of the load.
    EXPECT_FALSE(Localisation::LanguageLoaded());
    EXPECT_EQ(Localisation::GetCurrentLanguage(), Languages::Russian);
    EXPECT_TRUE(Localisation::LanguageLoaded());
    EXPECT_EQ(Localisation::LoadedFile(), "Localisation/Russian.xml");
}

// Nothing is served and the fixture's root has no files, so the fallback to English finds nothing
// either. The caller still gets a text to show, and the failure is seen only in the log and in
// LanguageLoaded.
TEST_F(LocalisationLookup, NoTableAtAllReadsUnknownString) {
    LogLines log;
    EXPECT_EQ(Localisation::GetString("Play"), "Unknown string");
    EXPECT_FALSE(Localisation::LanguageLoaded());
    EXPECT_TRUE(log.HasError());
}

TEST_F(LocalisationLookup, FaultyFileIsNotLoadedAndTheNextLookupTriesAgain) {
    struct Case {
        const char* what;
        std::string xml;
    };
    // The first three texts each hold a "Play" entry that could be read before the fault. A parser
    // that kept what it had read so far would answer "Spielen" and fail the check below.
    const std::vector<Case> cases = {
        {"repeated key", Table({{"Play", "Spielen"}, {"Play", "Los"}})},
        {"entry without name",
         "<strings><string name=\"Play\">Spielen</string><string>x</string></strings>"},
        {"malformed", "<strings><string name=\"Play\">Spielen</strings>"},
        {"empty file", ""},
    };
    Serve("English", kEnglish);
    world_.prefs().SetString("TestLanguage", "German");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Localisation::Reset();
        // A new collector for each case, so an error logged for one file cannot satisfy the check
        // of the next.
        LogLines log;
        Serve("German", c.xml);
        // A broken table is a defect of the product; it does not fall back to English.
        EXPECT_EQ(Localisation::GetString("Play"), "Unknown string");
        EXPECT_FALSE(Localisation::LanguageLoaded());
        EXPECT_TRUE(log.HasError());

        // There is no reset here on purpose: a failed load must leave nothing behind, so that the
        // next lookup reads the mended file by itself.
        Serve("German", kGerman);
        EXPECT_EQ(Localisation::GetString("Play"), "Spielen");
        EXPECT_TRUE(Localisation::LanguageLoaded());
    }
}

TEST_F(LocalisationLookup, GetFormattedFillsTheTranslation) {
    Serve("English", Table({{"LevelNumber", "Level {0}"}}));
    Serve("Russian", Table({{"LevelNumber", "Уровень {0}"}}));
    // Setting the locale after serving the tables is fine, since nothing is read before the first
    // lookup. Here "{0}" becomes 12, and the Russian word shows that the pattern came from the
    // device's language.
    SetDeviceLocale("ru_RU.UTF-8");
    EXPECT_EQ(Localisation::GetFormatted("LevelNumber", 12), "Уровень 12");
}

// Each thread that runs a game has its own table, read from its own world.
TEST(LocalisationThreads, EachThreadHasItsOwnTable) {
    // The world and its scope are created inside the thread that uses them and end with it, so the
    // results leave through references to the caller's variables.
    auto run = [](const char* testLanguage, std::string& seen, Languages& language) {
        engine::World world;
        engine::WorldScope scope(world);
        world.SetResources(std::make_unique<engine::Resources>("/nonexistent/gemfall-l10n-test"));
        world.resources().Override("Localisation/English.xml", kEnglish);
        world.resources().Override("Localisation/Russian.xml", kRussian);
        world.resources().Override("Localisation/German.xml", kGerman);
        world.prefs().SetString("TestLanguage", testLanguage);
        seen = Localisation::GetString("Play");
        language = Localisation::GetCurrentLanguage();
    };
    // This test has no fixture to clear the table, and the final check on this thread needs a
    // start with nothing loaded.
    Localisation::Reset();
    std::string russian, german;
    Languages russianLanguage{}, germanLanguage{};
    // std::thread copies its arguments, so the output variables must be wrapped in std::ref to
    // reach the lambda as references.
    std::thread a(run, "Russian", std::ref(russian), std::ref(russianLanguage));
    std::thread b(run, "German", std::ref(german), std::ref(germanLanguage));
    // Both threads must have ended before the checks below, because they write their results
    // without a lock.
    a.join();
    b.join();
    EXPECT_EQ(russian, "Играть");
    EXPECT_EQ(russianLanguage, Languages::Russian);
    EXPECT_EQ(german, "Spielen");
    EXPECT_EQ(germanLanguage, Languages::German);
    // Nothing was loaded on this thread.
    EXPECT_FALSE(Localisation::LanguageLoaded());
}

}  // namespace
}  // namespace gemfall::testing
