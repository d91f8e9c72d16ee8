/*
 * Checks how a locale string becomes a language and where that string comes from. A table of
 * locales runs through LanguageFromLocale, while DesktopLocale is fed made-up environments through
 * Env, so its order of variables is tested without changing the environment of the process. The
 * remaining tests cover the override set by SetDeviceLocale, which belongs to one thread, and the
 * way from a language to its name and back.
 */
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <thread>

#include "localisation/device_language.h"

namespace gemfall {
namespace {

struct LocaleCase {
    const char* locale;
    Languages language;
};

// GoogleTest finds this overload by argument-dependent lookup and prints a case with it, for
// example "fr" -> French, instead of the raw bytes of the struct.
void PrintTo(const LocaleCase& c, std::ostream* os) {
    *os << '"' << c.locale << "\" -> " << LanguageName(c.language);
}

class LocaleToLanguage : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleToLanguage, MapsToTheEnglishNameOfTheLanguage) {
    EXPECT_EQ(LanguageName(LanguageFromLocale(GetParam().locale)),
              LanguageName(GetParam().language));
}

INSTANTIATE_TEST_SUITE_P(
    Locales, LocaleToLanguage,
    ::testing::Values(
        LocaleCase{"ru_RU.UTF-8", Languages::Russian}, LocaleCase{"pt_BR", Languages::Portuguese},
        LocaleCase{"pt_PT.UTF-8@euro", Languages::Portuguese},
        LocaleCase{"uk_UA", Languages::Ukrainian}, LocaleCase{"de_DE@euro", Languages::German},
        LocaleCase{"fr", Languages::French}, LocaleCase{"es-419", Languages::Spanish},
        LocaleCase{"it_IT.ISO-8859-1", Languages::Italian},
        LocaleCase{"pl_PL.UTF-8", Languages::Polish}, LocaleCase{"tr_TR.UTF-8", Languages::Turkish},
        LocaleCase{"EN_gb", Languages::English}, LocaleCase{"nb_NO.UTF-8", Languages::Norwegian},
        LocaleCase{"iw_IL", Languages::Hebrew},
        LocaleCase{"zh_CN.UTF-8", Languages::ChineseSimplified},
        LocaleCase{"zh-Hans-HK", Languages::ChineseSimplified},
        LocaleCase{"zh_TW.UTF-8", Languages::Chinese}, LocaleCase{"C", Languages::English},
        LocaleCase{"C.UTF-8", Languages::English}, LocaleCase{"POSIX", Languages::English},
        LocaleCase{"", Languages::English}, LocaleCase{"xx_YY", Languages::English},
        LocaleCase{"fil_PH", Languages::English}, LocaleCase{"r", Languages::English}));

// A fake environment for the desktop locale.
EnvironmentReader Env(std::map<std::string, std::string> vars) {
    // The map moves into the closure, so the pointers from c_str() stay valid while the reader
    // lives. An absent variable gives null, as getenv does, which is a different answer from a
    // variable set to an empty text.
    return [vars = std::move(vars)](const char* name) -> const char* {
        const auto it = vars.find(name);
        return it == vars.end() ? nullptr : it->second.c_str();
    };
}

TEST(DesktopLocale, VariablesCountInGettextOrder) {
    const std::map<std::string, std::string> all = {{"LANGUAGE", "uk"},
                                                    {"LC_ALL", "ru_RU.UTF-8"},
                                                    {"LC_MESSAGES", "de_DE.UTF-8"},
                                                    {"LANG", "fr_FR.UTF-8"}};
    EXPECT_EQ(DesktopLocale(Env(all)), "uk");
    // Each call erases from a fresh copy of the full set, so the calls do not affect one another
    // and each result shows which variable is next in line.
    auto without = [&](std::initializer_list<const char*> names) {
        auto vars = all;
        for (const char* n : names) vars.erase(n);
        return DesktopLocale(Env(vars));
    };
    EXPECT_EQ(without({"LANGUAGE"}), "ru_RU.UTF-8");
    EXPECT_EQ(without({"LANGUAGE", "LC_ALL"}), "de_DE.UTF-8");
    EXPECT_EQ(without({"LANGUAGE", "LC_ALL", "LC_MESSAGES"}), "fr_FR.UTF-8");
    EXPECT_EQ(without({"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}), "");
}

TEST(DesktopLocale, EmptyVariablesAreSkipped) {
    EXPECT_EQ(DesktopLocale(Env({{"LANGUAGE", ""}, {"LC_ALL", ""}, {"LANG", "pl_PL.UTF-8"}})),
              "pl_PL.UTF-8");
    // A lone colon is a list without entries, so the search goes on to LANG.
    EXPECT_EQ(DesktopLocale(Env({{"LANGUAGE", ":"}, {"LANG", "tr_TR"}})), "tr_TR");
}

TEST(DesktopLocale, FirstEntryOfTheLanguageList) {
    EXPECT_EQ(DesktopLocale(Env({{"LANGUAGE", "pt_BR:pt:en"}, {"LANG", "en_US"}})), "pt_BR");
    EXPECT_EQ(DesktopLocale(Env({{"LANGUAGE", ":it:en"}})), "it");
}

TEST(DeviceLocale, SetLocaleReplacesTheDesktopsOnThisThreadOnly) {
    SetDeviceLocale("uk_UA.UTF-8");
    EXPECT_EQ(DeviceLocale(), "uk_UA.UTF-8");
    std::string other;
    // The new thread has made no SetDeviceLocale call of its own, so it sees the desktop's locale.
    // The join must come before `other` is read.
    std::thread([&] { other = DeviceLocale(); }).join();
    EXPECT_EQ(other, DesktopLocale());
    SetDeviceLocale(std::nullopt);
    EXPECT_EQ(DeviceLocale(), DesktopLocale());
}

TEST(LanguageNames, NamesRoundTripAndAreCaseSensitive) {
    // The bound is the enumerator Hungarian, so a language added after it goes unchecked until the
    // bound moves.
    for (int i = 0; i <= static_cast<int>(Languages::Hungarian); ++i) {
        const auto language = static_cast<Languages>(i);
        EXPECT_EQ(LanguageFromName(LanguageName(language)), language) << i;
    }
    EXPECT_EQ(LanguageName(Languages::ChineseSimplified), "ChineseSimplified");
    EXPECT_EQ(LanguageName(Languages::Hungarian), "Hungarian");
    EXPECT_EQ(LanguageFromName("russian"), std::nullopt);
    EXPECT_EQ(LanguageFromName("Klingon"), std::nullopt);
}

}  // namespace
}  // namespace gemfall
