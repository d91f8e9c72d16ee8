/*
 * Turns the device's locale text into one of the game's languages. DeviceLocale yields the text
 * set for this thread or, without one, what DesktopLocale finds in the environment;
 * LanguageFromLocale then cuts out the language code and looks it up in a fixed table. The two
 * halves meet only in the caller, so each can be used without the other.
 */
#include "localisation/device_language.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace gemfall {
namespace {

// No value means "ask the desktop". A set but empty text still counts as set, and reads as
// English.
thread_local std::optional<std::string> t_deviceLocale;

struct CodeLanguage {
    std::string_view code;  // ISO 639-1, plus the old codes some systems still report
    Languages language;
};

// Codes are compared with lowered text, so they must be in lower case. Keep the size equal to the
// number of entries: a spare entry would have an empty code, and an empty locale would match it
// and give Undefined instead of English.
constexpr std::array<CodeLanguage, 44> kCodes = {{
    {"ru", Languages::Russian},    {"uk", Languages::Ukrainian},  {"be", Languages::Belarusian},
    {"en", Languages::English},    {"it", Languages::Italian},    {"es", Languages::Spanish},
    {"fr", Languages::French},     {"de", Languages::German},     {"pl", Languages::Polish},
    {"cs", Languages::Czech},      {"zh", Languages::Chinese},    {"ja", Languages::Japanese},
    {"ko", Languages::Korean},     {"af", Languages::Afrikaans},  {"ar", Languages::Arabic},
    {"eu", Languages::Basque},     {"bg", Languages::Bulgarian},  {"ca", Languages::Catalan},
    {"da", Languages::Danish},     {"nl", Languages::Dutch},      {"et", Languages::Estonian},
    {"fo", Languages::Faroese},    {"fi", Languages::Finnish},    {"el", Languages::Greek},
    {"he", Languages::Hebrew},     {"iw", Languages::Hebrew},     {"is", Languages::Icelandic},
    {"id", Languages::Indonesian}, {"in", Languages::Indonesian}, {"lv", Languages::Latvian},
    {"lt", Languages::Lithuanian}, {"no", Languages::Norwegian},  {"nb", Languages::Norwegian},
    {"nn", Languages::Norwegian},  {"pt", Languages::Portuguese}, {"ro", Languages::Romanian},
    {"sk", Languages::Slovak},     {"sl", Languages::Slovenian},  {"sv", Languages::Swedish},
    {"th", Languages::Thai},       {"tr", Languages::Turkish},    {"vi", Languages::Vietnamese},
    {"hu", Languages::Hungarian},  {"ukr", Languages::Ukrainian},
}};

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// bytes above 127 can be where char is signed.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Chinese written in simplified characters: mainland China, Singapore, or the script named.
bool IsSimplifiedChinese(std::string_view rest) {
    const std::string r = Lower(rest);
    // A script may be followed by a territory, hence the prefix test: "Hans-CN" passes, while "TW"
    // and "Hant-HK" do not.
    return r == "cn" || r == "sg" || r.starts_with("hans");
}

}  // namespace

std::string DesktopLocale(const EnvironmentReader& readEnv) {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = readEnv(name);
        // A variable that is set but empty counts as not set, and the next one is tried.
        if (!value || !*value) continue;
        std::string_view v(value);
        // LANGUAGE is a list of preferences, "ru:en"; the first one that is set counts.
        if (std::string_view(name) == "LANGUAGE") {
            // Empty entries at the front are skipped: ":ru:en" starts at 1, the next colon is at
            // 3, and "ru" remains. A list of nothing but colons passes the turn to LC_ALL.
            const size_t start = v.find_first_not_of(':');
            if (start == std::string_view::npos) continue;
            v = v.substr(start, v.find(':', start) - start);
        }
        return std::string(v);
    }
    return {};
}

std::string DesktopLocale() {
    return DesktopLocale([](const char* name) -> const char* { return std::getenv(name); });
}

Languages LanguageFromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]; BCP 47 tags use '-' instead of '_'.
    locale = locale.substr(0, locale.find_first_of(".@"));
    // "pt_BR.UTF-8" is "pt_BR" by now, so the split is at 2, the code is "pt" and the rest "BR".
    // Without a separator the whole text is the code.
    const size_t split = locale.find_first_of("_-");
    const std::string code = Lower(locale.substr(0, split));
    const std::string_view rest =
        split == std::string_view::npos ? std::string_view() : locale.substr(split + 1);
    for (const CodeLanguage& entry : kCodes) {
        if (entry.code != code) continue;
        // Only Chinese looks at the territory or script; a bare "zh" or "zh_TW" stays Chinese.
        if (entry.language == Languages::Chinese && IsSimplifiedChinese(rest))
            return Languages::ChineseSimplified;
        return entry.language;
    }
    return Languages::English;
}

std::string DeviceLocale() {
    return t_deviceLocale ? *t_deviceLocale : DesktopLocale();
}

// Passing no value returns the thread to the desktop's locale. A string table already loaded keeps
// its language until Localisation loads again.
void SetDeviceLocale(std::optional<std::string> locale) {
    t_deviceLocale = std::move(locale);
}

}  // namespace gemfall
