/*
 * Serves the game's texts from a string table that each thread loads on its first lookup.
 * LoadLanguage picks the language, reads its file or else the English one, and gets the parsed
 * table from a process-wide store guarded by a mutex. The thread's state holds only a shared
 * pointer to that table, so threads showing the same text can share it while their language
 * choices stay separate.
 */
#include "localisation/localisation.h"

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/resources.h"
#include "engine/world.h"
#include "localisation/device_language.h"
#include "localisation/string_table.h"

namespace gemfall {
namespace {

// While languageLoaded is true, strings is set and loadedFile names its source.
struct LocalisationState {
    Languages currentLanguage = Languages::Undefined;
    std::shared_ptr<const StringTable> strings;
    bool languageLoaded = false;
    std::string loadedFile;
};

thread_local LocalisationState t_state;

std::optional<std::string> TestLanguage() {
    engine::World* world = engine::World::Current();
    if (!world || !world->prefs().HasKey(Localisation::kTestLanguageKey)) return std::nullopt;
    return world->prefs().GetString(Localisation::kTestLanguageKey);
}

std::optional<std::string> LoadResource(const std::string& path) {
    if (engine::World* world = engine::World::Current()) return world->resources().LoadText(path);
    return engine::Resources().LoadText(path);
}

// Every game of the simulator loads the same file: its table is read once per process and shared
// by the threads (it never changes once read). A table is kept with the exact text it came
// from, so a file changed or overridden (tests, scenarios) is read afresh.
std::shared_ptr<const StringTable> SharedTable(const std::string& path, const std::string& text,
                                               std::string& error) {
    struct Read {
        std::string path, text;
        std::shared_ptr<const StringTable> strings;
    };
    // Shared by all threads, unlike t_state, so it is touched only under the mutex.
    static std::mutex mutex;
    static std::vector<Read> reads;  // the latest last
    {
        const std::lock_guard lock(mutex);
        for (const Read& r : reads)
            if (r.path == path && r.text == text) return r.strings;
    }
    // Parsed outside the lock, so a long parse does not hold up other threads. A failed parse is
    // not stored, and the same text is parsed again on the next try.
    ParsedStrings parsed = ParseStringTable(text);
    if (!parsed.ok()) {
        error = std::move(parsed.error);
        return nullptr;
    }
    auto strings = std::make_shared<const StringTable>(std::move(parsed.strings));
    const std::lock_guard lock(mutex);
    // The ninth table pushes out the one added first, however recently it was used. Threads still
    // holding that table keep it alive through their own pointers.
    constexpr size_t kKept = 8;
    if (reads.size() >= kKept) reads.erase(reads.begin());
    reads.push_back({path, text, strings});
    return strings;
}

}  // namespace

std::string LanguageFilePath(Languages language) {
    return "Localisation/" + std::string(LanguageName(language)) + ".xml";
}

// Changes only the choice; a loaded table stays in use until LoadLanguage runs.
void Localisation::DetectLanguage() {
    if (const std::optional<std::string> test = TestLanguage()) {
        // A preference with an unknown name settles on English here and never falls through to the
        // device's language.
        t_state.currentLanguage = LanguageFromName(*test).value_or(Languages::English);
        return;
    }
    t_state.currentLanguage = LanguageFromLocale(DeviceLocale());
}

void Localisation::LoadLanguage() {
    DetectLanguage();
    // Cleared before anything can fail, so an early return below leaves no table of the previous
    // language behind.
    t_state.strings.reset();
    t_state.languageLoaded = false;
    t_state.loadedFile.clear();
    engine::log::Info("LoadingLanguage");

    std::string path = LanguageFilePath(t_state.currentLanguage);
    std::optional<std::string> text = LoadResource(path);
    // currentLanguage is left as chosen: with no Faroese file, GetCurrentLanguage still says
    // Faroese while LoadedFile names the English one.
    if (!text && t_state.currentLanguage != Languages::English) {
        engine::log::Warning("localisation: " + path + " is missing; the texts are in English");
        path = LanguageFilePath(Languages::English);
        text = LoadResource(path);
    }
    if (!text) {
        engine::log::Error("localisation: no string table, not even " + path);
        return;
    }
    std::string error;
    // A file that exists but does not parse ends the load; English replaces only a missing file.
    std::shared_ptr<const StringTable> strings = SharedTable(path, *text, error);
    if (!strings) {
        engine::log::Error("localisation: " + path + ": " + error);
        return;
    }
    t_state.strings = std::move(strings);
    t_state.loadedFile = std::move(path);
    t_state.languageLoaded = true;
}

std::string Localisation::GetString(std::string_view key) {
    if (!t_state.languageLoaded) LoadLanguage();
    // The load may have failed, and then strings is null and must not be searched.
    if (!t_state.languageLoaded) return std::string(kUnknownString);
    const auto it = t_state.strings->find(key);
    return it != t_state.strings->end() ? it->second : std::string(kUnknownString);
}

Languages Localisation::GetCurrentLanguage() {
    if (!t_state.languageLoaded) LoadLanguage();
    return t_state.currentLanguage;
}

bool Localisation::LanguageLoaded() {
    return t_state.languageLoaded;
}

// The reference is to this thread's state, so its text changes with the next LoadLanguage or
// Reset; copy it to keep it.
const std::string& Localisation::LoadedFile() {
    return t_state.loadedFile;
}

// The shared store and the locale given to SetDeviceLocale are untouched, so loading the same text
// again can reuse its parsed table.
void Localisation::Reset() {
    t_state = LocalisationState{};
}

}  // namespace gemfall
