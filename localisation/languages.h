#pragma once
// The languages the game knows. The value names matter: they are matched against the device's
// language name and the "TestLanguage" preference, and they name the string files
// ("Localisation/Russian.xml").
#include <optional>
#include <string_view>

namespace gemfall {

enum class Languages {
    Undefined = 0,
    Unknown = 1,
    Russian = 2,
    Ukrainian = 3,
    Belarusian = 4,
    English = 5,
    Italian = 6,
    Spanish = 7,
    French = 8,
    German = 9,
    Polish = 10,
    Czech = 11,
    Chinese = 12,
    ChineseSimplified = 13,
    Japanese = 14,
    Korean = 15,
    Afrikaans = 16,
    Arabic = 17,
    Basque = 18,
    Bulgarian = 19,
    Catalan = 20,
    Danish = 21,
    Dutch = 22,
    Estonian = 23,
    Faroese = 24,
    Finnish = 25,
    Greek = 26,
    Hebrew = 27,
    Icelandic = 28,
    Indonesian = 29,
    Latvian = 30,
    Lithuanian = 31,
    Norwegian = 32,
    Portuguese = 33,
    Romanian = 34,
    Slovak = 35,
    Slovenian = 36,
    Swedish = 37,
    Thai = 38,
    Turkish = 39,
    Vietnamese = 40,
    Hungarian = 41,
};

// "Russian" for Languages::Russian; empty for a value outside the enumeration.
std::string_view LanguageName(Languages language);
// The language whose name is exactly `name` (case-sensitive), if any.
std::optional<Languages> LanguageFromName(std::string_view name);

}  // namespace gemfall
