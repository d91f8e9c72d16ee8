#pragma once
// The device's language. On the desktop it is the system's preferred locale, taken from the
// environment as gettext does: LANGUAGE (its first entry), then LC_ALL, LC_MESSAGES and LANG.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "localisation/languages.h"

namespace gemfall {

// Reads one environment variable; nullptr when it is not set.
using EnvironmentReader = std::function<const char*(const char* name)>;

// The first non-empty locale of LANGUAGE, LC_ALL, LC_MESSAGES, LANG; empty when none is set.
std::string DesktopLocale(const EnvironmentReader& readEnv);
std::string DesktopLocale();

// The language of a locale such as "ru_RU.UTF-8", "pt_BR", "de" or "zh-Hans". The neutral
// locales "C" and "POSIX", an empty text and languages the game does not know all give English,
// the language the game falls back to anyway.
Languages LanguageFromLocale(std::string_view locale);

// The locale the games on this thread take as the device's: the one set here, else the
// desktop's. The simulator and tests set it so that a run does not depend on the host.
std::string DeviceLocale();
void SetDeviceLocale(std::optional<std::string> locale);

}  // namespace gemfall
