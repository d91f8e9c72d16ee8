/*
 * Converts between language values and their names through one array whose positions are the
 * enumeration's values, so a new language needs its name at the matching position.
 */
#include "localisation/languages.h"

#include <array>

namespace gemfall {
namespace {

// Indexed by the enumeration's value.
constexpr std::array<std::string_view, 42> kNames = {
    "Undefined", "Unknown",           "Russian",   "Ukrainian",  "Belarusian", "English",
    "Italian",   "Spanish",           "French",    "German",     "Polish",     "Czech",
    "Chinese",   "ChineseSimplified", "Japanese",  "Korean",     "Afrikaans",  "Arabic",
    "Basque",    "Bulgarian",         "Catalan",   "Danish",     "Dutch",      "Estonian",
    "Faroese",   "Finnish",           "Greek",     "Hebrew",     "Icelandic",  "Indonesian",
    "Latvian",   "Lithuanian",        "Norwegian", "Portuguese", "Romanian",   "Slovak",
    "Slovenian", "Swedish",           "Thai",      "Turkish",    "Vietnamese", "Hungarian",
};
// Catches a length that differs from the enumeration (Hungarian is 41, so 42 names), but not two
// names in the wrong order.
static_assert(kNames.size() == static_cast<size_t>(Languages::Hungarian) + 1);

}  // namespace

std::string_view LanguageName(Languages language) {
    const auto index = static_cast<size_t>(language);
    // A negative value becomes a huge index in the cast, so this one test covers both ends.
    return index < kNames.size() ? kNames[index] : std::string_view();
}

std::optional<Languages> LanguageFromName(std::string_view name) {
    // The first two names match as well, so "Undefined" gives a value and not an empty result.
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) return static_cast<Languages>(i);
    }
    return std::nullopt;
}

}  // namespace gemfall
