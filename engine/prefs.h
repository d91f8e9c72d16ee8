#pragma once
// The preference store: integer, float and string values by key.
//
// Reads and writes act on memory at once; Commit writes the whole store to its file atomically
// (temporary file in the same folder, flush, rename, flush the folder), so a crash leaves either
// the old or the new file, never a torn one. The file is the XML of Android's shared preferences:
//   <?xml version='1.0' encoding='utf-8' standalone='yes' ?>
//   <map>
//     <int name="Gems" value="20" />
//     <float name="Volume" value="0.5" />
//     <string name="DateOfExit">12/22/2026 10:00:00</string>
//   </map>
// A missing file starts empty; an unreadable one is renamed aside (FILE.corrupt-N) with a log
// line and the store starts empty. A store without a file (tests, the simulator) never writes.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Prefs {
public:
    Prefs() = default;  // in memory only
    explicit Prefs(std::string filePath);

    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.f) const;
    std::string GetString(std::string_view key, std::string_view fallback = "") const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    // Taken afresh (from a count shared by every store) whenever a value is set or deleted, so
    // that a reader can keep a value it read for as long as this stays the same.
    uint64_t stamp() const { return stamp_; }
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the store to its file; false (with a log line) when it could not be written.
    bool Commit();
    const std::string& filePath() const { return path_; }
    // Where the unreadable file found at start-up was moved, or empty.
    const std::string& setAsidePath() const { return setAside_; }

    using Value = std::variant<int, float, std::string>;
    const std::map<std::string, Value, std::less<>>& values() const { return values_; }

    // The XML text of the store, and reading one; Parse returns nullopt for text that is not a
    // store (then nothing is changed).
    std::string Serialize() const;
    static std::optional<std::map<std::string, Value, std::less<>>> Parse(std::string_view xml);

private:
    std::string path_;
    std::string setAside_;
    std::map<std::string, Value, std::less<>> values_;
    uint64_t stamp_ = NextStamp();
    static uint64_t NextStamp();
};

// The default location: $XDG_DATA_HOME/gemfall/prefs.xml, else ~/.local/share/gemfall/prefs.xml.
std::string DefaultPrefsPath();

}  // namespace engine
