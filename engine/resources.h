#pragma once
// Packaged resources by path from the assets folder: "Levels/12" is the file assets/Levels/12.
// Loading never throws at the game: a missing resource is an empty answer the caller handles.
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Resources {
public:
    explicit Resources(std::string root = DefaultRoot());

    std::optional<std::string> LoadText(std::string_view path) const;
    std::optional<std::vector<uint8_t>> LoadBytes(std::string_view path) const;
    bool Exists(std::string_view path) const;
    // The file system path of a resource (for loaders that want a file name, e.g. images).
    std::string FullPath(std::string_view path) const;
    const std::string& root() const { return root_; }
    // Serves `text` for `path` in place of the file (scenarios and tests bring their own levels).
    void Override(std::string path, std::string text);
    // Text files read before are served again without a look at the disk for this long after
    // they were last found unchanged (every game reads the same level files; the simulator plays
    // hundreds of games a second). Zero looks every time.
    void SetRecheckAfter(std::chrono::milliseconds interval) { recheckAfter_ = interval; }

    // $GEMFALL_ASSETS if set, else an "assets" folder beside the executable or above it, else the
    // source tree's assets folder the build was made from.
    static std::string DefaultRoot();

private:
    std::string root_;
    std::map<std::string, std::string, std::less<>> overrides_;
    std::chrono::milliseconds recheckAfter_{1000};
};

}  // namespace engine
